#!/usr/bin/env bash
# The instructions each list window takes in two builds, side by side in one
# run, for a project of WALLS walls (400): every list window of the demo
# edition (the tender, the calculation, the material list and the detail
# list) opened in a process of its own, and all of them opened one after
# another in one process, the tender first, as a planner does (a window
# after another finds the statements and pages the ones before left). Each
# wall_lists_bench runs under callgrind, the base's and the new one's at
# once; the instructions from each window's creation to its drawn preview,
# and the new build's share of the base's.
#   bench/walllists/instructions.sh BASE/bench-bin/wall_lists_bench NEW/bench-bin/wall_lists_bench [WALLS]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 BASE_BENCH NEW_BENCH [WALLS]" >&2
  exit 2
fi
command -v valgrind > /dev/null || { echo "valgrind is not installed" >&2; exit 2; }
base="$1" new="$2" walls="${3:-400}"
lists=(Ausschreibung Kalkulation Material Details)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# One run of each build under callgrind, side by side: the windows the
# options name, their dumps in the folder $work/RUN.
measure() {
  local run="$1"
  shift
  mkdir -p "$work/$run"
  for build in base new; do
    valgrind --tool=callgrind --dump-instr=no --callgrind-out-file="$work/$run/$build.%p" "${!build}" "$walls" \
      --no-libreoffice "$@" > "$work/$run/$build.log" 2>&1 &
  done
  wait
}
for list in "${lists[@]}"; do measure "$list" --window --only "$list"; done
measure turns --window

# The instructions of the dump of a run named by the window's list.
instructions() {
  local dump
  dump="$(grep -l "^desc: Trigger: Client Request: $3\$" "$work/$1/$2".*.* 2> /dev/null | head -1)"
  [ -n "$dump" ] || { echo "no dump of $3 in the $2 build's run (see its output)" >&2; cat "$work/$1/$2.log" >&2; exit 1; }
  sed -n 's/^summary: //p' "$dump"
}
row() {
  local b n share
  b="$(instructions "$1" base "$2")" n="$(instructions "$1" new "$2")"
  # The share in thousandths, in whole numbers: no decimal point for the
  # locale's printf to read (a German one wants a comma).
  share=$(((n * 1000 + b / 2) / b))
  printf '  %-22s %15s %15s   %d.%03d\n' "$2 window" "$b" "$n" $((share / 1000)) $((share % 1000))
}
printf '%-24s %15s %15s   new/base\n' "$walls walls" base new
echo "each in a process of its own"
for list in "${lists[@]}"; do row "$list" "$list"; done
echo "one after another, the tender first"
for list in "${lists[@]}"; do row turns "$list"; done
