# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by cpack once it has made the packages (CPACK_POST_BUILD_SCRIPTS).
# CMake 3.25's archive generator writes the builder's own user and group into
# the .tar.gz, so that an ordinary user's archive, unpacked by root, would be
# that user's, and two builders would make two archives. It is packed again
# with root's, as the .deb has: the same members in the same order, with the
# package's time.
execute_process(COMMAND ${CPACK_VIALDEX_SOURCE_DATE_EPOCH}
                OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.tar\\.gz$")
    continue()
  endif()
  execute_process(
    COMMAND sh -c [=[
set -e
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree"
tar -xpzf "$1" -C "$work/tree"
tar -tzf "$1" >"$work/members"
(cd "$work/tree" && tar --no-recursion --verbatim-files-from -T "$work/members" --format=ustar \
    --owner=root:0 --group=root:0 --mtime="@$2" -cf -) | gzip -9 -n >"$1.part"
mv "$1.part" "$1"
]=] sh ${package} ${epoch}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
