#!/usr/bin/env bash
# Builds the whole suite with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in its own build folder and runs it. Any sanitizer report ends its test program,
# so it fails the test; only libfontconfig's leaks are let off (scripts/lsan.supp).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${SANITIZE_BUILD_DIR:-$here/build-asan}

cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCORVANE_SANITIZE=ON -DCORVANE_TESTS=ON >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}"

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
(cd "$build" && ctest --output-on-failure -j"${JOBS:-$(nproc)}")
