#!/usr/bin/env bash
# A stand-in for a libFuzzer target of scripts/fuzz-run: it says and does
# what a real one does in the scenario FAKE (clean, tracer-at-exit,
# tracer-mid-run, tracer-mid-run-leaky, tracer-and-leak, crash, leak), and
# notes each call in the file FAKE_CALLS. Given one input file instead of
# the corpus folder, it runs that input alone, as libFuzzer does.
set -uo pipefail
prefix=""
inputs=()
for arg in "$@"; do
  case $arg in
    -artifact_prefix=*) prefix=${arg#-artifact_prefix=} ;;
    -*) ;;
    *) inputs+=("$arg") ;;
  esac
done
name=$(basename "$0")

tracer() {
  echo "Tracer caught signal 11: addr=0x7f0000000000 pc=0x55d0c8a1b2c3 sp=0x7f0000001000"
  echo "==4711==LeakSanitizer has encountered a fatal error."
  echo "==4711==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1"
  echo "==4711==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)"
}
leak() {
  echo "==4711==ERROR: LeakSanitizer: detected memory leaks"
  echo "Direct leak of 24 byte(s) in 1 object(s) allocated from:"
  echo "    #0 0x55d0c8a1b2c3 in operator new(unsigned long)"
  echo "SUMMARY: AddressSanitizer: 24 byte(s) leaked in 1 allocation(s)."
  echo "INFO: to ignore leaks on libFuzzer side use -detect_leaks=0."
}
# Writes the unit `content` as the artifact `kind` (crash, leak), as libFuzzer does.
artifact() {
  local kind=$1 content=$2
  local file="${prefix}${kind}-$(printf '%s' "$content" | sha1sum | cut -d' ' -f1)"
  printf '%s' "$content" >"$file"
  echo "artifact_prefix='$prefix'; Test unit written to $file"
}
done_line() {
  echo "#2172	DONE   cov: 3561 ft: 11880 corp: 512/96Kb lim: 4096 exec/s: 35 rss: 512Mb"
  echo "Done 2172 runs in 61 second(s)"
}

if [ ${#inputs[@]} -eq 1 ] && [ -f "${inputs[0]}" ]; then
  echo "$name alone ${inputs[0]}" >>"$FAKE_CALLS"
  echo "Running: ${inputs[0]}"
  if [ "$FAKE" = tracer-mid-run-leaky ] && [ -s "${inputs[0]}" ]; then
    leak
    artifact leak "$(cat "${inputs[0]}")"
    exit 1
  fi
  echo "Executed ${inputs[0]} in 1 ms"
  exit 0
fi

echo "$name fuzz" >>"$FAKE_CALLS"
echo "INFO: Seed: 1234"
case $FAKE in
  clean) done_line; exit 0 ;;
  tracer-at-exit) done_line; tracer; artifact crash ""; exit 1 ;;
  tracer-mid-run | tracer-mid-run-leaky)
    echo "#1024	NEW    cov: 3000 ft: 9000 corp: 400/80Kb"
    tracer; artifact crash "{\\rtf1 leaky}"; exit 1 ;;
  tracer-and-leak) leak; done_line; tracer; artifact leak "{\\rtf1 x}"; exit 1 ;;
  crash)
    echo "==4711==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x602000000011"
    echo "SUMMARY: AddressSanitizer: heap-buffer-overflow rtf_reader.cpp:120 in kav::textdoc::readGroup"
    artifact crash "{\\rtf1 \\bin9}"; exit 1 ;;
  leak) leak; artifact leak "{\\rtf1 y}"; exit 1 ;;
esac
echo "unknown scenario $FAKE"
exit 2
