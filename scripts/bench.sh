#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them; each prints the ratios of our
# cores' times to the system tools' times at its end.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${BENCH_BUILD_DIR:-$here/build-bench}
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCORVANE_BENCH=ON -DCORVANE_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target recordfiles_bench
"$build/bin/recordfiles_bench" "$@"
# The console's long lists: CPU a block through the real windows.
cmake --build "$build" -j8 --target consolelists_bench
"$build/bin/consolelists_bench"
