#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder and runs each
# for a bounded time over the corpus kept in fuzz/corpus/<target>/ (when there is
# one). A crash, a sanitizer report or a leak fails the script.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$here/build-fuzz}
seconds=${FUZZ_SECONDS:-15}
targets=(errdata hexreader splitter ostrel files console identity)

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVANE_FUZZ=ON -DCORVANE_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target fuzz_all

# Qt's font fallback leaks inside libfontconfig: that library alone is let off.
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

for target in "${targets[@]}"; do
    # New inputs go to a scratch folder: the kept corpus only seeds the run.
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    seeds=()
    [[ -d "$here/fuzz/corpus/$target" ]] && seeds=("$here/fuzz/corpus/$target")
    echo "fuzzing $target for ${seconds}s"
    "$build/bin/fuzz_$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$build/$target-" -print_final_stats=1 \
        "$scratch" "${seeds[@]}" 2>"$build/$target.log" ||
        { tail -n 60 "$build/$target.log"; exit 1; }
    grep -E '^stat::number_of_executed_units|^Done' "$build/$target.log" || true
    rm -rf "$scratch"
    trap - EXIT
done
