#!/usr/bin/env bash
# Whether two builds write the same lists: each wall_lists_bench given saves
# the four lists of projects of 50 and 400 walls as RTF and PDF; the RTFs
# must be byte for byte the same, the PDFs' text (pdftotext) the same. The
# new build's windows besides: the pages each window shows and prints must
# read as its document laid out anew.
#   bench/walllists/same_lists.sh BASE/bench-bin/wall_lists_bench NEW/bench-bin/wall_lists_bench [WALLS ...]
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 BASE_BENCH NEW_BENCH [WALLS ...]" >&2
  exit 2
fi
base="$1" new="$2"
shift 2
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(50 400)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
different=0
for walls in "${sizes[@]}"; do
  "$base" "$walls" --rtf --no-libreoffice --keep "$work/base-$walls" > /dev/null
  "$new" "$walls" --rtf --no-libreoffice --keep "$work/new-$walls" > /dev/null
  for list in Ausschreibung Kalkulation Material Details; do
    if cmp -s "$work/base-$walls/$list.rtf" "$work/new-$walls/$list.rtf"; then rtf=same; else rtf=DIFFERENT; different=1; fi
    pdftotext -layout "$work/base-$walls/$list.pdf" "$work/base-$walls/$list.txt"
    pdftotext -layout "$work/new-$walls/$list.pdf" "$work/new-$walls/$list.txt"
    if cmp -s "$work/base-$walls/$list.txt" "$work/new-$walls/$list.txt"; then pdf=same; else pdf=DIFFERENT; different=1; fi
    printf '%5d walls %-13s RTF %-9s PDF text %s\n' "$walls" "$list" "$rtf" "$pdf"
  done
  "$new" "$walls" --no-libreoffice --window --keep "$work/window-$walls" > /dev/null
  for list in Ausschreibung Kalkulation Material Details; do
    pdftotext -layout "$work/window-$walls/$list-window.pdf" "$work/window-$walls/shown.txt"
    pdftotext -layout "$work/window-$walls/$list.pdf" "$work/window-$walls/paged.txt"
    if cmp -s "$work/window-$walls/shown.txt" "$work/window-$walls/paged.txt"; then pdf=same; else pdf=DIFFERENT; different=1; fi
    if cmp -s "$work/window-$walls/paged.txt" "$work/base-$walls/$list.txt"; then asbase=same; else asbase=DIFFERENT; different=1; fi
    printf '%5d walls %-13s window: shown as laid out anew %-9s as the base writes it %s\n' "$walls" "$list" "$pdf" "$asbase"
  done
done
exit $different
