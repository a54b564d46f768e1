#!/usr/bin/env bash
# A benchmark (or tool) refuses what it cannot measure: it exits with the
# expected status and says why on its error output, at once.
#   refuses.sh STATUS PROGRAM [ARGUMENT ...]
set -uo pipefail
expected=$1
shift
error=$(mktemp)
trap 'rm -f "$error"' EXIT
"$@" > /dev/null 2> "$error"
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "FAIL: $* exited with $status, expected $expected"
  cat "$error"
  exit 1
fi
if [ ! -s "$error" ]; then
  echo "FAIL: $* said nothing on its error output"
  exit 1
fi
head -n 1 "$error"
