#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh) and checks it the way Debian
# and a user meet it: lintian, desktop-file-validate and appstreamcli on what it
# ships; then installs it with apt, starts the installed /usr/bin/tavelor with a
# temporary HOME and XDG folders and compares its first window with the build
# tree's program; then purges it and checks that nothing of it is left.
# The machine ends as it began: the install is refused while any tavelor
# package is known to dpkg or when apt would bring in other packages, and the
# package is purged on every way out. Needs a built tree (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
step=""
fail() {
    echo "FAILED: $step: $*" >&2
    exit 1
}
trap 'echo "FAILED: $step" >&2' ERR

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o DPkg::Lock::Timeout=600 "$@"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tavelor-package.XXXXXX")
installed=0
program_pid=""
cleanup() {
    status=$?
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    if [ "$installed" -eq 1 ]; then
        echo "==> Purging tavelor after a failure" >&2
        apt_get purge tavelor >/dev/null || echo "FAILED: purging tavelor; remove it by hand" >&2
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

step="the build tree's program (scripts/build.sh first)"
[ -x build/bin/tavelor ] || fail "build/bin/tavelor is missing"

step="building the package (scripts/package.sh)"
scripts/package.sh
arch=$(dpkg --print-architecture)
version=$(dpkg-parsechangelog -S Version)
deb="$root/build-deb/tavelor_${version}_$arch.deb"
changes="$root/build-deb/tavelor_${version}_$arch.changes"

step="lintian"
echo "==> lintian"
lintian --fail-on error,warning --display-info "$changes"

step="the package's contents"
echo "==> Contents"
contents="$work/contents"
dpkg-deb -x "$deb" "$contents"
for file in usr/bin/tavelor \
    usr/share/tavelor/dates.hdx usr/share/tavelor/registry.reg \
    usr/share/tavelor/dates-LICENSE.txt usr/share/tavelor/Tavelor.conf \
    etc/xdg/Tavelor/Tavelor.conf \
    usr/share/applications/tavelor.desktop \
    usr/share/metainfo/org.tavelor.Tavelor.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/tavelor.svg \
    usr/share/man/man1/tavelor.1.gz \
    usr/share/doc/tavelor/copyright; do
    [ -f "$contents/$file" ] || fail "/$file is missing"
done
# The holiday database in each language the build made, beside dates.hdx.
for language in de es fr; do
    [ -f "build/share/tavelor/dates.$language.hdx" ] || fail "the build made no dates.$language.hdx"
done
for database in build/share/tavelor/dates.*.hdx; do
    [ -f "$contents/usr/share/tavelor/${database##*/}" ] || fail "/usr/share/tavelor/${database##*/} is missing"
done
for size in 16 22 24 32 48 64 128 256; do
    icon="$contents/usr/share/icons/hicolor/${size}x$size/apps/tavelor.png"
    [ -f "$icon" ] || fail "the ${size}x$size icon is missing"
    file "$icon" | grep -q "$size x $size" || fail "the ${size}x$size icon has another size"
done
# The calendar backends: a module the program loads from beside its own folder
# when the update run connects.
module=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tavelor/tavelor-calendar.so
[ -f "$contents/$module" ] || fail "/$module is missing"
grep -qaF "../${module#usr/}" "$contents/usr/bin/tavelor" || fail "/usr/bin/tavelor does not look for /$module"
# The table loader: a program of its own the program starts from the same folder.
loader=usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/tavelor/tavelor-table-loader
[ -x "$contents/$loader" ] || fail "/$loader is missing"
grep -qaF "../${loader#usr/}" "$contents/usr/bin/tavelor" || fail "/usr/bin/tavelor does not look for /$loader"
[ ! -e "$contents/usr/bin/tavelor-hdxbuild" ] || fail "the database builder is shipped"
dpkg-deb -I "$deb" conffiles | grep -qx /etc/xdg/Tavelor/Tavelor.conf ||
    fail "/etc/xdg/Tavelor/Tavelor.conf is not a conffile"
grep -qx 'DatabasePath=/usr/share/tavelor/dates.hdx' "$contents/etc/xdg/Tavelor/Tavelor.conf" ||
    fail "the system configuration does not name the installed database"
# The holiday data's licence in the copyright file is part 3 of holidays/LICENSE,
# up to part 4 (with its tabs as spaces, which the copyright format wants).
python3 - holidays/LICENSE "$contents/usr/share/doc/tavelor/copyright" <<'EOF_PY' ||
import sys
licence = open(sys.argv[1], encoding="utf-8").read().split("\n")
heading = next(n for n, line in enumerate(licence) if line.startswith("3. Creative Commons"))
start = heading + 1  # the heading's underline
end = next((n for n, line in enumerate(licence) if n > start and line[:2] == "4."), len(licence))
copyright = open(sys.argv[2], encoding="utf-8").read().split("\n\n")
paragraph = next(p for p in copyright if p.startswith("License: CC-BY-SA-4.0\n"))
shipped = [line[1:] if line != " ." else "" for line in paragraph.split("\n")[1:]]
expected = [line.rstrip().replace("\t", " ") for line in licence[start + 1:end]]
sys.exit("\n".join(shipped).strip("\n") != "\n".join(expected).strip("\n"))
EOF_PY
    fail "debian/copyright's CC-BY-SA-4.0 text differs from holidays/LICENSE"

step="desktop-file-validate"
echo "==> desktop-file-validate"
desktop-file-validate "$contents/usr/share/applications/tavelor.desktop"

step="appstreamcli validate"
echo "==> appstreamcli validate"
appstreamcli validate --no-net "$contents/usr/share/metainfo/org.tavelor.Tavelor.metainfo.xml"

# first_window <program> <folder> [VAR=value ...]: starts the program with
# temporary HOME and XDG folders under <folder> on Qt's minimal platform, which
# writes each painted window into <folder>/shots/output*.png, waits until the
# window stays unchanged, checks that the program is still running and wrote
# no message ("[modal] ..." from the test-only answering program, "Tavelor: ..."
# from the error report), stops it and sets window_picture to its last picture.
first_window() {
    local program=$1 dir=$2
    shift 2
    mkdir -p "$dir"/{home,config,data,cache,runtime,shots}
    chmod 700 "$dir/runtime"
    (cd "$dir/shots" && exec env -u XDG_DATA_DIRS -u XDG_CONFIG_DIRS -u DISPLAY -u WAYLAND_DISPLAY \
        HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" \
        XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/runtime" \
        QT_QPA_PLATFORM=minimal:enable_fonts QT_DEBUG_BACKINGSTORE=1 \
        "$@" "$program" >"$dir/stdout" 2>"$dir/stderr") &
    program_pid=$!
    local last="" count=0 steady=0 waited=0
    while [ "$steady" -lt 20 ]; do
        sleep 0.1
        waited=$((waited + 1))
        kill -0 "$program_pid" 2>/dev/null || { cat "$dir/stderr" >&2; fail "$program ended at start"; }
        [ "$waited" -lt 600 ] || fail "$program showed no window within 60 s"
        count=$(find "$dir/shots" -name 'output*.png' | wc -l)
        if [ "$count" -gt 0 ] && [ "$count" = "$last" ]; then
            steady=$((steady + 1))
        else
            steady=0
        fi
        last=$count
    done
    if grep -q -e '^\[modal\]' -e '^Tavelor: ' "$dir/stderr"; then
        cat "$dir/stderr" >&2
        fail "$program showed a message at start"
    fi
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
    window_picture=$(find "$dir/shots" -name 'output*.png' | sort | tail -n 1)
}

step="the build tree's first window"
echo "==> Starting build/bin/tavelor-answering"
# The build tree's program as the tests run it: the same windows, and every
# message box answered and written to standard error as "[modal] ...", so a
# message at start ends the check instead of standing in for the wizard. The
# installed program must then paint the same first window: a message box in its
# place would not.
[ -x build/bin/tavelor-answering ] || fail "build/bin/tavelor-answering is missing (build the tests)"
# Only the build tree's configuration: no system folder.
mkdir -p "$work/no-system-config"
first_window "$root/build/bin/tavelor-answering" "$work/build-tree" XDG_CONFIG_DIRS="$work/no-system-config"
reference=$window_picture

step="refusing to install over an existing tavelor"
state=$(dpkg-query -W -f='${db:Status-Abbrev}' tavelor 2>/dev/null || true)
case "$state" in
    "" | "un "*) ;;
    *) fail "a tavelor package is already known to dpkg ($state); remove it first (apt-get purge tavelor)" ;;
