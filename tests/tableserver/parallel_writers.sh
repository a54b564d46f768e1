#!/usr/bin/env bash
# Two script runners increment one counter in the same data at the same
# time, each reading the counter, adding 1 and writing it back, N times.
# Every Update either writes (TRUE) or says that it did not (FALSE): the
# counter must end at the number of TRUEs, no increment lost without a FALSE.
# (An Open that waited in vain for the other writer's lock fails, and the
# Edit and Update after it answer FALSE as well.)
#   parallel_writers.sh KAVSCRIPT WORK_DIR N MDB MAKE_MDB COUNTER_SQL
#     an Access database: the column Wert of table Zaehler, opened anew each time
#   parallel_writers.sh KAVSCRIPT WORK_DIR N CBASE MAKE_DBF
#     an xBase data file: the field MENGE of its first record, moved to each time
set -euo pipefail
runner=$1 work=$2 n=$3 type=$4
rm -rf "$work"
mkdir -p "$work"

case $type in
  MDB)
    data=$work/zaehler.mdb
    "$5" "$6" "$data"
    open="db.Open(h, \"$data\", \"SELECT Wert FROM Zaehler WHERE ID = 1\", \"MDB\", -1%)"
    field=Wert
    ;;
  CBASE)
    data=$work/artikel.dbf
    "$5" "$data"
    open="db.Open(h, \"\", \"$data\", \"CBASE\", 0%)"
    field=MENGE
    ;;
  *)
    echo "unknown data type $type"
    exit 2
    ;;
esac

{
  echo 'set db = CreateObject("KavNXDBSERVER")'
  echo 'h = db.Anounce()'
  [ "$type" = CBASE ] && echo "$open"
  for ((i = 0; i < n; i++)); do
    if [ "$type" = MDB ]; then echo "$open"; else echo 'db.MoveFirst(h)'; fi
    echo "n = db.GetFieldInt(h, \"$field\")"
    echo 'db.Edit(h)'
    echo 'n = n + 1'
    echo "db.SetFieldInt(h, \"$field\", n)"
    echo 'db.Update(h)'
  done
} > "$work/writer.kavs"
printf '%s\n' 'set db = CreateObject("KavNXDBSERVER")' 'h = db.Anounce()' "$open" \
  "final = db.GetFieldInt(h, \"$field\")" > "$work/read.kavs"
counter() { "$runner" "$work/read.kavs" | sed -n 's/^final = I4 //p'; }
start=$(counter)

"$runner" "$work/writer.kavs" > "$work/first.out" 2>&1 &
first=$!
"$runner" "$work/writer.kavs" > "$work/second.out" 2>&1 &
second=$!
status=0
wait $first || status=$?
wait $second || status=$?
if [ $status -ne 0 ]; then
  echo "a writer failed:"; tail -n 5 "$work/first.out" "$work/second.out"
  exit 1
fi

written=$(cat "$work/first.out" "$work/second.out" | grep -c '^db.Update -> Bool True' || true)
refused=$(cat "$work/first.out" "$work/second.out" | grep -c '^db.Update -> Bool False' || true)
told=$(cat "$work/first.out" "$work/second.out" | grep -c '^MsgBox \[KavNXDBSERVER\] Der Datensatz wurde nicht gespeichert' || true)
final=$(counter)
echo "$type: updates written: $written, refused: $refused ($told with the reason), counter: $start -> $final"
if [ "$((final - start))" != "$written" ]; then
  echo "FAIL: the counter rose by $((final - start)) after $written written updates: $((written - final + start)) increments lost"
  exit 1
fi
if [ $((written + refused)) -ne $((2 * n)) ]; then
  echo "FAIL: expected $((2 * n)) updates, each TRUE or FALSE"
  exit 1
fi
# (An xBase file has no lock to wait for: every refusal comes with the reason.)
if [ "$type" = CBASE ] && [ "$told" -ne "$refused" ]; then
  echo "FAIL: $refused updates refused, $told of them with the reason"
  exit 1
fi
