#!/usr/bin/env bash
# bench/walllists/peak.sh prints each build's peaks and the new build's
# share of the base's under the locale every test runs in (a German one,
# whose printf wants a decimal comma): the window's peak as the benchmark
# tells it, the largest of the runs, and the process's largest resident set.
# Stand-ins for the benchmarks tell a peak of their own in each run.
#   peak_share.sh PEAK_SH WORK_DIR
set -euo pipefail
script=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
for build in base new; do
  cat > "$work/$build" <<BENCH
#!/usr/bin/env bash
[ "\$*" = "7 --no-libreoffice --window --only Details" ] || { echo "called with \$*" >&2; exit 1; }
runs=\$(cat "$work/$build.runs" 2>/dev/null || echo 0)
echo \$((runs + 1)) > "$work/$build.runs"
peaks=($([ "$build" = base ] && echo "300 310" || echo "250 240"))
echo "project: 7 walls entered in 1 ms"
echo "Details         7 pages: in the list window     10 ms (processor      9 ms), peak memory \${peaks[\$runs]} MiB"
BENCH
  chmod +x "$work/$build"
done
output=$(bash "$script" "$work/base" "$work/new" 7 Details 2)
echo "$output"
expected_head="7 walls, Details window                    base      new   new/base
  window's peak, MiB                        310      250   0.806"
if [ "$(printf '%s\n' "$output" | head -2)" != "$expected_head" ] ||
  ! printf '%s\n' "$output" | sed -n 3p | grep -Eq "^  process's largest resident set, MiB +[0-9]+ +[0-9]+   [0-9]\.[0-9]{3}$" ||
  [ "$(cat "$work/base.runs") $(cat "$work/new.runs")" != "2 2" ]; then
  echo "FAIL: expected two runs of each and"
  echo "$expected_head"
  echo "  process's largest resident set, MiB ..."
  exit 1
fi
