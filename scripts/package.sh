#!/usr/bin/env bash
# Builds the Debian package of Tavelor with Debian's own tools (dpkg-buildpackage
# and debian/) from a fresh copy of the source tree: the files git tracks, as
# they are in the working tree; untracked files (a build folder, notes, a
# stray database) stay out. Writes the source package and tavelor_<version>_<arch>.deb
# into build-deb/ and prints the path of the .deb.
set -euo pipefail
cd "$(dirname "$0")/.."
step=""
trap 'echo "FAILED: $step" >&2' ERR

step="installing dependencies (scripts/install-deps.sh)"
scripts/install-deps.sh scripts/debian-packages.txt scripts/debian-packages-test.txt

out=build-deb
name=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
tree="$out/$name-$upstream"

step="copying the source tree into $tree"
echo "==> Packaging $name $version"
rm -rf "$out"
mkdir -p "$tree"
git ls-files -z --cached |
    while IFS= read -r -d '' file; do
        [ -e "$file" ] && printf '%s\0' "$file"
    done |
    tar --null --files-from=- -cf - | tar -xf - -C "$tree"

step="making the upstream tarball"
tar -C "$out" --exclude="$name-$upstream/debian" --sort=name --owner=0 --group=0 \
    -cJf "$out/${name}_$upstream.orig.tar.xz" "$name-$upstream"

step="building the package (dpkg-buildpackage, log in $out/build.log)"
start=$(date +%s)
if ! (cd "$tree" && dpkg-buildpackage -us -uc -jauto) >"$out/build.log" 2>&1; then
    tail -n 40 "$out/build.log" >&2
    false
fi
deb="$out/${name}_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ]
echo "==> Built $deb in $(($(date +%s) - start)) s"
