#!/usr/bin/env bash
# kavrtfdump --pdf-only writes the PDF and prints nothing of the model.
#   rtfdump_pdf_only.sh KAVRTFDUMP DOCUMENT WORK_DIR
set -euo pipefail
dump=$1 document=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
"$dump" "$document" --pdf-only "$work/out.pdf" > "$work/out.txt"
if [ -s "$work/out.txt" ]; then
  echo "FAIL: the model was printed as well:"
  head -n 3 "$work/out.txt"
  exit 1
fi
if [ "$(head -c 5 "$work/out.pdf")" != "%PDF-" ]; then
  echo "FAIL: no PDF was written"
  exit 1
fi
