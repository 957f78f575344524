# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Read by cpack for each package it makes: the components that package holds,
# all in the one package. The Debian package states its licences in
# /usr/share/doc/vialdex/copyright (GPL-3 and CC0-1.0 by reference to Debian's
# common-licenses) and carries the lintian override; the .tar.gz, for any
# system, carries the licence texts, under its one top folder.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL Unspecified debian)
else()
  set(CPACK_COMPONENTS_ALL Unspecified licences)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
endif()

# Every package's time, on its files and in its headers, by the one rule of
# scripts/source_date_epoch.sh: SOURCE_DATE_EPOCH when cpack is given one,
# else the date of the newest changelog entry. cpack reads it from there.
execute_process(COMMAND ${CPACK_VIALDEX_SOURCE_DATE_EPOCH}
                OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
