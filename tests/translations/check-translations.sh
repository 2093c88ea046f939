#!/usr/bin/env bash
# Every translation is complete: lupdate, run over the program's sources into a
# copy of each .ts file, finds no text the file lacks, and lrelease reports no
# unfinished translation.
#   check-translations.sh <lupdate> <lrelease> <source dir>
set -euo pipefail
lupdate=$1 lrelease=$2 source=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for ts in "$source"/translations/tavelor_*.ts; do
    copy="$work/$(basename "$ts")"
    cp "$ts" "$copy"
    # English keeps the texts as written; its file holds their plural forms only.
    only=()
    [[ $(basename "$ts") == tavelor_en.ts ]] && only=(-pluralonly)
    found=$("$lupdate" -locations none -no-obsolete "${only[@]}" "$source"/app "$source"/ui "$source"/update \
        "$source"/platform -ts "$copy" 2>&1)
    # (For English lupdate counts every text new before it strips those
    # without plural forms; a new one of those shows in the comparison below.)
    if [[ ${#only[@]} -eq 0 ]] && ! grep -Eq 'Found [0-9]+ source text\(s\) \(0 new' <<<"$found"; then
        echo "$(basename "$ts") lacks texts of the program:" >&2
        echo "$found" >&2
        status=1
    fi
    released=$("$lrelease" "$copy" -qm "$work/out.qm" 2>&1)
    if ! grep -Eq '\(([0-9]+) finished and 0 unfinished\)' <<<"$released" || grep -qi 'ignored' <<<"$released"; then
        echo "$(basename "$ts") has unfinished translations:" >&2
        echo "$released" >&2
        status=1
    fi
    # lupdate keeps a text that was removed from the code as obsolete unless
    # told not to; the copy must then equal the file as committed.
    if ! cmp -s "$ts" "$copy"; then
        echo "$(basename "$ts") is not what lupdate makes of the sources; run the update_translations target:" >&2
        diff "$ts" "$copy" >&2 || true
        status=1
    fi
done
exit $status
