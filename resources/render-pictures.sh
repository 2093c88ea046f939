#!/bin/sh
# Renders the pictures in pictures/*.svg to the PNG files the program and the
# desktop use. Run it after changing an SVG and commit the PNG files with it
# (needs rsvg-convert, Debian package librsvg2-bin). Given a folder, it writes
# the files there instead (the test pictures_rendered compares them).
#   render-pictures.sh [<folder>]
set -eu
out=$(realpath "${1:-$(dirname "$0")/pictures}")
cd "$(dirname "$0")/pictures"

render() {  # render <svg> <width> <height> <png>
    rsvg-convert --width "$2" --height "$3" --output "$out/$4" "$1"
}

# The windows' pictures at their size on screen, and twice that for screens
# scaled by more than 1 (name@2x.png).
render sidebar.svg 123 315 sidebar.png
render sidebar.svg 246 630 sidebar@2x.png
render logo.svg 294 65 logo.png
render logo.svg 588 130 logo@2x.png
# The logo with its tagline in each language the program speaks, as
# pictures/<language>/logo.png, which that language's translation names.
render_logo() {  # render_logo <language> <tagline>
    grep -q '>public holidays for your calendar<' logo.svg
    mkdir -p "$out/$1"
    for scale in 1 2; do
        case $scale in 1) png=logo.png ;; 2) png=logo@2x.png ;; esac
        sed "s|>public holidays for your calendar<|>$2<|" logo.svg |
            rsvg-convert --width $((294 * scale)) --height $((65 * scale)) --output "$out/$1/$png"
    done
}
render_logo de "Feiertage für Ihren Kalender"
render_logo es "días festivos para su calendario"
render_logo fr "jours fériés pour votre calendrier"
render question.svg 32 32 question.png
render question.svg 64 64 question@2x.png
# The application icon in the sizes of the desktop's hicolor icon theme.
for size in 16 22 24 32 48 64 128 256; do
    render icon.svg "$size" "$size" "icon-$size.png"
done
