#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder and runs each
# for a bounded time over the corpus kept in fuzz/corpus/. A crash fails the script.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$here/build-fuzz}
seconds=${FUZZ_SECONDS:-25}

cmake -S "$here/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)"

for target in errdata hexreader splitter; do
    # New inputs go to a scratch folder: the kept corpus only seeds the run.
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    echo "fuzzing $target for ${seconds}s"
    "$build/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$build/$target-" -print_final_stats=1 \
        "$scratch" "$here/fuzz/corpus/$target" 2>"$build/$target.log" ||
        { tail -n 60 "$build/$target.log"; exit 1; }
    grep -E '^stat::number_of_executed_units|^Done' "$build/$target.log" || true
    rm -rf "$scratch"
    trap - EXIT
done
