#!/usr/bin/env bash
# Configures the test build (sanitizers, tests and benchmarks) in the given folder, the one
# ./test.sh runs and scripts/build-cost.sh measures.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$here" -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVARA_SANITIZE=ON
