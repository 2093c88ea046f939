#!/usr/bin/env bash
# Installs what building and running need, builds the program (without the
# tests), and starts Tavelor from the build tree with
# the freshly built holiday database and the default calendar.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
echo "==> Starting Tavelor"
exec build/bin/tavelor "$@"
