#!/usr/bin/env bash
# Wall time of a complete "pelno /R1" transform run on the small bundled
# example, beside the start of a trivial statically linked program on the same
# machine, and the ratio of the two medians.
#   bench/start_ratio.sh [runs] [pelno-executable] [trivial-executable] [folder]
# The runs take place in a new folder inside folder (default: /dev/shm when it
# exists, so that the figure is the process's own work and not the disk's
# flush of the settings file; pass /tmp or another disk folder to include it).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
runs="${1:-200}"
exe="${2:-}"
trivial="${3:-}"
parent="${4:-}"
if [ -z "$exe" ] || [ -z "$trivial" ]; then
  cmake --preset default >/dev/null
  cmake --build --preset default --target pelno trivial_static >/dev/null
  exe="${exe:-build/default/app/pelno}"
  trivial="${trivial:-build/default/bench/trivial_static}"
fi
if [ -z "$parent" ]; then
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then parent=/dev/shm; else parent="${TMPDIR:-/tmp}"; fi
fi

scratch="$(mktemp -d "$parent/pelno-start.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
cp "$exe" "$scratch/pelno"
cp "$trivial" "$scratch/trivial"
cp examples/r1/pelno.dat "$scratch/"

# Microseconds of each run of both programs, in turn (so that a change of
# load on the machine falls on both alike), as "pelno trivial" lines; the
# host's file is put back before every run, outside the timed part, so that
# every run does the same work.
time_runs() {
  local t0 t1 t2 t3 i
  for ((i = 0; i < runs; i++)); do
    cp examples/r1/JWC_TEMP.TXT "$scratch/JWC_TEMP.TXT"
    t0=$EPOCHREALTIME
    "$scratch/pelno" /R1
    t1=$EPOCHREALTIME
    t2=$EPOCHREALTIME
    "$scratch/trivial"
    t3=$EPOCHREALTIME
    echo "$(( ${t1/./} - ${t0/./} )) $(( ${t3/./} - ${t2/./} ))"
  done
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A few unmeasured runs first, so that both programs start from the file cache.
runs=5 time_runs >/dev/null
times="$(time_runs)"
pelno_us=$(cut -d' ' -f1 <<<"$times" | median)
trivial_us=$(cut -d' ' -f2 <<<"$times" | median)

echo "runs each:                    $runs, in $parent"
echo "pelno /R1 (4 points, 3 lines): median ${pelno_us} us"
echo "trivial static program:        median ${trivial_us} us"
awk -v a="$pelno_us" -v b="$trivial_us" 'BEGIN { printf "ratio:                        %.2f\n", a / b }'
