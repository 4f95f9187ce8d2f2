#!/usr/bin/env bash
# The whole test run on a fresh Debian 12 machine as root: installs the Debian packages that
# are missing, then configures, builds and runs every suite three times: a plain build in
# build/, the address and undefined-behaviour sanitizers in build/asan, and the thread
# sanitizer over the suites labelled "threads" in build/tsan. JOBS sets how many compilers and
# suites run at once (default: the number of cores): JOBS=4 bash tools/test.sh
#
# The three builds carry line tables only (-g1): sanitizer reports and backtraces still name
# file and line, and the builds take about 4 GB of disk instead of about 10 with full debug
# information, which a shared CI disk did not always have.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

jobs=${JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "JOBS must be a positive whole number, not '$jobs'" >&2
    exit 2
fi
# Says up front when the disk is too small, so a build that dies half-way on "No space left on
# device" is not the first sign of it.
need_kb=$((5 * 1024 * 1024))
free_kb=$(df -Pk . | awk 'NR == 2 { print $4 }')
if [[ "$free_kb" =~ ^[0-9]+$ ]] && [ "$free_kb" -lt "$need_kb" ]; then
    echo "warning: $((free_kb / 1024)) MB free here; the three builds need about 4 GB" >&2
fi

line_tables=(-DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
             -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
# Builds, keeping the build's own lines in DIR/build.log; the console gets how far the build
# has come each time it passes another tenth, and every line that is not a progress line (a
# warning, an error). The build's status.
build() {
    local dir=$1
    cmake --build "$dir" -j "$jobs" 2>&1 | tee "$dir/build.log" | awk '
        match($0, /^\[ *[0-9]+%\]/) {
            done = substr($0, 2, RLENGTH - 3) + 0
            if (done >= next_tenth) { printf "   built %d%%\n", done; fflush(); next_tenth = int(done / 10) * 10 + 10 }
            next
        }
        /^(Consolidate|Scanning|Built target|Linking)/ { next }
        { print; fflush() }'
    local status=("${PIPESTATUS[@]}")
    [ "${status[0]}" -eq 0 ] || echo "   the build failed; its lines are in $dir/build.log"
    return "${status[0]}"
}
run_suite() {
    local dir=$1; shift
    local label=$1; shift
    echo "   configuring $dir"
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${line_tables[@]}" "$@" >/dev/null
    echo "   building with $jobs jobs"
    build "$dir" || return 1
    local selection=()
    [ -n "$label" ] && selection=(-L "$label")
    local listed
    listed=$(cd "$dir" && ctest -N "${selection[@]}")
    if [ -z "$(grep -E '^ *Test +#' <<<"$listed")" ]; then
        echo "no suites with label '$label' yet"
        return 0
    fi
    # A parameterised case names its parameter by a printer or a name generator; without one
    # the test library prints the parameter's raw bytes into the case's name.
    local raw status=0
    raw=$(grep -E 'byte object <' <<<"$listed" | sed -E 's/^ *Test +#[0-9]+: ([^/]*\/[^.]*)\..*/\1/' | sort -u)
    if [ -n "$raw" ]; then
        echo "these parameterised suites print their parameter as raw bytes (give its type a PrintTo):"
        sed 's/^/   /' <<<"$raw"
        status=1
    fi
    echo "   running the suites"
    local log="$dir/ctest-summary.log"
    (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 300 "${selection[@]}") | tee "$log" || status=1
    # "100% tests passed, 0 tests failed out of 34"
    local line
    line=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
    if [ -n "$line" ]; then
        local failed total
        failed=$(sed -E 's/.*passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")
        total=$(sed -E 's/.*passed, ([0-9]+) tests? failed out of ([0-9]+).*/\2/' <<<"$line")
        all_failed=$((all_failed + failed))
        all_passed=$((all_passed + total - failed))
    fi
    return $status
}
all_passed=0
all_failed=0
overall=0

echo "== plain build"
run_suite build "" || overall=1
echo "== address and undefined-behaviour sanitizers"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_suite build/asan "" -DKW_SANITIZE=ON -DKW_BUILD_BENCH=OFF || overall=1
echo "== thread sanitizer"
# cpp-httplib comes compiled without the sanitizer; tools/tsan-suppressions.txt says why.
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tools/tsan-suppressions.txt" \
    run_suite build/tsan threads -DKW_TSAN=ON -DKW_BUILD_BENCH=OFF || overall=1
echo
echo "all builds: $all_passed passed, $all_failed failed"
exit $overall
