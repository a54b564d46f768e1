#!/usr/bin/env bash
# The locale lint finds each forbidden call of its fixture, and only those.
#   locale_lint_test.sh CHECKER FIXTURE_DIR
set -uo pipefail
checker=$1 fixture=$2
output=$(bash "$checker" "$fixture")
status=$?
found=$(printf '%s\n' "$output" | grep -oE '^program/conversions\.cpp:[0-9]+' | cut -d: -f2 | tr '\n' ' ')
if [ $status -ne 1 ] || [ "$found" != "4 5 6 7 " ]; then
  echo "expected exit 1 and lines 4 5 6 7, got exit $status and lines: $found"
  printf '%s\n' "$output"
  exit 1
fi
echo "the lint finds lines $found"
