#!/usr/bin/env bash
# kavrtfdump shows every text of a document: text in groups nested deeper
# than the reader keeps states for, and the cells of a row beyond the last
# one a row holds; the PDF of that document shows them as well.
#   rtfdump_keeps_text.sh KAVRTFDUMP WORK_DIR
set -euo pipefail
dump=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
rtf=$work/tief.rtf
{
  printf '{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Anfang '
  printf '{%.0s' $(seq 250)
  printf 'Tiefentext'
  printf '}%.0s' $(seq 250)
  printf ' Mitte\\par\\trowd'
  # 1000 narrow cells fill the first row; the two wide ones go on in the next.
  for i in $(seq 1000); do printf '\\cellx%d' $((i * 5)); done
  printf '\\cellx6500\\cellx8000'
  for i in $(seq 1002); do printf '\\intbl Z%d\\cell' "$i"; done
  printf '\\row\\pard Ende\\par}'
} > "$rtf"

"$dump" "$rtf" --pdf "$work/tief.pdf" > "$work/dump.txt"
for text in 'Anfang Tiefentext Mitte' Z1000 Z1001 Z1002 Ende; do
  if ! grep -q "$text" "$work/dump.txt"; then
    echo "FAIL: the dump does not show \"$text\""
    exit 1
  fi
done
[ -s "$work/tief.pdf" ] || { echo "FAIL: no PDF"; exit 1; }
if command -v pdftotext > /dev/null; then
  pdftotext "$work/tief.pdf" "$work/pdf.txt"
  for text in Tiefentext Z1001 Z1002; do
    grep -q "$text" "$work/pdf.txt" || { echo "FAIL: the PDF does not show \"$text\""; exit 1; }
  done
fi
echo "kept: deep text and cells 1001 and 1002"
