#!/usr/bin/env bash
# Runs the game on a fresh Debian 12 machine as root: installs the Debian packages that are
# missing, builds the desktop launcher, the sample server and the picture program into build/
# and runs the launcher's built-in tour (the start-up road against the sample server in the
# same process), then prints where the pictures are. Each stage says so as it starts, and the
# build shows how far it has come.
# Arguments go to the launcher (bash tools/run.sh --tour my-tour.txt), their paths taken from
# where the user stands; JOBS sets how many
# compilers run at once (default: the number of cores).
set -euo pipefail
# Paths given to the launcher are taken from where the user stands, not from the repository.
here=$PWD
args=()
out=build/run/pictures
while [[ $# -gt 0 ]]; do
    case "$1" in
        --tour | --out | --state | --resources | --art)
            if [[ $# -ge 2 && -n "$2" && "$2" != /* ]]; then
                args+=("$1" "$here/$2")
            else
                args+=("$1" "${2-}")
            fi
            [[ "$1" == --out && $# -ge 2 ]] && out=${args[-1]}
            shift $(($# >= 2 ? 2 : 1))
            ;;
        *)
            args+=("$1")
            shift
            ;;
    esac
done
cd "$(dirname "$0")/.."

jobs=${JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "JOBS must be a positive whole number, not '$jobs'" >&2
    exit 2
fi

echo "run: 1/4 the Debian packages"
bash tools/install-deps.sh

echo "run: 2/4 configuring the build in build/"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

echo "run: 3/4 building kwhost, kwserver and kwpicture ($jobs at once)"
# One line each time the build's share done grows (Makefiles print "[ 42%]", Ninja "[12/345]");
# the compilers' own words (warnings, errors) pass as they are.
progress='
    /^\[ *[0-9]+%\]/ { p = $0; sub(/^\[ */, "", p); sub(/%.*/, "", p); shown(p + 0); next }
    /^\[[0-9]+\/[0-9]+\]/ { split(substr($0, 2), n, /[\/\]]/); shown(int(n[1] * 100 / n[2])); next }
    /^(Consolidate|Scanning|Built target|Linking|ninja: no work)/ { next }
    { print; fflush() }
    function shown(p) { if (p > last) { last = p; printf "run: built %d%%\n", p; fflush() } }
    BEGIN { last = -1 }'
if ! cmake --build build -j "$jobs" --target kwhost kwserver kwpicture 2>&1 | awk "$progress"; then
    echo "run: the build failed (see the lines above)" >&2
    exit 1
fi

echo "run: 4/4 the game"
status=0
build/bin/kwhost --quiet --state build/run/state --out build/run/pictures "${args[@]}" || status=$?
# The frames the stand-in art does not list yet (each one is named in tour.log).
grep -h "frames drawn as fallback boxes" "$out/tour.log" 2>/dev/null || true
if compgen -G "$out/*.png" >/dev/null; then
    echo
    echo "pictures of every step: $(cd "$out" && pwd)"
fi
exit $status
