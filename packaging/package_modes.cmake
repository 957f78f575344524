# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by cpack once it has installed the tree to package and before it packs
# it (CPACK_PRE_BUILD_SCRIPTS). The install makes the folders on the way to
# its files with the builder's umask (CMake 3.25 does not apply
# CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS to them), so under umask 077
# they would be drwx------ and no other user could start the program. Every
# folder is made 0755 and every file 0644, or 0755 when it is a program;
# chmod leaves the links alone.
foreach(tree IN ITEMS "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
  if(NOT IS_DIRECTORY "${tree}")
    message(FATAL_ERROR "no staging tree to set the modes of: '${tree}'")
  endif()
  execute_process(COMMAND chmod -R u=rwX,go=rX "${tree}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
