#!/bin/sh
# Two clean release builds of the last commit, each from its own copy of the sources into its own
# folder, packed as `make package` packs them: the release build warns of nothing, and the
# programs, the designer module, the helper and the .deb are the same to the byte, every file of
# the package dated with the commit.
# Usage: check_reproducible.sh SOURCE_DIR SCRATCH_DIR VERSION
set -u
src=$1
scratch=$2
version=$3
rm -rf "$scratch"
mkdir -p "$scratch"
arch=$(dpkg --print-architecture)
epoch=$(git -C "$src" log -1 --format=%ct) || { echo "FAIL: $src is no git checkout"; exit 1; }
for build in first second; do
    mkdir -p "$scratch/$build/src"
    git -C "$src" archive HEAD | tar -x -C "$scratch/$build/src"
    # At most three compilers beside the tests that run at the same time.
    SOURCE_DATE_EPOCH=$epoch make -C "$scratch/$build/src" package INSTALL_BUILD="$scratch/$build/out" \
        JOBS=3 >"$scratch/$build.log" 2>&1 ||
        { tail -50 "$scratch/$build.log"; echo "FAIL: make package ($build)"; exit 1; }
done
failures=0
if grep -n "warning:" "$scratch/first.log"; then
    echo "FAIL: the release build warns"
    failures=$((failures + 1))
fi
for f in src/cli/tavucal src/libexec/tavucal/tavucal-designer.so \
    src/libexec/tavucal/tavucal-printer-paper "tavucal_${version}_${arch}.deb"; do
    if ! cmp "$scratch/first/out/$f" "$scratch/second/out/$f"; then
        echo "FAIL: $f differs between two builds"
        failures=$((failures + 1))
    fi
done
stamp=$(date -u -d "@$epoch" '+%Y-%m-%d %H:%M')
TZ=UTC dpkg-deb -c "$scratch/first/out/tavucal_${version}_${arch}.deb" >"$scratch/contents"
if grep -v " $stamp " "$scratch/contents"; then
    echo "FAIL: the files of the package above are not dated $stamp"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
rm -rf "$scratch"
echo "two builds are the same"
