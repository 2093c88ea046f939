#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tavelor from the build tree with
# the freshly built holiday database and the default calendar.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
echo "==> Starting Tavelor"
exec build/bin/tavelor "$@"
