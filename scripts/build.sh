#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/. With
# --tests it also installs what the tests need and builds the tests and the
# benchmarks; without, only the program and what it runs with.
set -euo pipefail
cd "$(dirname "$0")/.."
step=""
trap 'echo "FAILED: $step" >&2' ERR

lists=(scripts/debian-packages.txt)
testing=OFF
if [ "${1:-}" = "--tests" ]; then
    lists+=(scripts/debian-packages-test.txt)
    testing=ON
fi
step="installing dependencies (scripts/install-deps.sh)"
scripts/install-deps.sh "${lists[@]}"
if [ "$testing" = ON ]; then
    step="generating locales (scripts/install-locales.sh)"
    scripts/install-locales.sh
fi
step="configuring (cmake)"
echo "==> Configuring"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING="$testing" >/dev/null
step="building (cmake --build build)"
echo "==> Building"
cmake --build build -j "$(nproc)"
