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
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CONFIG_DIRS" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$@"
