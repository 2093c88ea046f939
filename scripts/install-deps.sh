#!/usr/bin/env bash
# Installs the Debian packages of scripts/debian-packages.txt that are missing,
# and the locales the tests run under. Safe to run again.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

mapfile -t wanted < <(sed -e 's/#.*//' scripts/debian-packages.txt | awk 'NF { print $1 }')
missing=()
for package in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "==> Installing Debian packages: ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The tests read and write dates under several locales.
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
