#!/usr/bin/env bash
# Runs the game on a fresh Debian 12 machine as root: installs the Debian packages that are
# missing, builds the desktop launcher into build/ and runs its built-in tour (the start-up road
# against the sample server in the same process), then prints where the pictures are.
# Arguments go to the launcher (bash tools/run.sh --tour my-tour.txt); JOBS sets how many
# compilers run at once (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

jobs=${JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "JOBS must be a positive whole number, not '$jobs'" >&2
    exit 2
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target kwhost 2>&1 | grep -Ev '^\[ *[0-9]+%\]|^(Consolidate|Scanning|Built target|Linking)' || true
cmake --build build -j "$jobs" --target kwhost >/dev/null   # fails the script if the build failed

out=build/run/pictures
status=0
build/bin/kwhost --quiet --state build/run/state --out "$out" "$@" || status=$?
echo
# The frames the stand-in art does not list yet (each one is named in tour.log).
grep -h "frames drawn as fallback boxes" "$out/tour.log" 2>/dev/null || true
echo "pictures of every step: $(cd "$out" 2>/dev/null && pwd || echo "$out")"
exit $status
