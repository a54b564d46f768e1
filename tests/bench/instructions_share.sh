#!/usr/bin/env bash
# bench/walllists/instructions.sh prints each window's instructions and the
# new build's share of the base's under the locale every test runs in (a
# German one, whose printf wants a decimal comma). A stand-in for valgrind
# writes the two windows' dumps as callgrind names them, with the counts that
# each stand-in benchmark file holds.
#   instructions_share.sh INSTRUCTIONS_SH WORK_DIR
set -euo pipefail
script=$1 work=$2
rm -rf "$work"
mkdir -p "$work/bin"
cat > "$work/bin/valgrind" <<'VALGRIND'
#!/usr/bin/env bash
for argument in "$@"; do
  case "$argument" in
    --callgrind-out-file=*) out="${argument#--callgrind-out-file=}" ;;
    --*) ;;
    *) [ -n "${bench:-}" ] || bench="$argument" ;;
  esac
done
out="${out//%p/$$}"
read -r tender calculation < "$bench"
printf 'desc: Trigger: Client Request: Ausschreibung\nsummary: %s\n' "$tender" > "$out.1"
printf 'desc: Trigger: Client Request: Kalkulation\nsummary: %s\n' "$calculation" > "$out.2"
VALGRIND
chmod +x "$work/bin/valgrind"
echo "1000000000 2000000000" > "$work/base"
echo "1234567890 1999000000" > "$work/new"
output=$(PATH="$work/bin:$PATH" bash "$script" "$work/base" "$work/new" 5)
echo "$output"
expected="5 walls                       base             new   new/base
Ausschreibung window      1000000000      1234567890   1.235
Kalkulation window        2000000000      1999000000   1.000"
if [ "$output" != "$expected" ]; then
  echo "FAIL: expected"
  echo "$expected"
  exit 1
fi
