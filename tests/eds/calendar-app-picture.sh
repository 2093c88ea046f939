#!/usr/bin/env bash
# Makes docs/desktop-calendar.png: the holidays Tavelor wrote into the desktop's
# default calendar, as GNOME Calendar shows them. Everything runs in a private
# session: its own HOME and XDG folders (tests/isolated.sh), its own session
# bus, and Xvfb. Needs gnome-calendar, xvfb, imagemagick and xdotool, which the
# tests do not. Usage: calendar-app-picture.sh [output.png]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="${TAVELOR_BUILD:-$root/build}"

if [ "${1:-}" != "--inside" ]; then
    out=$(realpath -m -- "${1:-$root/docs/desktop-calendar.png}")
    [ -x "$build/bin/desktop_calendar_picture" ] ||
        { echo "build first: cmake --build build --target desktop_calendar_picture" >&2; exit 1; }
    exec "$root/tests/isolated.sh" xvfb-run -a -s "-screen 0 1200x800x24" \
        dbus-run-session -- "$0" --inside "$out"
fi
out=$2

"$build/bin/desktop_calendar_picture"

export GSK_RENDERER=cairo NO_AT_BRIDGE=1 LANG=en_GB.UTF-8
gnome-calendar --date "${PICTURE_DATE:-01/05/2027}" >/dev/null 2>&1 &
calendar=$!
window=$(xdotool search --sync --onlyvisible --class gnome-calendar | head -1)
xdotool windowmove "$window" 0 0 windowsize "$window" 1200 800
sleep 5
import -window root "$out"
kill "$calendar"
wait "$calendar" 2>/dev/null || true
echo "wrote $out"
