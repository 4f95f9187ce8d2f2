#!/usr/bin/env bash
# Refreshes the tours' reference pictures (tests/e2e/pictures/TOUR/WORD.png) from a new run of
# each tour, after a deliberate change of a screen; commit them with the change.
#   bash tools/refresh-pictures.sh                 every tour that has references
#   bash tools/refresh-pictures.sh store mail      only these tours
#   bash tools/refresh-pictures.sh --add hud menu  a new reference: the picture "menu" of hud.tour
# JOBS sets how many compilers and tours run at once (default: the number of cores).
set -euo pipefail
cd "$(dirname "$0")/.."
references=tests/e2e/pictures
jobs=${JOBS:-$(nproc)}

tours=()
if [[ "${1:-}" == "--add" ]]; then
    if [[ $# -lt 3 ]]; then
        echo "usage: bash tools/refresh-pictures.sh --add TOUR WORD..." >&2
        exit 2
    fi
    tour=$2
    shift 2
    if [[ ! -f "host/tours/$tour.tour" ]]; then
        echo "no tour host/tours/$tour.tour" >&2
        exit 2
    fi
    mkdir -p "$references/$tour"
    # An empty file marks the picture to take; the run below fills it.
    for word in "$@"; do [[ -s "$references/$tour/$word.png" ]] || : > "$references/$tour/$word.png"; done
    tours=("$tour")
else
    for tour in "$@"; do tours+=("$tour"); done
    if [[ ${#tours[@]} -eq 0 ]]; then
        for folder in "$references"/*/; do [[ -d "$folder" ]] && tours+=("$(basename "$folder")"); done
    fi
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs" --target kwhost kw_e2e_tests >/dev/null
filter=$(printf 'Tours/ShippedTour.RunsToItsLastStep/%s:' "${tours[@]}")
status=0
KW_UPDATE_PICTURES=1 build/bin/kw_e2e_tests --gtest_filter="${filter%:}" || status=$?
git status --short -- "$references"
exit $status
