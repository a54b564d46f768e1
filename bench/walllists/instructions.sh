#!/usr/bin/env bash
# The instructions each list window takes in two builds, side by side in one
# run: each wall_lists_bench given opens the tender's window and then the
# calculation's for a project of WALLS walls (400) under callgrind, both at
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
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for build in base new; do
  valgrind --tool=callgrind --dump-instr=no --callgrind-out-file="$work/$build.%p" "${!build}" "$walls" --planner \
    --no-libreoffice > "$work/$build.log" 2>&1 &
done
wait
# The instructions of the dump named by the window's list.
instructions() {
  local dump
  dump="$(grep -l "^desc: Trigger: Client Request: $2\$" "$work/$1".*.* 2> /dev/null | head -1)"
  [ -n "$dump" ] || { echo "no dump of $2 in the $1 build's run (see its output)" >&2; cat "$work/$1.log" >&2; exit 1; }
  sed -n 's/^summary: //p' "$dump"
}
printf '%d walls            %15s %15s   new/base\n' "$walls" base new
for list in Ausschreibung Kalkulation; do
  b="$(instructions base "$list")" n="$(instructions new "$list")"
  # The share in thousandths, in whole numbers: no decimal point for the
  # locale's printf to read (a German one wants a comma).
  share=$(((n * 1000 + b / 2) / b))
  printf '%-20s %15s %15s   %d.%03d\n' "$list window" "$b" "$n" $((share / 1000)) $((share % 1000))
done
