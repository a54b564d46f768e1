#!/usr/bin/env bash
# wall_lists_bench --pdf-memory resets the process's peak-memory counter
# before each PDF it measures; its output says so and gives the peak of the
# whole run, which is at least what is left on the counter at the end.
#   pdf_memory_peak.sh WALL_LISTS_BENCH
set -uo pipefail
out=$("$1" 1 --only Details --pdf-memory --no-libreoffice)
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: the benchmark exited with $status"
  exit 1
fi
line=$(printf '%s\n' "$out" | grep '^peak memory of the run: [0-9]* MB; --pdf-memory resets')
if [ -z "$line" ] || ! printf '%s\n' "$line" | grep -q '/usr/bin/time'; then
  echo "FAIL: the output does not say that the peak was reset:"
  printf '%s\n' "$out"
  exit 1
fi
echo "$line"
