#!/usr/bin/env bash
# Time per appointment written into a local Radicale server by the CalDAV
# calendar (a Find before each Save, as the update run does), beside its floor:
# plain PUT requests of the same number of events from one curl process over
# one connection. Both write first into empty calendars, then into calendars
# that already hold <existing> events of the same year. The appointments go in
# <rounds> alternating rounds (one pass of the calendar, then one curl
# process), so that a change in the machine's load meets both sides. Also
# counts the calendar-queries (REPORT) the server received per pass.
# Usage: run.sh [count] [existing] [rounds]
set -euo pipefail
count=${1:-300}
existing=${2:-2000}
rounds=${3:-3}
per=$((count / rounds))
root=$(cd "$(dirname "$0")/../.." && pwd)
bench="${TAVELOR_BUILD:-$root/build}/bench/bin/caldav_bench"
[ -x "$bench" ] || { echo "build first: scripts/build.sh" >&2; exit 1; }
work=$(mktemp -d)
trap 'kill $server 2>/dev/null || true; rm -rf "$work"' EXIT
. "$root/bench/caldav/radicale-setup.sh" info
radicale --config "$work/config" 2> "$work/server.log" & server=$!
for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done
base="http://127.0.0.1:$port/bench"
storage="$work/collections/collection-root/bench"

# A fresh calendar holding <n> events of 2027; the events go straight into the
# server's storage, and a first query builds the server's cache of them.
calendar() {
    local name=$1 n=$2
    curl -s --netrc -X MKCALENDAR "$base/$name/" -o /dev/null
    if [ "$n" -gt 0 ]; then
        [ -d "$work/fill" ] || "$bench" events "$work/fill" "$n" 100000
        cp "$work"/fill/*.ics "$storage/$name/"
        curl -s --netrc -X REPORT -H 'Depth: 1' -H 'Content-Type: application/xml' "$base/$name/" -o /dev/null \
            --data '<c:calendar-query xmlns:c="urn:ietf:params:xml:ns:caldav"><c:filter><c:comp-filter name="VCALENDAR"/></c:filter></c:calendar-query>'
    fi
}

# Prints the milliseconds of one pass of the calendar writing appointments
# <first>..<first+per-1> into <calendar>.
pass() {
    "$bench" run "$base/$1/" "$per" "$2" | tee -a "$work/passes.log" | sed -n 's/.* in \([0-9.]*\) ms:.*/\1/p'
}

# Prints the milliseconds one curl process takes to PUT <per> new events into <calendar>.
floor() {
    rm -rf "$work/events"
    "$bench" events "$work/events" "$per" "$2"
    local config="$work/curl.conf" start end
    : > "$config"
    for f in "$work"/events/*.ics; do
        printf 'url = "%s/%s/%s"\nupload-file = "%s"\n' "$base" "$1" "$(basename "$f")" "$f" >> "$config"
    done
    start=$(date +%s%N)
    curl -s --netrc -H 'Content-Type: text/calendar; charset=utf-8' -H 'If-None-Match: *' -H 'Expect:' -K "$config" -o /dev/null
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}

scenario() {
    local label=$1 n=$2 ours=0 plain=0 before after
    calendar "tavelor-$n" "$n"
    calendar "curl-$n" "$n"
    before=$(grep -c 'REPORT request' "$work/server.log" || true)
    for round in $(seq 0 $((rounds - 1))); do
        ours=$((ours + $(pass "tavelor-$n" $((round * per)))))
        plain=$((plain + $(floor "curl-$n" $((round * per)))))
    done
    after=$(grep -c 'REPORT request' "$work/server.log" || true)
    python3 -c "
ours, plain, count, passes = $ours / $((per * rounds)), $plain / $((per * rounds)), $((per * rounds)), $rounds
print(f'$label: {ours:.2f} ms per appointment (Find + Save, {count} in {passes} passes) against '
      f'{plain:.2f} ms per plain curl PUT: {ours / plain:.2f}x; calendar-queries per pass: {($after - $before) / passes:g}')"
}

scenario "empty calendar" 0
scenario "calendar of $existing events" "$existing"
grep -o 'peak memory [0-9]* KiB' "$work/passes.log" | sort -t' ' -k3 -n | tail -1 | sed 's/^/largest /'
