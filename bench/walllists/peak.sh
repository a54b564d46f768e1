#!/usr/bin/env bash
# The memory a list window takes in two builds, side by side in one run:
# each wall_lists_bench given opens the window of LIST (Kalkulation) for a
# project of WALLS walls (3200) in a process of its own, RUNS times each
# (1), the builds by turns; the window's peak, from its creation to its
# drawn preview (the process's counter reset before it), and the process's
# largest resident set as /usr/bin/time tells it, in MiB, the largest of
# the runs, and the new build's share of the base's.
#   bench/walllists/peak.sh BASE/bench-bin/wall_lists_bench NEW/bench-bin/wall_lists_bench [WALLS [LIST [RUNS]]]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 BASE_BENCH NEW_BENCH [WALLS [LIST [RUNS]]]" >&2
  exit 2
fi
[ -x /usr/bin/time ] || { echo "/usr/bin/time is not installed" >&2; exit 2; }
base="$1" new="$2" walls="${3:-3200}" list="${4:-Kalkulation}" runs="${5:-1}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

declare -A window process
for build in base new; do window[$build]=0 process[$build]=0; done
for ((run = 1; run <= runs; ++run)); do
  for build in base new; do
    log="$work/$build.$run.log"
    if ! /usr/bin/time -f 'largest resident set: %M KB' -o "$work/$build.$run.time" "${!build}" "$walls" \
      --no-libreoffice --window --only "$list" > "$log" 2>&1; then
      echo "the $build build's window failed:" >&2
      cat "$log" >&2
      exit 1
    fi
    mib="$(sed -n "s/^$list .*peak memory \([0-9][0-9]*\) MiB.*/\1/p" "$log")"
    kb="$(sed -n 's/^largest resident set: \([0-9][0-9]*\) KB$/\1/p' "$work/$build.$run.time")"
    if [ -z "$mib" ] || [ -z "$kb" ]; then
      echo "no peak of the $build build's $list window (see its output):" >&2
      cat "$log" "$work/$build.$run.time" >&2
      exit 1
    fi
    [ "$mib" -le "${window[$build]}" ] || window[$build]=$mib
    [ $(((kb + 512) / 1024)) -le "${process[$build]}" ] || process[$build]=$(((kb + 512) / 1024))
  done
done
row() {
  local -n figures=$2
  local b="${figures[base]}" n="${figures[new]}"
  # The share in thousandths, in whole numbers: no decimal point for the
  # locale's printf to read (a German one wants a comma).
  local share=$(((n * 1000 + b / 2) / b))
  printf '  %-36s %8s %8s   %d.%03d\n' "$1" "$b" "$n" $((share / 1000)) $((share % 1000))
}
printf '%-38s %8s %8s   new/base\n' "$walls walls, $list window" base new
row "window's peak, MiB" window
row "process's largest resident set, MiB" process
