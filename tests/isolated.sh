#!/bin/sh
# Runs one test program in a folder of its own: HOME, the XDG folders and the
# temporary folder point into it, so no test sees the user's configuration or
# another test's files. The folder is removed afterwards.
dir=$(mktemp -d "${TMPDIR:-/tmp}/tavelor-test.XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT INT TERM
export HOME="$dir/home"
export XDG_CONFIG_HOME="$dir/config"
export XDG_CONFIG_DIRS="$dir/etc-xdg"
export XDG_DATA_HOME="$dir/data"
export XDG_CACHE_HOME="$dir/cache"
export XDG_RUNTIME_DIR="$dir/runtime"
export TMPDIR="$dir/tmp"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
# No test reaches the machine's session bus (nor the desktop's calendars): the
# bus address is removed and the runtime folder, where GLib and libdbus also
# look for a bus, is the test's own. Nothing can start one either (Debian's GLib
# autolaunches only with a display and dbus-launch, which is not installed).
# Tests of the desktop's calendar service start private buses of their own.
unset DBUS_SESSION_BUS_ADDRESS DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$@"
