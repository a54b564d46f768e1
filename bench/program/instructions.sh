#!/usr/bin/env bash
# The instructions the start-up takes in two builds, side by side in one
# run: each kavPlanora given starts under callgrind, shows the demo
# edition's main window (offscreen) and leaves; the instructions of the
# whole process, and the new build's share of the base's.
#   bench/program/instructions.sh BASE/bin/kavPlanora NEW/bin/kavPlanora
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BASE_PROGRAM NEW_PROGRAM" >&2
  exit 2
fi
command -v valgrind > /dev/null || { echo "valgrind is not installed" >&2; exit 2; }
base="$1" new="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for build in base new; do
  # A user folder of the run's own: nothing of another run is read.
  mkdir -p "$work/$build-user"
  XDG_DATA_HOME="$work/$build-user" QT_QPA_PLATFORM=offscreen KAV_QUIT_AFTER_START=1 \
    valgrind --tool=callgrind --dump-instr=no --callgrind-out-file="$work/$build.out" "${!build}" \
    > "$work/$build.log" 2>&1 &
done
wait
instructions() {
  grep -q "window shown" "$work/$1.log" || { echo "the $1 build showed no window:" >&2; cat "$work/$1.log" >&2; exit 1; }
  sed -n 's/^summary: //p' "$work/$1.out"
}
b="$(instructions base)" n="$(instructions new)"
# The share in thousandths, in whole numbers: no decimal point for the
# locale's printf to read.
share=$(((n * 1000 + b / 2) / b))
printf '%-22s %15s %15s   new/base\n' "" base new
printf '%-22s %15s %15s   %d.%03d\n' "start-up" "$b" "$n" $((share / 1000)) $((share % 1000))
