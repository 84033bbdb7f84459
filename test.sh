#!/usr/bin/env bash
# Installs what is missing, builds Kelvara with the sanitizers and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/setup.sh"
build="$here/build/test"
"$here/scripts/configure-test-build.sh" "$build" >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
