#!/usr/bin/env bash
# Installs what is missing, builds everything, runs the whole test suite and then
# the fuzz targets of the record-file readers for a bounded time each.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
bash "$here/scripts/install-deps.sh" --tests
bash "$here/scripts/build.sh" -DCORVANE_TESTS=ON
(cd "$build" && ctest --output-on-failure -j"$(nproc)")
FUZZ_BUILD_DIR="$build-fuzz" FUZZ_SECONDS=${FUZZ_SECONDS:-20} bash "$here/scripts/fuzz.sh"
