#!/usr/bin/env bash
# Installs the Debian packages the program, its build and its tests need; only what is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache clang-format
    qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n
    libsqlite3-dev libzip-dev libcurl4-openssl-dev libcrypto++-dev libxlsxwriter-dev
    libfreexl-dev libxml2-dev
    libgtest-dev libbenchmark-dev
    fonts-nanum fonts-nanum-coding fonts-liberation2
    xvfb xauth x11-utils poppler-utils
    dpkg-dev file desktop-file-utils appstream
    python3 python3-pycryptodome python3-xlrd python3-openpyxl python3-xlwt python3-pyftpdlib
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
echo "Installing: ${missing[*]}"
# sudo resets the environment, so the front end is handed through env.
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
