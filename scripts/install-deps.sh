#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing;
# enough on a minimal Debian 12 with nothing added.
set -euo pipefail

# Qt's platform plugins (the offscreen one runs the tests), Qt's own texts in the
# user's language, and a CJK font, so that the windows' Chinese texts are drawn on
# a bare desktop.
packages=(cmake g++ make qt6-base-dev qt6-serialport-dev libqt6sql6-sqlite qt6-qpa-plugins
    qt6-translations-l10n libgtest-dev libgmock-dev fonts-wqy-microhei)
if [[ "${1:-}" == "--tests" ]]; then
    # clang with its fuzzer and sanitizer runtimes, for the fuzz targets and the
    # sanitizer build; clang-format for the format check; objcopy for the benchmarks.
    packages+=(clang libclang-rt-14-dev clang-format libbenchmark-dev binutils)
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
