#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
echo "==> Testing"
if ! ctest --test-dir build -j "$(nproc)" --output-on-failure; then
    echo "FAILED: tests (ctest --test-dir build)" >&2
    exit 1
fi
