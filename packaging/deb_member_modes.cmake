# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by cpack once it has made the packages (CPACK_POST_BUILD_SCRIPTS).
# cpack gives the members of a .deb's ar archive the modes the umask gave
# their files; dpkg-deb writes 100644 whatever the umask, and so does this,
# so that every build makes the same .deb.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE ${package} size)
  # After "!<arch>\n", each member: a 60-byte header, then its bytes, padded
  # to an even length. The header's mode is 8 bytes from byte 40, its size
  # 10 bytes from byte 48.
  set(offset 8)
  while(offset LESS size)
    file(READ ${package} header OFFSET ${offset} LIMIT 60)
    string(SUBSTRING "${header}" 48 10 member)
    string(STRIP "${member}" member)
    math(EXPR mode "${offset} + 40")
    execute_process(
      COMMAND sh -c "printf '100644  ' | dd of=\"$1\" bs=1 seek=\"$2\" conv=notrunc status=none"
              sh ${package} ${mode}
      COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR offset "${offset} + 60 + ${member} + ${member} % 2")
  endwhile()
endforeach()
