#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# make-art.sh - remakes Vialdex's generated pictures from the two SVG sources beside it:
#   vialdex.svg -> icons/vialdex-N.png  NxN RGBA with a transparent background for
#                                       the hicolor icon theme, N = 16 22 24 32 48 64 128 256
#                                       (the theme's scalable icon is vialdex.svg itself)
#                  vialdex-32.png       32x32 RGB, flattened onto parchment: the window's icon
#                  vialdex.ico      Windows icon: 16, 32 (32-bit and 24-bit), 48, 256
#   logo.svg    -> logo.jpg         205x249 JPEG for the About box, which shows it stretched
#                                       to 65x57 (1.385 times wider than tall): logo.svg is
#                                       drawn anamorphically, its 284-wide scene squeezed
#                                       into the 205 pixels, so that it looks right stretched
# Run it from anywhere:  bash art/make-art.sh
# Missing tools (librsvg2-bin, imagemagick, icoutils, fonts-urw-base35 for the logo's
# P052 lettering) are installed with apt-get, through sudo when not run as root.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

parchment='#f3ead2'

need=()
command -v rsvg-convert >/dev/null 2>&1 || need+=(librsvg2-bin)
{ command -v convert && command -v identify; } >/dev/null 2>&1 || need+=(imagemagick)
command -v icotool >/dev/null 2>&1 || need+=(icoutils)
urw=/usr/share/fonts/opentype/urw-base35
[ -f "$urw/P052-Bold.otf" ] || need+=(fonts-urw-base35)
if [ "${#need[@]}" -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
    echo "make-art.sh: installing ${need[*]}" >&2
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}"
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# PNGs written by ImageMagick carry no date chunks, so reruns give the same bytes.
png_opts=(-strip -define png:exclude-chunk=date,time)

theme_sizes=(16 22 24 32 48 64 128 256)
for size in "${theme_sizes[@]}"; do
    rsvg-convert -w "$size" -h "$size" vialdex.svg -o "$tmp/icon-$size.png"
done

mkdir -p icons
for size in "${theme_sizes[@]}"; do
    cp "$tmp/icon-$size.png" "icons/vialdex-$size.png"
done

convert "$tmp/icon-32.png" -background "$parchment" -alpha remove -alpha off \
    -type TrueColor "${png_opts[@]}" PNG24:vialdex-32.png

# The 24-bit 32x32 entry keeps its transparency as a 1-bit mask; icotool warns
# that the soft edge is dropped there, which is expected.
icotool -c -o vialdex.ico \
    -b 32 "$tmp/icon-16.png" "$tmp/icon-32.png" \
    -b 24 "$tmp/icon-32.png" \
    -b 32 "$tmp/icon-48.png" \
    -r "$tmp/icon-256.png" 2> >(grep -v 'discard variable transparency' >&2)

# The lettering from P052's OpenType face and no other font: the system's
# fonts and their cache (where the Type 1 face, which the renderer cannot
# use, may stand in for it) change nothing.
mkdir "$tmp/fontconfig"
cat >"$tmp/fontconfig/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$urw</dir>
  <cachedir>$tmp/fontconfig/cache</cachedir>
</fontconfig>
EOF
FONTCONFIG_FILE="$tmp/fontconfig/fonts.conf" \
    rsvg-convert -w 205 -h 249 -b "$parchment" logo.svg -o "$tmp/logo.png"
convert "$tmp/logo.png" -background "$parchment" -flatten -alpha off -strip \
    -sampling-factor 4:4:4 -quality 90 logo.jpg

identify icons/vialdex-*.png vialdex-32.png logo.jpg vialdex.ico
