#!/usr/bin/env bash
# Installs what is missing, builds Kelvara and starts it on an Album folder
# (with no argument: the current folder, as the program's start rules say).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
build="$here/build/run"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVARA_TESTS=OFF -DKELVARA_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target kelvara
exec "$build/src/app/kelvara" "$@"
