#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
step=""
trap 'echo "FAILED: $step" >&2' ERR

step="installing dependencies (scripts/install-deps.sh)"
scripts/install-deps.sh
step="configuring (cmake)"
echo "==> Configuring"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
step="building (cmake --build build)"
echo "==> Building"
cmake --build build -j "$(nproc)"
