#!/usr/bin/env bash
# Time per appointment written into a local Radicale server by the CalDAV
# calendar (a Find before each Save, as the update run does), next to plain PUT
# requests of the same events from one curl process. Usage: run.sh [count]
set -euo pipefail
count=${1:-500}
root=$(cd "$(dirname "$0")/../.." && pwd)
bench="${TAVELOR_BUILD:-$root/build}/bench/bin/caldav_bench"
[ -x "$bench" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
echo "bench:bench" > "$work/users"
cat > "$work/config" <<CONF
[server]
hosts = 127.0.0.1:$port
[auth]
type = htpasswd
htpasswd_filename = $work/users
htpasswd_encryption = plain
delay = 0
[storage]
filesystem_folder = $work/collections
[logging]
level = warning
CONF
export HOME="$work"
printf 'machine 127.0.0.1 login bench password bench\n' > "$HOME/.netrc"; chmod 600 "$HOME/.netrc"
radicale --config "$work/config" & server=$!
for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done
base="http://127.0.0.1:$port/bench"
curl -s --netrc -X MKCALENDAR "$base/tavelor/" -o /dev/null
curl -s --netrc -X MKCALENDAR "$base/curl/" -o /dev/null

"$bench" run "$base/tavelor/" "$count"

"$bench" events "$work/events" "$count"
config="$work/curl.conf"
: > "$config"
for f in "$work"/events/*.ics; do
    printf 'url = "%s/curl/%s"\nupload-file = "%s"\n' "$base" "$(basename "$f")" "$f" >> "$config"
done
start=$(date +%s.%N)
curl -s --netrc -H 'Content-Type: text/calendar; charset=utf-8' -H 'If-None-Match: *' -H 'Expect:' -K "$config" -o /dev/null
end=$(date +%s.%N)
python3 -c "t=($end-$start)*1000; print(f'curl PUT only: $count events in {t:.0f} ms: {t/$count:.2f} ms per event')"
