#!/usr/bin/env bash
# Builds and runs every test twice: under the address and undefined-behaviour sanitizers, and
# in the optimised release build (which also builds the benchmarks, without running them).
# Every test runs once: a failure is a failure. Both presets run even when the first fails;
# the script fails when either did. Then the Windows cross-builds are built and smoke-tested
# (scripts/test-windows.sh).
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1
results=()
failed=0
for preset in sanitize release; do
  echo "=== $preset ==="
  if cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" && ctest --preset "$preset"; then
    results+=("$preset: passed")
  else
    results+=("$preset: FAILED")
    failed=1
  fi
done
start=$(date +%s)
if LINUX_QUILLHOST=build/release/bin/quillhost bash scripts/test-windows.sh; then
  results+=("windows: passed in $(($(date +%s) - start)) s")
else
  results+=("windows: FAILED")
  failed=1
fi
printf '=== %s\n' "${results[@]}"
exit $failed
