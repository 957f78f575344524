# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# CMake toolchain for 64-bit Windows with Debian's MinGW-w64 compilers. The
# -posix variants give std::thread and std::mutex, which Qt needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VIALDEX_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VIALDEX_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VIALDEX_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VIALDEX_MINGW_TRIPLET}-windres)

# The host's flags are for the host's compiler and linker (a Debian build
# sets LDFLAGS=-Wl,-z,relro, which MinGW's ld does not know): the Windows
# builds start from none and give their own on the command line.
foreach(flags CFLAGS CXXFLAGS CPPFLAGS LDFLAGS RCFLAGS)
  unset(ENV{${flags}})
endforeach()

# Libraries and headers from the MinGW tree only; programs (moc, rcc, uic of
# the host Qt) from the host. Packages are looked for in both, as CMake
# packages for Windows (Qt, GoogleTest) live in prefixes given on the command
# line.
set(CMAKE_FIND_ROOT_PATH /usr/${VIALDEX_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
