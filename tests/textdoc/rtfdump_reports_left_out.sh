#!/usr/bin/env bash
# kavrtfdump exits with 1, saying why, when some of a document's text is not
# on its pages (cells past the paper's right edge), and with 0 when all is;
# the PDF is written either way.
#   rtfdump_reports_left_out.sh KAVRTFDUMP WORK_DIR
set -euo pipefail
dump=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
# A row of `$1` cells of 1440 twips each on paper 11906 twips wide.
row() {
  printf '{\\rtf1\\ansi{\\fonttbl{\\f0 DejaVu Sans;}}\\paperw11906\\margl1417\\margr1417\\f0 \\trowd'
  for i in $(seq "$1"); do printf '\\cellx%d' $((i * 1440)); done
  for i in $(seq "$1"); do printf '\\pard\\intbl Z%d\\cell' "$i"; done
  printf '\\row\\pard Ende\\par}'
}
check() {  # name cells expected-exit option...
  local name=$1 cells=$2 expected=$3
  shift 3
  row "$cells" > "$work/$name.rtf"
  local code=0
  "$dump" "$work/$name.rtf" "$@" > "$work/$name.txt" 2> "$work/$name.err" || code=$?
  if [ "$code" != "$expected" ]; then
    echo "FAIL: $name $*: exit $code, expected $expected"; cat "$work/$name.err"; exit 1
  fi
  if [ "$expected" = 1 ] && ! grep -q "Papierrand" "$work/$name.err"; then
    echo "FAIL: $name $*: the cause is not said"; cat "$work/$name.err"; exit 1
  fi
}
check twelve 12 1 --pdf "$work/twelve.pdf"
[ -s "$work/twelve.pdf" ] || { echo "FAIL: no PDF"; exit 1; }
check twelve-pages 12 1 --pages
check seven 7 0 --pdf "$work/seven.pdf"
check seven-pages 7 0 --pages
echo "reported: cells past the paper's edge"
