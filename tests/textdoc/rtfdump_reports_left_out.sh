#!/usr/bin/env bash
# kavrtfdump exits with 1, saying why, when some of a document's content is
# not on its pages (cells past the paper's right edge, a row of exact height
# or a picture past its bottom edge, a header or footer taller than the page,
# a picture that does not decode or whose data are another format's), and
# with 0 when all is; the PDF is written either way.
#   rtfdump_reports_left_out.sh KAVRTFDUMP WORK_DIR
set -euo pipefail
dump=$1 work=$2
seeds=$(dirname "$0")/fuzz/seeds
rm -rf "$work"
mkdir -p "$work"
head='{\rtf1\ansi{\fonttbl{\f0 DejaVu Sans;}}\paperw11906\paperh16838\margl1417\margr1417\f0 '
# A row of `$1` cells of 1440 twips each on paper 11906 twips wide.
row() {
  printf '%s\\trowd' "$head"
  for i in $(seq "$1"); do printf '\\cellx%d' $((i * 1440)); done
  for i in $(seq "$1"); do printf '\\pard\\intbl Z%d\\cell' "$i"; done
  printf '\\row\\pard Ende\\par}'
}
# A row 300 twips high exactly whose cell holds `$1` lines.
exact() {
  printf '%s\\trowd\\trrh-300\\cellx5000' "$head"
  for i in $(seq "$1"); do printf '\\pard\\intbl Zeile %d\\par' "$i"; done
  printf '\\pard\\intbl\\cell\\row\\pard Ende\\par}'
}
# A picture of kind `$1`, `$2` twips high, with the data `$3`: a bitmap of
# 2 x 2 pixels, or a PNG whose pixels are missing.
picture() {
  printf '%s{\\pict\\%s\\picwgoal2000\\pichgoal%d %s}\\par}' "$head" "$1" "$2" "$3"
}
broken=89504e470d0a1a0a0000000d494844520000000400000004080200000000000000
bitmap=28000000020000000200000001001800000000001000000000000000000000000000000000000000ff00000000ff0000ff00000000ff0000
check() {  # name expected-exit said-word file-maker option...
  local name=$1 expected=$2 word=$3 make=$4
  shift 4
  eval "$make" > "$work/$name.rtf"
  local code=0
  "$dump" "$work/$name.rtf" "$@" > "$work/$name.txt" 2> "$work/$name.err" || code=$?
  if [ "$code" != "$expected" ]; then
    echo "FAIL: $name $*: exit $code, expected $expected"; cat "$work/$name.err"; exit 1
  fi
  if [ "$expected" = 1 ] && ! grep -q "$word" "$work/$name.err"; then
    echo "FAIL: $name $*: the cause is not said"; cat "$work/$name.err"; exit 1
  fi
}
check twelve 1 "rechten Papierrand" "row 12" --pdf "$work/twelve.pdf"
[ -s "$work/twelve.pdf" ] || { echo "FAIL: no PDF"; exit 1; }
check twelve-pages 1 "rechten Papierrand" "row 12" --pages
check seven 0 "" "row 7" --pdf "$work/seven.pdf"
check seven-pages 0 "" "row 7" --pages
for option in --pages "--pdf $work/out.pdf"; do
  # shellcheck disable=SC2086
  check exact-200 1 "unteren Papierrand" "exact 200" $option
  # shellcheck disable=SC2086
  check exact-1 0 "" "exact 1" $option
  # shellcheck disable=SC2086
  check tall-picture 1 "unteren Papierrand" "picture dibitmap0 40000 $bitmap" $option
  # shellcheck disable=SC2086
  check picture 0 "" "picture dibitmap0 2000 $bitmap" $option
  # shellcheck disable=SC2086
  check broken-picture 1 "Bild" "picture pngblip 2000 $broken" $option
  # The fuzz targets' seeds of the same kinds, in headers and footers too.
  for seed in header_taller_than_the_page picture_taller_than_the_page_in_a_header \
              picture_taller_than_the_page_in_a_footer_cell; do
    # shellcheck disable=SC2086
    check "$seed" 1 "unteren Papierrand" "cat $seeds/$seed.rtf" $option
  done
  # shellcheck disable=SC2086
  check picture-data-of-another-format 1 "Bild" "cat $seeds/picture_data_of_another_format.rtf" $option
done
echo "reported: cells past the paper's right edge, content past its bottom edge, pictures that do not decode"
