#!/usr/bin/env bash
# Prints what a cold sanitizer build of this tree costs: wall time, CPU seconds (user + system)
# and the size of the build folder, optionally with the test phase. The build is the one
# ./test.sh makes, in a folder of its own, without the compiler cache, pinned to the given cores.
#
#   scripts/build-cost.sh [--cpus 0,1] [--tests] [--keep] [--dir FOLDER]
#
#   --cpus LIST  the cores to pin the build to (taskset's list; default 0,1: a two-core machine)
#   --tests      also run every test as ./test.sh does and time that phase
#   --keep       keep the build folder (default: removed when done)
#   --dir FOLDER the build folder (default: build/cost under the source root; emptied first)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cpus=0,1
tests=0
keep=0
build="$here/build/cost"
while [ $# -gt 0 ]; do
  case "$1" in
    --cpus) cpus="$2"; shift 2 ;;
    --tests) tests=1; shift ;;
    --keep) keep=1; shift ;;
    --dir) build="$2"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
jobs=$(taskset -c "$cpus" nproc)
rm -rf "$build"
mkdir -p "$build"
times="$build.times"

export CCACHE_DISABLE=1
run_timed() {  # label, command...: appends "label wall user system" to $times
  local label="$1"; shift
  /usr/bin/time -f "$label %e %U %S" -a -o "$times" taskset -c "$cpus" "$@"
}
: >"$times"
run_timed configure "$here/scripts/configure-test-build.sh" "$build" >/dev/null
run_timed build cmake --build "$build" -j"$jobs" >/dev/null
size=$(du -sb "$build" | cut -f1)
if [ "$tests" = 1 ]; then
  (cd "$build" && run_timed tests env QT_QPA_PLATFORM=offscreen ctest -j"$jobs" --output-on-failure \
     >"$build.ctest.log") || { tail -40 "$build.ctest.log"; echo "tests failed (log: $build.ctest.log)" >&2; }
fi

echo "cores: $cpus ($jobs jobs)"
awk '{ printf "%-10s wall %7.0f s   user %7.0f s   system %6.0f s   cpu %7.0f s\n", $1, $2, $3, $4, $3 + $4 }' "$times"
awk '$1 != "tests" { w += $2; u += $3; s += $4 } END { printf "%-10s wall %7.0f s   user %7.0f s   system %6.0f s   cpu %7.0f s\n", "cold build", w, u, s, u + s }' "$times"
echo "build folder: $(numfmt --to=iec --suffix=B "$size")"
if [ "$tests" = 1 ]; then
  echo "slowest tests:"
  grep -E 'Test +#' "$build.ctest.log" | sed -E 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/' | sort -rn | head -10 \
    | awk '{ printf "  %7.1f s  %s\n", $1, $2 }'
fi
if [ "$keep" = 0 ]; then
  rm -rf "$build"
fi
