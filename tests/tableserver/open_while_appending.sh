#!/usr/bin/env bash
# One script runner appends N records to an xBase data file while another
# opens the same file N times. Every Open must find the file whole: none may
# answer FALSE or fail while the other program writes. The appender's
# records must all be in the file afterwards.
#   open_while_appending.sh KAVSCRIPT WORK_DIR N PROGID MAKE_DBF
set -euo pipefail
runner=$1 work=$2 n=$3 progid=$4 make_dbf=$5
rm -rf "$work"
mkdir -p "$work"
data=$work/artikel.dbf
"$make_dbf" "$data"

# The full build's Open takes no SQL flag.
if [ "$progid" = dalvex ]; then flag=''; else flag=', 0%'; fi
open="db.Open(h, \"\", \"$data\", \"CBASE\"$flag)"
header=("set db = CreateObject(\"$progid\")" 'h = db.Anounce()')

{
  printf '%s\n' "${header[@]}" "$open"
  for ((i = 0; i < n; i++)); do
    echo 'db.AddNew(h)'
    echo "db.SetFieldChar(h, \"NAME\", \"Neu $i\")"
    echo 'db.Update(h)'
  done
} > "$work/appender.kavs"
{
  printf '%s\n' "${header[@]}"
  for ((i = 0; i < n; i++)); do echo "try $open"; done
} > "$work/opener.kavs"
printf '%s\n' "${header[@]}" "$open" 'count = db.GetRecordCount(h, True)' > "$work/count.kavs"
count() { "$runner" "$work/count.kavs" | sed -n 's/^count = I4 //p'; }
start=$(count)

"$runner" "$work/appender.kavs" > "$work/appender.out" 2>&1 &
appender=$!
"$runner" "$work/opener.kavs" > "$work/opener.out" 2>&1 &
opener=$!
status=0
wait $appender || status=$?
wait $opener || status=$?
if [ $status -ne 0 ]; then
  echo "a runner failed:"; tail -n 5 "$work/appender.out" "$work/opener.out"
  exit 1
fi

opened=$(grep -c '^db.Open -> Bool True' "$work/opener.out" || true)
appended=$(grep -c '^db.Update -> Bool True' "$work/appender.out" || true)
final=$(count)
echo "$progid: $((n - opened)) of $n opens refused while $appended of $n records were appended;" \
  "records: $start -> $final"
status=0
if [ "$opened" -ne "$n" ]; then
  echo "FAIL: an Open refused the file while the other program appended:"
  grep -E '^(db\.Open|error)' "$work/opener.out" | grep -v '^db.Open -> Bool True' | sort | uniq -c | sort -rn |
    head -n 5
  status=1
fi
if [ "$appended" -ne "$n" ] || [ "$final" -ne $((start + n)) ]; then
  echo "FAIL: $appended updates written, the file went from $start to $final records"
  status=1
fi
exit $status
