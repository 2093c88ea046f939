#!/bin/sh
# The committed pictures are what their SVG sources make: every PNG file in
# resources/pictures (the logo of each language too) is rendered anew and
# compared byte for byte, so a changed SVG or tagline without new pictures fails.
#   pictures-rendered.sh <source dir>
set -eu
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$source"/resources/render-pictures.sh "$work"
status=0
cd "$source/resources/pictures"
for png in $(find . -name '*.png' | sort); do
    if [ ! -f "$work/$png" ]; then
        echo "$png is not made by render-pictures.sh" >&2
        status=1
    elif ! cmp -s "$png" "$work/$png"; then
        echo "$png differs from what render-pictures.sh makes of its SVG; run it and commit the pictures" >&2
        status=1
    fi
done
cd "$work"
for png in $(find . -name '*.png' | sort); do
    [ -f "$source/resources/pictures/$png" ] || { echo "$png is rendered but not committed" >&2; status=1; }
done
exit $status
