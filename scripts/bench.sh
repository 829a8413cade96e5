#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: the record-file tools against
# objcopy and grep (whole runs and the work alone, with the ratios), then the
# console's CPU a block of a whole-flash dump and a punch collection.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$here/build-bench}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCORVANE_BENCH=ON -DCORVANE_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target recordfiles_bench
"$build/bin/recordfiles_bench" "$@"
# The console's long lists: CPU a block through the real windows.
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target consolelists_bench
"$build/bin/consolelists_bench"
