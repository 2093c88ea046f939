#!/usr/bin/env bash
# Times the program's start against a bare Qt window on a private Xvfb display
# with a private D-Bus session, as a desktop has one.
#   bench/startup/run.sh [rounds]   (default 20; TAVELOR_BUILD: the build folder)
set -euo pipefail
rounds=${1:-20}
root=$(cd "$(dirname "$0")/../.." && pwd)
bench="${TAVELOR_BUILD:-$root/build}/bench/bin/startup_bench"
[ -x "$bench" ] || { echo "build first: cmake --build build --target startup_bench" >&2; exit 1; }
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session -- "$bench" "$rounds"
