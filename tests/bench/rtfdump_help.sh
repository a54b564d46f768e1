#!/usr/bin/env bash
# kavrtfdump --help (and -h) prints the usage and exits 0, even where a file
# of that name lies in the working folder: no file is read.
#   rtfdump_help.sh KAVRTFDUMP WORK_DIR
set -uo pipefail
dump=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
printf '{\\rtf1 Hallo}' > ./--help
for option in --help -h; do
  out=$("$dump" "$option" 2>&1)
  status=$?
  if [ "$status" -ne 0 ] || [ "${out#usage: kavrtfdump}" = "$out" ]; then
    echo "FAIL: kavrtfdump $option exited with $status and printed:"
    printf '%s\n' "$out" | head -n 3
    exit 1
  fi
done
