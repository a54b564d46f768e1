#!/usr/bin/env bash
# scripts/fuzz-run tells LeakSanitizer's tracer dying from a finding. Fake
# fuzzers (fake_fuzzer.sh) in a build folder of their own play each
# scenario; each table row lists the targets in their order, whether the run
# passes, which of them ran (and which ran an input alone), and which inputs
# stay in findings/. Then scripts/lsan-tracer-failed on CTest logs.
#   fuzz_run_test.sh SCRIPTS_DIR FAKE_FUZZER WORK_DIR
set -uo pipefail
scripts=$1 fake=$2 work=$3
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# run_case NAME PASSES EXPECTED_CALLS EXPECTED_FINDINGS TARGET:SCENARIO...
run_case() {
  local case_name=$1 passes=$2 calls=$3 findings=$4
  shift 4
  local build="$work/$case_name"
  rm -rf "$build"
  mkdir -p "$build/tests-bin"
  : >"$build/fuzz-targets.txt"
  local target
  for target in "$@"; do
    local name=${target%%:*} scenario=${target#*:}
    ln -s "$fake" "$build/tests-bin/$name"
    printf '%s\t%s\t%s\t%s\n' "$name" "$build/seeds" "-timeout=30" \
      "FAKE=$scenario FAKE_CALLS=$build/calls" >>"$build/fuzz-targets.txt"
  done
  : >"$build/calls"
  local status=0
  KAV_FUZZ_SECONDS=1 bash "$scripts/fuzz-run" "$build" >"$build/output" 2>&1 || status=$?
  if [ "$passes" = yes ] && [ $status -ne 0 ]; then fail "$case_name: stopped (exit $status)"; fi
  if [ "$passes" = no ] && [ $status -eq 0 ]; then fail "$case_name: passed over a finding"; fi
  local ran
  ran=$(sed -E 's| /.*/findings/| |' "$build/calls" | tr '\n' ';')
  [ "$ran" = "$calls" ] || fail "$case_name: ran '$ran', expected '$calls'"
  local kept
  kept=$(cd "$build/findings" && ls | tr '\n' ' ')
  [ "$kept" = "$findings" ] || fail "$case_name: findings/ holds '$kept', expected '$findings'"
  if [ $failures -gt 0 ]; then sed 's/^/    /' "$build/output"; fi
}

empty_crash=crash-da39a3ee5e6b4b0d3255bfef95601890afd80709
leaky_crash=crash-$(printf '%s' '{\rtf1 leaky}' | sha1sum | cut -d' ' -f1)
leaky_leak=leak-$(printf '%s' '{\rtf1 leaky}' | sha1sum | cut -d' ' -f1)

run_case all-clean yes "a fuzz;b fuzz;" "" a:clean b:clean
# The tracer died at the exit: the empty input runs alone, goes, and the
# targets after it run.
run_case tracer-at-exit yes "pdf fuzz;pdf alone pdf-$empty_crash;xbase fuzz;" "" \
  pdf:tracer-at-exit xbase:clean
# Died in a leak check of an input that leaks nothing when run alone.
run_case tracer-mid-run yes "rtf fuzz;rtf alone rtf-$leaky_crash;xbase fuzz;" "" rtf:tracer-mid-run xbase:clean
# Died in a leak check of an input that leaks: a finding.
run_case tracer-over-a-leak no "rtf fuzz;rtf alone rtf-$leaky_crash;" "rtf-$leaky_crash rtf-$leaky_leak " \
  rtf:tracer-mid-run-leaky xbase:clean
run_case crash no "rtf fuzz;" "rtf-crash-$(printf '%s' '{\rtf1 \bin9}' | sha1sum | cut -d' ' -f1) " \
  rtf:crash xbase:clean
run_case leak no "pdf fuzz;" "pdf-leak-$(printf '%s' '{\rtf1 y}' | sha1sum | cut -d' ' -f1) " pdf:leak xbase:clean
run_case leak-and-tracer no "pdf fuzz;" "pdf-leak-$(printf '%s' '{\rtf1 x}' | sha1sum | cut -d' ' -f1) " \
  pdf:tracer-and-leak xbase:clean

# CTest logs of the sanitizer phase of CI.
tracer_log='==4711==LeakSanitizer has encountered a fatal error.
 3/40 Test  #3: flow_test ........................***Failed   95.20 sec'
check_log() {
  local case_name=$1 expected=$2 text=$3
  printf '%s\n' "$text" >"$work/$case_name.log"
  local verdict=finding
  bash "$scripts/lsan-tracer-failed" "$work/$case_name.log" && verdict=tracer
  [ "$verdict" = "$expected" ] || fail "$case_name: read as $verdict, expected $expected"
}
check_log ctest-tracer tracer "$tracer_log"
check_log ctest-failed-test finding "$tracer_log
[  FAILED  ] WriteFailureFlow.APipeAnswersAtOnce (12 ms)"
check_log ctest-timeout finding "$tracer_log
 4/40 Test  #4: modaldialogs_test ................***Timeout 600.01 sec"
check_log ctest-undefined finding "$tracer_log
editor.cpp:12:5: runtime error: signed integer overflow"
check_log ctest-no-tracer finding " 3/40 Test  #3: flow_test ........................***Failed   95.20 sec"

if [ $failures -gt 0 ]; then
  echo "$failures failed"
  exit 1
fi
echo "fuzz-run and lsan-tracer-failed tell each tracer failure from each finding"
