#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless. Arguments go to the build's
# configuration (CI adds -DZELVIK_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 300