esac
step="refusing to install over files that are already there"
while IFS= read -r path; do
    [ ! -e "$path" ] || fail "$path is already there (from an earlier install?); remove it first"
done < <(cd "$contents" && find . ! -type d | sed 's|^\.||')
step="checking that installing brings in no other package"
extra=$(apt-get -s -q install "$deb" 2>&1 | awk '$1 == "Inst" && $2 != "tavelor" { print $2 }')
[ -z "$extra" ] || fail "installing would also install: $extra (scripts/install-deps.sh installs them)"
dpkg-query -W -f='${binary:Package} ${Version} ${db:Status-Abbrev}\n' | sort >"$work/packages-before"

step="apt-get install ./$(basename "$deb")"
echo "==> Installing $(basename "$deb")"
installed=1
(cd "$(dirname "$deb")" && apt_get install "./$(basename "$deb")") >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; false; }
dpkg-query -L tavelor >"$work/package-files"

step="loading the installed calendar module"
python3 -c 'import ctypes, sys; ctypes.CDLL(sys.argv[1]).tavelor_create_calendar_store' "/$module" ||
    fail "/$module cannot be loaded"

step="the menu entry"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/tavelor.desktop)
[ "$(command -v "$exec_line")" = /usr/bin/tavelor ] || fail "the menu entry starts '$exec_line', not /usr/bin/tavelor"
icon=$(sed -n 's/^Icon=//p' /usr/share/applications/tavelor.desktop)
[ -f "/usr/share/icons/hicolor/48x48/apps/$icon.png" ] || fail "the menu entry's icon '$icon' is not installed"

