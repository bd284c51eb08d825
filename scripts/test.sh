#!/usr/bin/env bash
# Builds and runs every test twice: under the address and undefined-behaviour sanitizers, and
# in the optimised release build (which also builds the benchmarks, without running them).
# Every test runs once: a failure is a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
for preset in sanitize release; do
  echo "=== $preset ==="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
