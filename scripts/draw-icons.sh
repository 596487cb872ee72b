#!/bin/sh
# Redraws the icons in resources/icons and the desktop icons in resources/linux/hicolor from
# tools/draw_icons.cpp.
set -e
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
g++ -std=c++20 -fPIC tools/draw_icons.cpp -o "$out/draw_icons" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$out/draw_icons" resources/icons resources/linux/hicolor \
    kr.co.sodamsoft.SodamLedger
