#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

# A CJK font, so that the windows' Chinese texts are drawn on a bare desktop.
packages=(cmake g++ make qt6-base-dev qt6-serialport-dev libqt6sql6-sqlite libgtest-dev libgmock-dev
    fonts-wqy-microhei)
if [[ "${1:-}" == "--tests" ]]; then
    packages+=(clang libbenchmark-dev binutils)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
