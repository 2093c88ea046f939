#!/usr/bin/env bash
# Time per appointment written into a Radicale server that answers as one far
# away does: every byte goes through delaying_proxy.py, which holds it back
# for half the round trip in each direction. The CalDAV calendar writes
# <count> appointments as the update run does (a Find before each Save) into
# an empty calendar; its floor is one curl process that PUTs as many events
# with 8 requests in flight (--parallel --parallel-immediate --parallel-max 8)
# through the same proxy. The two alternate, <rounds> times each, at every
# round trip given, and the medians are compared.
# CALDAV_BENCH_OTHER=<path of another caldav_bench> also measures that build
# in the same rounds. CALDAV_BENCH_REPLACE=1 fills each calendar with the
# appointments first (directly, without the proxy) and times putting new ones
# in their place, as Yes to All does (a Find before each Replace).
# Usage: latency.sh [count] [rounds] [round trip in ms ...]   (default: 100 3 0 50 200)
set -euo pipefail
count=${1:-100}
rounds=${2:-3}
shift $(($# < 2 ? $# : 2))
trips=("$@")
[ ${#trips[@]} -gt 0 ] || trips=(0 50 200)
root=$(cd "$(dirname "$0")/../.." && pwd)
bench="${TAVELOR_BUILD:-$root/build}/bench/bin/caldav_bench"
[ -x "$bench" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
other=${CALDAV_BENCH_OTHER:-}
replacing=${CALDAV_BENCH_REPLACE:-}
work=$(mktemp -d)
proxies=()
cleanup() {
    for p in "${proxies[@]}"; do kill "$p" 2>/dev/null || true; done
    kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
. "$root/bench/caldav/radicale-setup.sh" warning
# Radicale as packaged, but with room for more than 5 connections waiting to
# be accepted: with 8 requests in flight a shorter queue drops connection
# attempts, and each dropped one costs a second before it is tried again.
"$(sed -n '1s/^#!//p' "$(command -v radicale)")" -c 'import socketserver, sys; socketserver.TCPServer.request_queue_size = 64
from radicale.__main__ import run; sys.argv[0] = "radicale"; run()' --config "$work/config" 2> "$work/server.log" & server=$!
for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done

# Starts a proxy delaying by <ms> each way; sets proxy_port.
start_proxy() {
    local fifo="$work/proxy-$1"
    mkfifo "$fifo.in"
    python3 "$root/bench/caldav/delaying_proxy.py" "$port" "$1" < "$fifo.in" > "$fifo.out" &
    proxies+=($!)
    exec {hold}> "$fifo.in"  # the proxy runs until the script ends
    for _ in $(seq 100); do [ -s "$fifo.out" ] && break; sleep 0.05; done
    proxy_port=$(head -1 "$fifo.out")
}

# Prints the milliseconds one pass of caldav_bench <binary> takes to write
# appointments <first>.. into the new calendar <url>.
ours() {
    curl -s --netrc -X MKCALENDAR "http://127.0.0.1:$port/bench/$3/" -o /dev/null
    if [ -n "$replacing" ]; then
        "$1" run "http://127.0.0.1:$port/bench/$3/" "$count" "$4" > /dev/null
        "$1" replace "$2/bench/$3/" "$count" "$4" | sed -n 's/.* in \([0-9.]*\) ms:.*/\1/p'
        return
    fi
    "$1" run "$2/bench/$3/" "$count" "$4" | sed -n 's/.* in \([0-9.]*\) ms:.*/\1/p'
}

# Prints the milliseconds one curl process takes to PUT events <first>.. into
# the new calendar <name>, 8 at a time; fails unless every PUT was stored.
floor() {
    curl -s --netrc -X MKCALENDAR "http://127.0.0.1:$port/bench/$2/" -o /dev/null
    rm -rf "$work/events"
    "$bench" events "$work/events" "$count" "$3"
    local config="$work/curl.conf" start end stored
    : > "$config"
    for f in "$work"/events/*.ics; do
        printf 'url = "%s/bench/%s/%s"\nupload-file = "%s"\noutput = "/dev/null"\n' "$1" "$2" "$(basename "$f")" "$f" >> "$config"
    done
    start=$(date +%s%N)
    stored=$(curl -s --no-progress-meter --netrc --parallel --parallel-immediate --parallel-max 8 \
        -H 'Content-Type: text/calendar; charset=utf-8' -H 'If-None-Match: *' -H 'Expect:' \
        -w '%{http_code}\n' -K "$config" | grep -c '^201$' || true)
    end=$(date +%s%N)
    [ "$stored" = "$count" ] || { echo "curl stored $stored of $count events" >&2; exit 1; }
    echo $(((end - start) / 1000000))
}

median() { tr ' ' '\n' | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }

for trip in "${trips[@]}"; do
    start_proxy $((trip / 2))
    url="http://127.0.0.1:$proxy_port"
    mine="" theirs="" others=""
    for round in $(seq 1 "$rounds"); do
        first=$((round * count))
        mine+=" $(ours "$bench" "$url" "tavelor-$trip-$round" "$first")"
        theirs+=" $(floor "$url" "curl-$trip-$round" "$first")"
        if [ -n "$other" ]; then
            others+=" $(ours "$other" "$url" "other-$trip-$round" "$first")"
        fi
    done
    python3 - "$trip" "$count" "${replacing:+Replace}" "$(echo $mine | median)" "$(echo $theirs | median)" "$(echo ${others:-0} | median)" \
        "$mine" "$theirs" "$others" <<'PY'
import sys
trip, count, write = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3] or "Save"
ours, plain, other = (float(v) / count for v in sys.argv[4:7])
line = (f"{trip} ms round trip: {ours:.2f} ms per appointment (Find + {write}) against {plain:.2f} ms per curl PUT "
        f"with 8 in flight: {ours / plain:.2f}x")
if other:
    line += f"; the other build {other:.2f} ms ({other / plain:.2f}x)"
print(line)
print(f"  passes (ms): ours{sys.argv[7]}; curl{sys.argv[8]}" + (f"; other{sys.argv[9]}" if other else ""))
PY
done
