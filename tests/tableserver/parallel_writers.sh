#!/usr/bin/env bash
# Two script runners increment one counter in the same database at the same
# time, each reading the counter, adding 1 and writing it back, N times.
# Every Update either writes (TRUE) or says that it did not (FALSE): the
# counter must end at the number of TRUEs, no increment lost without a FALSE.
# (An Open that waited in vain for the other writer's lock fails, and the
# Edit and Update after it answer FALSE as well.)
#   parallel_writers.sh KAVSCRIPT MAKE_MDB COUNTER_SQL WORK_DIR [N]
set -euo pipefail
runner=$1 make_mdb=$2 sql=$3 work=$4 n=${5:-1000}
rm -rf "$work"
mkdir -p "$work"
db=$work/zaehler.mdb
"$make_mdb" "$sql" "$db"

{
  echo 'set db = CreateObject("KavNXDBSERVER")'
  echo 'h = db.Anounce()'
  for ((i = 0; i < n; i++)); do
    echo "db.Open(h, \"$db\", \"SELECT Wert FROM Zaehler WHERE ID = 1\", \"MDB\", -1%)"
    echo 'n = db.GetFieldInt(h, "Wert")'
    echo 'db.Edit(h)'
    echo 'n = n + 1'
    echo 'db.SetFieldInt(h, "Wert", n)'
    echo 'db.Update(h)'
  done
} > "$work/writer.kavs"
printf '%s\n' 'set db = CreateObject("KavNXDBSERVER")' 'h = db.Anounce()' \
  "db.Open(h, \"$db\", \"Zaehler\", \"MDB\", 0%)" 'final = db.GetFieldInt(h, "Wert")' > "$work/read.kavs"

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
final=$("$runner" "$work/read.kavs" | sed -n 's/^final = I4 //p')
echo "updates written: $written, refused: $refused ($told with the reason), counter: $final"
if [ "$final" != "$written" ]; then
  echo "FAIL: the counter is $final after $written written updates: $((written - final)) increments lost"
  exit 1
fi
if [ $((written + refused)) -ne $((2 * n)) ]; then
  echo "FAIL: expected $((2 * n)) updates, each TRUE or FALSE"
  exit 1
fi
