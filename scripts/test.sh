#!/usr/bin/env bash
# Installs what is missing (for the tests too), builds, runs the whole test
# suite through CTest, then builds the Debian package and checks it
# (scripts/check-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh --tests
echo "==> Testing"
if ! ctest --test-dir build -j "$(nproc)" --output-on-failure; then
    echo "FAILED: tests (ctest --test-dir build)" >&2
    exit 1
fi
echo "==> Checking the Debian package"
if ! scripts/check-package.sh; then
    echo "FAILED: Debian package checks (scripts/check-package.sh)" >&2
    exit 1
fi
