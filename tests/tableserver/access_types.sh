#!/usr/bin/env bash
# Both builds of the table-access server write a value into a column of every
# Access type, by Edit and Update on the one record and by AddNew and Update,
# with the setters the program uses; sqlite3 reads the records back and the
# result is compared with EXPECTED.
#   access_types.sh KAVSCRIPT MAKE_MDB TYPES_SQL WORK_DIR EXPECTED
set -euo pipefail
runner=$1 make_mdb=$2 sql=$3 work=$4 expected=$5
rm -rf "$work"
mkdir -p "$work"

for build in KavNXDBSERVER dalvex; do
  db=$work/$build.mdb
  "$make_mdb" "$sql" "$db"
  # The reduced build's Open says that the source is a table, not SQL; the
  # full build's always is.
  tableFlag=", 0%"
  [ "$build" = dalvex ] && tableFlag=""
  # The reduced build cuts a text to its column; the full build refuses it
  # (the record would not be written) and takes the text that fits.
  fittingText=""
  [ "$build" = dalvex ] && fittingText='db.SetFieldChar(h, "Text", "Zehn Zeich")'

  cat > "$work/$build.kavs" <<SCRIPT
set db = CreateObject("$build")
h = db.Anounce()
db.Open(h, "$db", "Typen", "MDB"$tableFlag)
db.MoveFirst(h)
db.Edit(h)
db.SetFieldShort(h, "Ja", -1%)
db.SetFieldShort(h, "Byte", 200%)
db.SetFieldShort(h, "Kurz", 12345%)
db.SetFieldLong(h, "Lang", 123456)
db.SetFieldDouble(h, "Betrag", 1234.5678)
db.SetFieldFloat(h, "Einfach", 123.75!)
db.SetFieldDouble(h, "Doppelt", 123456789.5)
db.SetFieldChar(h, "Datum", "31.12.2026 13:45:00")
db.SetFieldChar(h, "Text", "Zehn Zeichen und mehr")
$fittingText
db.SetFieldChar(h, "Notiz", "Ein längerer Text")
db.SetFieldChar(h, "Daten", "AB")
db.Update(h)
db.AddNew(h)
db.SetFieldInt(h, "Ja", -1)
db.SetFieldInt(h, "Byte", 255)
db.SetFieldInt(h, "Kurz", -32768)
db.SetFieldLong(h, "Lang", -2147483647)
db.SetFieldChar(h, "Betrag", "-0,5")
db.SetFieldFloat(h, "Einfach", 0.125!)
db.SetFieldDouble(h, "Doppelt", 0.1234567)
db.SetFieldChar(h, "Datum", "01.02.2027")
db.SetFieldChar(h, "Text", "neu")
db.SetFieldChar(h, "Notiz", "neu")
db.Update(h)
db.Close(h)
SCRIPT
  "$runner" "$work/$build.kavs" > "$work/$build.out" 2>&1 || { cat "$work/$build.out"; exit 1; }
  echo "== $build"
  sqlite3 -header "$db" "SELECT ID, Ja, Byte, Kurz, Lang, Betrag, Einfach, Doppelt, Datum, Text, Notiz,
    quote(Daten) AS Daten FROM Typen ORDER BY ID"
done > "$work/actual"

if ! diff -u "$expected" "$work/actual"; then
  echo "FAIL: the records differ from $expected"
  exit 1
fi
echo "every Access type written and read back as expected by both builds"
