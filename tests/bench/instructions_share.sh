#!/usr/bin/env bash
# bench/walllists/instructions.sh prints each window's instructions and the
# new build's share of the base's under the locale every test runs in (a
# German one, whose printf wants a decimal comma), for every window opened
# in a process of its own and for all of them opened one after another. A
# stand-in for valgrind writes the dumps of the windows a run opens as
# callgrind names them, with the counts that each stand-in benchmark file
# holds (a window after another takes half its count).
#   instructions_share.sh INSTRUCTIONS_SH WORK_DIR
set -euo pipefail
script=$1 work=$2
rm -rf "$work"
mkdir -p "$work/bin"
cat > "$work/bin/valgrind" <<'VALGRIND'
#!/usr/bin/env bash
only=""
for argument in "$@"; do
  if [ "${previous:-}" = --only ]; then only="$argument"; fi
  case "$argument" in
    --callgrind-out-file=*) out="${argument#--callgrind-out-file=}" ;;
    --*) ;;
    *) [ -n "${bench:-}" ] || bench="$argument" ;;
  esac
  previous="$argument"
done
out="${out//%p/$$}"
read -r tender calculation material details < "$bench"
dump=0
for list in Ausschreibung Kalkulation Material Details; do
  case "$list" in
    Ausschreibung) count=$tender ;;
    Kalkulation) count=$calculation ;;
    Material) count=$material ;;
    Details) count=$details ;;
  esac
  [ -z "$only" ] || [ "$only" = "$list" ] || continue
  [ -n "$only" ] || [ "$dump" -eq 0 ] || count=$((count / 2))
  dump=$((dump + 1))
  printf 'desc: Trigger: Client Request: %s\nsummary: %s\n' "$list" "$count" > "$out.$dump"
done
VALGRIND
chmod +x "$work/bin/valgrind"
echo "1000000000 2000000000 300000000 400000000" > "$work/base"
echo "1234567890 1999000000 299999999 400400000" > "$work/new"
output=$(PATH="$work/bin:$PATH" bash "$script" "$work/base" "$work/new" 5)
echo "$output"
expected="5 walls                             base             new   new/base
each in a process of its own
  Ausschreibung window        1000000000      1234567890   1.235
  Kalkulation window          2000000000      1999000000   1.000
  Material window              300000000       299999999   1.000
  Details window               400000000       400400000   1.001
one after another, the tender first
  Ausschreibung window        1000000000      1234567890   1.235
  Kalkulation window          1000000000       999500000   1.000
  Material window              150000000       149999999   1.000
  Details window               200000000       200200000   1.001"
if [ "$output" != "$expected" ]; then
  echo "FAIL: expected"
  echo "$expected"
  exit 1
fi
