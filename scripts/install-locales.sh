#!/usr/bin/env bash
# Generates the locales the tests read and write dates under, where missing.
# Safe to run again.
set -euo pipefail

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

locales=(en_US.UTF-8 en_GB.UTF-8 de_DE.UTF-8)
need_gen=0
for l in "${locales[@]}"; do
    short=$(echo "$l" | sed 's/UTF-8/utf8/')
    if ! locale -a 2>/dev/null | grep -qx "$short"; then
        need_gen=1
        as_root sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
        grep -q "^$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
    fi
done
if [ "$need_gen" -eq 1 ]; then
    echo "==> Generating locales: ${locales[*]}"
    as_root locale-gen
fi