step="starting /usr/bin/tavelor"
echo "==> Starting /usr/bin/tavelor"
first_window /usr/bin/tavelor "$work/installed"
shown=$window_picture
if ! cmp -s "$reference" "$shown"; then
    cp "$reference" build-deb/first-window-build-tree.png
    cp "$shown" build-deb/first-window-installed.png
    fail "/usr/bin/tavelor's first window differs from the build tree's wizard (build-deb/first-window-*.png)"
fi
echo "    step 1 shown, as by the build tree's program"

step="apt-get purge tavelor"
echo "==> Purging tavelor"
apt_get purge tavelor >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; false; }
installed=0

step="checking that nothing of the package is left"
[ -z "$(dpkg-query -W -f='${db:Status-Abbrev}' tavelor 2>/dev/null | grep -v '^un')" ] ||
    fail "dpkg still knows tavelor"
while IFS= read -r path; do
    [ -d "$path" ] && [ ! -L "$path" ] && continue
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left"
done <"$work/package-files"
for dir in /usr/share/tavelor /etc/xdg/Tavelor /usr/share/doc/tavelor; do
    [ ! -e "$dir" ] || fail "$dir is left"
done
dpkg-query -W -f='${binary:Package} ${Version} ${db:Status-Abbrev}\n' | sort >"$work/packages-after"
diff "$work/packages-before" "$work/packages-after" >&2 || fail "the installed packages changed"
echo "==> Package checks passed"
