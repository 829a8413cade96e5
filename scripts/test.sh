#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
bash "$here/scripts/install-deps.sh" --tests
bash "$here/scripts/build.sh" -DCORVANE_TESTS=ON
cd "$build"
ctest --output-on-failure -j"$(nproc)"
