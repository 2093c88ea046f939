#!/usr/bin/env bash
# Time per appointment written into the desktop's default calendar by the
# calendar store (a Find before each Save, as the update run does), next to one
# batch call creating the same number of events, in a private session bus with
# its own HOME and XDG folders (the user's calendars are never touched).
# Usage: run.sh [count]
set -euo pipefail
count=${1:-500}
root=$(cd "$(dirname "$0")/../.." && pwd)
bench="${TAVELOR_BUILD:-$root/build}/bench/bin/eds_bench"
[ -x "$bench" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
"$root/tests/isolated.sh" dbus-run-session -- "$bench" "$count"
