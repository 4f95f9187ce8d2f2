#!/usr/bin/env bash
# The whole test run on a fresh Debian 12 machine as root: installs the Debian packages that
# are missing, then configures, builds and runs every suite three times: a plain build in
# build/, the address and undefined-behaviour sanitizers in build/asan, and the thread
# sanitizer over the suites labelled "threads" in build/tsan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

jobs=$(nproc)
run_suite() {
    local dir=$1; shift
    local label=$1; shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j "$jobs" 2>&1 | grep -Ev '^\[ *[0-9]+%\]|^(Consolidate|Scanning|Built target|Linking)' || true
    cmake --build "$dir" -j "$jobs" >/dev/null   # fails the script if the build failed
    local selection=()
    [ -n "$label" ] && selection=(-L "$label")
    (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300 "${selection[@]}")
}

echo "== plain build"
run_suite build ""
echo "== address and undefined-behaviour sanitizers"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build/asan "" -DKW_SANITIZE=ON -DKW_BUILD_BENCH=OFF
echo "== thread sanitizer"
TSAN_OPTIONS=halt_on_error=1 run_suite build/tsan threads -DKW_TSAN=ON -DKW_BUILD_BENCH=OFF
