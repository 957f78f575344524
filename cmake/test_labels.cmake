# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every test has a label, so that a preset picks tests by label (the dev
# preset runs unit and widget; ctest -L / -LE picks others):
#
#   unit     the data layer's and the tools' tests, the checker, and the
#            test scripts' library
#   widget   the windows' tests, offscreen
#   desktop  the built program started as a process: on a virtual display,
#            on Wayland, without a display, under memory caps, with Orca
#   package  installing and packaging: desktop entry, metainfo, packages
#   windows  the Windows builds, under Wine
#   fuzz     the fuzz targets: the corpus replays and a short libFuzzer run
#   bench    the benchmark command, briefly
#   lint     formatting and licence headers
#   heavy    added to a long test, one registered only with
#            VIALDEX_HEAVY_TESTS (nested builds, Wine, libFuzzer, Orca)
#
# A folder names its label once, and its tests need no words of their own:
#
#   vialdex_label_tests(LABEL...)       each test add_test() adds in this
#                                       folder after the call, and not given
#                                       labels of its own, gets LABEL...
#   vialdex_label_tests(ALSO LABEL...)  each test added after the call gets
#                                       LABEL... besides its own
#
# The labels are set when the folder's CMakeLists.txt ends, also by
# return(), in the order of the calls. A test with a label of its own sets
# it as usual (set_tests_properties(... LABELS desktop)). Tests found by
# gtest_discover_tests() are not add_test()'s: they get theirs through its
# PROPERTIES LABELS.
function(vialdex_label_tests)
  set(mode DEFAULT)
  set(labels ${ARGN})
  if(ARGV0 STREQUAL "ALSO")
    set(mode ALSO)
    list(REMOVE_AT labels 0)
  endif()
  if(NOT labels)
    message(FATAL_ERROR "vialdex_label_tests: no label given")
  endif()
  get_directory_property(before TESTS)
  cmake_language(EVAL CODE
    "cmake_language(DEFER CALL _vialdex_set_test_labels ${mode} [[${before}]] [[${labels}]])")
endfunction()

function(_vialdex_set_test_labels mode before labels)
  get_directory_property(tests TESTS)
  foreach(test IN LISTS tests)
    if(test IN_LIST before)
      continue()
    endif()
    get_test_property(${test} LABELS own)
    if(mode STREQUAL "DEFAULT" AND own)
      continue()
    endif()
    set_property(TEST ${test} APPEND PROPERTY LABELS ${labels})
  endforeach()
endfunction()
