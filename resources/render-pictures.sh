#!/bin/sh
# Renders the pictures in pictures/*.svg to the PNG files the program and the
# desktop use. Run it after changing an SVG and commit the PNG files with it
# (needs rsvg-convert, Debian package librsvg2-bin).
set -eu
cd "$(dirname "$0")/pictures"

render() {  # render <svg> <width> <height> <png>
    rsvg-convert --width "$2" --height "$3" --output "$4" "$1"
}

# The windows' pictures at their size on screen, and twice that for screens
# scaled by more than 1 (name@2x.png).
render sidebar.svg 123 315 sidebar.png
render sidebar.svg 246 630 sidebar@2x.png
render logo.svg 294 65 logo.png
render logo.svg 588 130 logo@2x.png
render question.svg 32 32 question.png
render question.svg 64 64 question@2x.png
# The application icon in the sizes of the desktop's hicolor icon theme.
for size in 16 22 24 32 48 64 128 256; do
    render icon.svg "$size" "$size" "icon-$size.png"
done
