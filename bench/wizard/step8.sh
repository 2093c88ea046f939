#!/usr/bin/env bash
# Times step 8's appearance with one desktop calendar account that is offline:
# from pressing Next at step 7 until the window shows step 8, with no
# CalendarUrl, so that the line names the desktop's default calendar. The
# account is a CalDAV calendar of the desktop's calendar service whose server
# (127.0.0.1) takes the connection and never answers. Private Xvfb display,
# private D-Bus session, temporary HOME.
#   bench/wizard/step8.sh <tavelor> [rounds] [display] [watch ms]
#   (default 3 rounds, display :87, the window watched for 30,000 ms after the press)
# Prints one line per round: the milliseconds from the key press until the
# window's picture became what it shows at the end of the watch (sampled with
# ImageMagick's import, about every 50 ms: that is the resolution).
set -euo pipefail
program=$(realpath "$1")
rounds=${2:-3}
display=${3:-87}
watch=${4:-30000}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT

# A server that takes every connection and never answers.
python3 - "$work/port" <<'PY' &
import socket, sys, time
s = socket.socket(); s.bind(("127.0.0.1", 0)); s.listen(64)
open(sys.argv[1], "w").write(str(s.getsockname()[1]))
held = []
while True:
    held.append(s.accept()[0])
PY
while [ ! -s "$work/port" ]; do sleep 0.1; done
port=$(cat "$work/port")

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/evolution/sources" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
cat > "$XDG_CONFIG_HOME/evolution/sources/offline-account.source" <<SRC
[Data Source]
DisplayName=Team (offline)
Enabled=true
Parent=

[Calendar]
BackendName=caldav
Selected=true

[Authentication]
Host=127.0.0.1
Port=$port
User=anna
Method=none

[Offline]
StaySynchronized=false

[Security]
Method=none

[WebDAV Backend]
ResourcePath=/calendars/anna/team/
SRC
export LANGUAGE=en LANG=C.UTF-8
unset QT_QPA_PLATFORM

Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
export DISPLAY=:$display
sleep 1

round() {
  "$program" --year 2027 &
  local pid=$!
  local w
  w=$(xdotool search --sync --onlyvisible --name Tavelor | head -1)
  sleep 2
  xdotool windowfocus --sync "$w"
  for _ in 2 3 4 5; do xdotool key alt+n; sleep 0.5; done
  xdotool key alt+a; sleep 0.3; xdotool key alt+n; sleep 1.5
  xdotool key alt+a; sleep 0.5; xdotool type --delay 100 Germany; sleep 1
  xdotool key alt+h; sleep 0.5
  xdotool key alt+n; sleep 1.5   # step 7
  # The page may be drawn before its calendar line: step 8 is there once the
  # window shows what it shows at the end, and keeps showing it.
  local start now hash final="" reached=0
  start=$(date +%s%N)
  xdotool key alt+n
  while :; do
    now=$(( ($(date +%s%N) - start) / 1000000 ))
    hash=$(import -window "$w" rgb:- | md5sum)
    if [ "$hash" != "$final" ]; then final=$hash; reached=$now; fi
    [ "$now" -gt "$watch" ] && break
    sleep 0.02
  done
  echo "$reached"
  [ -n "${STEP8_PICTURE:-}" ] && import -window "$w" "$STEP8_PICTURE"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}

export -f round
export program watch
dbus-run-session -- bash -c "for i in \$(seq $rounds); do round; done"
