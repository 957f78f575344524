# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# vialdex_read_debian_control(CONTROL PACKAGE) reads what the upstream package
# shares with the Debian packaging from debian/control, its one home, and
# sets in the caller:
#   VIALDEX_DEBIAN_MAINTAINER, VIALDEX_DEBIAN_SECTION, VIALDEX_DEBIAN_PRIORITY
#     (the binary stanza's own, else the source stanza's),
#   VIALDEX_DEBIAN_RECOMMENDS (on one line),
#   VIALDEX_DEBIAN_SUMMARY and VIALDEX_DEBIAN_DESCRIPTION (the extended
#     description as plain text: the leading space gone, " ." an empty line).

# The value of FIELD in STANZA, continuation lines kept; empty when absent.
function(_vialdex_control_value out stanza field)
  set(value "")
  if("\n${stanza}" MATCHES "\n${field}:([^\n]*(\n[ \t][^\n]*)*)")
    string(STRIP "${CMAKE_MATCH_1}" value)
  endif()
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

function(vialdex_read_debian_control control package)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${control})
  file(READ ${control} text)
  # Comment lines go; stanzas are parted by empty lines.
  string(REGEX REPLACE "\n#[^\n]*" "" text "\n${text}")
  string(REGEX REPLACE "^\n+" "" text "${text}")
  string(FIND "${text}" "\n\n" end)
  string(SUBSTRING "${text}" 0 ${end} source)
  string(FIND "${text}" "\nPackage: ${package}\n" start)
  if(start LESS 0)
    message(FATAL_ERROR "${control} has no stanza for the package ${package}")
  endif()
  string(SUBSTRING "${text}" ${start} -1 binary)
  string(FIND "${binary}" "\n\n" end)
  string(SUBSTRING "${binary}" 1 ${end} binary)

  foreach(field Maintainer Section Priority)
    _vialdex_control_value(value "${binary}" ${field})
    if(value STREQUAL "")
      _vialdex_control_value(value "${source}" ${field})
    endif()
    if(value STREQUAL "")
      message(FATAL_ERROR "${control} gives ${package} no ${field}")
    endif()
    string(TOUPPER ${field} name)
    set(VIALDEX_DEBIAN_${name} "${value}" PARENT_SCOPE)
  endforeach()

  _vialdex_control_value(value "${binary}" Recommends)
  string(REGEX REPLACE "[ \t\n]+" " " value "${value}")
  set(VIALDEX_DEBIAN_RECOMMENDS "${value}" PARENT_SCOPE)

  _vialdex_control_value(value "${binary}" Description)
  string(FIND "${value}" "\n" end)
  if(end LESS 0)
    message(FATAL_ERROR "${control} gives ${package} no extended description")
  endif()
  string(SUBSTRING "${value}" 0 ${end} summary)
  math(EXPR end "${end} + 1")
  string(SUBSTRING "${value}" ${end} -1 long)
  string(REGEX REPLACE "(^|\n)[ \t]" "\\1" long "${long}")
  string(REGEX REPLACE "(^|\n)\\.(\n|$)" "\\1\\2" long "${long}")
  set(VIALDEX_DEBIAN_SUMMARY "${summary}" PARENT_SCOPE)
  set(VIALDEX_DEBIAN_DESCRIPTION "${long}" PARENT_SCOPE)
endfunction()
