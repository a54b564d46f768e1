#!/usr/bin/env bash
# What the list windows cost in these sources and in COMMIT's, side by side
# in one run. COMMIT's benchmark is built in a worktree of its own, kept
# below KAV_BENCH_TREES (/tmp/kav-bench-trees) so that the next run against
# it builds nothing, through the compiler cache (which a build of the same
# sources elsewhere has filled); these sources' in their build folder
# (KAV_BUILD_DIR, build/); both as RelWithDebInfo, KAV_BENCH_JOBS jobs
# (ninja's choice without it). Then, for both builds:
#   - peak.sh: the memory of the calculation window of PEAK_WALLS walls
#     (3200), the largest of PEAK_RUNS runs (1);
#   - instructions.sh: the instructions of each list window for each of
#     INSTRUCTION_WALLS walls ("400 800").
#   bench/walllists/list_cost.sh COMMIT
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 COMMIT" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
commit="$(git -C "$root" rev-parse --verify --quiet "$1^{commit}")" || { echo "no commit $1" >&2; exit 2; }
jobs=()
[ -z "${KAV_BENCH_JOBS:-}" ] || jobs=(-j "$KAV_BENCH_JOBS")

tree="${KAV_BENCH_TREES:-${TMPDIR:-/tmp}/kav-bench-trees}/${commit:0:12}"
if [ ! -e "$tree/.git" ]; then
  mkdir -p "$(dirname "$tree")"
  git -C "$root" worktree add --quiet --detach "$tree" "$commit"
fi
if [ "$(git -C "$tree" rev-parse HEAD)" != "$commit" ]; then
  echo "$tree holds another commit than $commit" >&2
  exit 1
fi
echo "building $(git -C "$root" log -1 --format='%h' "$commit") in $tree and these sources" >&2
KAV_BUILD_TYPE=RelWithDebInfo KAV_BUILD_DIR="$tree/build" bash "$tree/scripts/build" "${jobs[@]}" wall_lists_bench > /dev/null
KAV_BUILD_TYPE=RelWithDebInfo bash "$root/scripts/build" "${jobs[@]}" wall_lists_bench > /dev/null
base="$tree/build/bench-bin/wall_lists_bench"
new="${KAV_BUILD_DIR:-$root/build}/bench-bin/wall_lists_bench"

echo "base: $(git -C "$tree" log -1 --format='%h %s' | cut -c1-72)"
echo "new:  these sources, on $(git -C "$root" log -1 --format='%h %s' | cut -c1-60)"
echo
bash "$here/peak.sh" "$base" "$new" "${PEAK_WALLS:-3200}" Kalkulation "${PEAK_RUNS:-1}"
for walls in ${INSTRUCTION_WALLS:-400 800}; do
  echo
  bash "$here/instructions.sh" "$base" "$new" "$walls"
done
