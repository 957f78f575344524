# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the Debian packages named in its arguments that are missing.
# Sourced by the run and test scripts; safe to run again.
vialdex_install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    # sudo drops the environment, so the variable goes through its command line.
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What every build needs.
VIALDEX_BUILD_PACKAGES=(build-essential cmake pkg-config)

# The window: Qt 6 Widgets and a font; Qt's lupdate and lrelease, and python3,
# for the pseudo-translation that the translation test loads.
VIALDEX_QT_PACKAGES=(qt6-base-dev libgl-dev fonts-dejavu-core qt6-l10n-tools python3)

# The test command's checks of the package and the tree: lintian on the .deb,
# hardening-check (devscripts) on its programs, reuse lint on the licences,
# appstreamcli and desktop-file-validate on the software-centre and menu
# entries, clazy on the program's Qt code; strace names the files a program
# writes to.
VIALDEX_CHECK_PACKAGES=(lintian devscripts reuse appstream desktop-file-utils clazy strace)

# A virtual X display with a window manager, for screenshots without a display,
# and dbus-run-session (in dbus-daemon) for a session bus of the run's own.
VIALDEX_XVFB_PACKAGES=(xvfb xauth x11-utils openbox xdotool imagemagick dbus-daemon)

# Windows: the MinGW-w64 cross compilers, and what packaging/windows/build.sh
# needs to build Qt for Windows from Debian's qt6-base source (the host Qt's
# own tools build it), to write the licence notices (python3) and to make and
# read the installer (wixl, msitools).
VIALDEX_WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 ninja-build
                          dpkg-dev xz-utils zip qt6-base-dev qt6-base-dev-tools python3
                          wixl msitools)

# Wine, to run the Windows builds, and GoogleTest's sources to build it for them.
VIALDEX_WINE_PACKAGES=(wine wine64 googletest)

# The program on a headless Wayland compositor, driven through the
# accessibility bus.
VIALDEX_WAYLAND_PACKAGES=(weston qt6-wayland at-spi2-core python3-pyatspi)

# The screen reader test: Orca, speech-dispatcher (its dummy output module
# speaks nowhere) and the accessibility bus, which the test also reads.
VIALDEX_SCREEN_READER_PACKAGES=(orca speech-dispatcher at-spi2-core python3-pyatspi)

# A packager's build of packaging/debian (dpkg-buildpackage, dh, lintian)
# and its autopkgtest on the installed package; what it builds with is that
# folder's Build-Depends, printed by the function below.
VIALDEX_PACKAGER_PACKAGES=(debhelper dpkg-dev lintian autopkgtest)

# The names in packaging/debian/control's Build-Depends, one a line: the
# first of each set of alternatives, without versions, architectures or
# build profiles; debhelper-compat is debhelper's.
vialdex_debian_build_depends() {
    local control
    control="$(dirname "${BASH_SOURCE[0]}")/../packaging/debian/control"
    sed '/^#/d' "$control" | awk '
        /^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); print; next }
        on && /^[ \t]/ { print; next }
        { on = 0 }' | tr ',' '\n' |
        sed -E 's/\|.*//; s/\[[^]]*\]//g; s/<[^>]*>//g; s/\([^)]*\)//g; s/^[[:space:]]+|[[:space:]]+$//g' |
        sed '/^$/d; s/^debhelper-compat$/debhelper/'
}
