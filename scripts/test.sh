#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds everything, runs the
# whole test suite, runs it once more built with the address and undefined-behaviour
# sanitizers, and then the fuzz targets for a bounded time each.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$here/build}
bash "$here/scripts/install-deps.sh" --tests
bash "$here/scripts/check-format.sh"
bash "$here/scripts/build.sh" -DCORVANE_TESTS=ON
(cd "$build" && ctest --output-on-failure -j"${JOBS:-$(nproc)}")
SANITIZE_BUILD_DIR="$build-asan" bash "$here/scripts/sanitize.sh"
FUZZ_BUILD_DIR="$build-fuzz" FUZZ_SECONDS=${FUZZ_SECONDS:-15} bash "$here/scripts/fuzz.sh"
