#!/bin/sh
# Builds the Debian package as `make package` does, then checks it as a distribution would: its
# dependencies, its files, lintian, and the program run from a scratch root it is unpacked into.
# Usage: check_package.sh SOURCE_DIR PACKAGE_BUILD_DIR VERSION
set -u
src=$1
pkgbuild=$2
version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# At most three compilers beside the tests that run at the same time.
make -C "$src" package INSTALL_BUILD="$pkgbuild" JOBS=3 >"$tmp/log" 2>&1 ||
    { tail -50 "$tmp/log"; echo "FAIL: make package"; exit 1; }
deb="$pkgbuild/tavucal_${version}_$(dpkg --print-architecture).deb"
[ -s "$deb" ] || { ls "$pkgbuild"; echo "FAIL: no $deb"; exit 1; }

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libqt6svg6 libc6 libstdc++6 qt6-translations-l10n \
    'fonts-noto-cjk | fonts-ipafont-gothic'; do
    echo "$depends" | grep -qF "$lib" || fail "Depends lacks $lib: $depends"
done
# Each package once, and nothing the program does not load.
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | grep -v '^$')
[ -z "$(echo "$names" | sort | uniq -d)" ] || fail "Depends names a package twice: $depends"
echo "$depends" | grep -q "qt6-qpa-plugins" && fail "Depends needlessly lists qt6-qpa-plugins"
# The copyright file names what the program links, and nothing it does not.
copyright="$src/resources/package/copyright"
grep -q "FreeType" "$copyright" || fail "the copyright file does not name FreeType"
grep -q "zlib" "$copyright" || fail "the copyright file does not name zlib"
grep -q "libpng" "$copyright" && fail "the copyright file names libpng, which is not linked"
dpkg-deb -f "$deb" Maintainer | grep -q '<.*@.*>' || fail "no maintainer address"

# Unpacked into a scratch root: the files are where Debian wants them, compressed where it
# wants that, and the binary is stripped.
root="$tmp/root"
dpkg-deb -x "$deb" "$root" || { echo "FAIL: dpkg-deb -x"; exit 1; }
for f in usr/bin/tavucal usr/share/doc/tavucal/copyright usr/share/doc/tavucal/changelog.gz \
    usr/share/man/man1/tavucal.1.gz usr/share/man/ja/man1/tavucal.1.gz \
    usr/share/metainfo/jp.tavu.tavucal.metainfo.xml usr/share/applications/tavucal.desktop; do
    [ -s "$root/$f" ] || fail "$f missing from the package"
done
dpkg-deb -c "$deb" | grep -q '/usr/local/' && fail "the package installs under /usr/local"
dpkg-deb -c "$deb" | grep -qE 'test_|bench_' && fail "the package carries tests or benchmarks"
for f in usr/bin/tavucal usr/libexec/tavucal/tavucal-designer.so usr/libexec/tavucal/tavucal-printer-paper; do
    if [ -s "$root/$f" ]; then
        readelf -S "$root/$f" | grep -qE '\.symtab|\.debug_' && fail "$f is not stripped"
    else
        fail "$f missing from the package"
    fi
done

# The program runs from there, without a display, and knows its version.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/tavucal" --version 2>&1)
[ "$(echo "$out" | head -n 1)" = "tavucal $version" ] || fail "tavucal --version said: $out"
# Both parts answer from there: the page export runs in the program itself (asking the print
# server through its helper), the iCalendar export in the designer it loads.
for out in page.pdf events.ics; do
    env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/tavucal" --export "$tmp/$out" --year 2027 \
        >"$tmp/run" 2>&1 && [ -s "$tmp/$out" ] || { cat "$tmp/run"; fail "tavucal --export $out"; }
done

# What the archive's checker says: no errors.
lintian --no-tag-display-limit "$deb" >"$tmp/lintian" 2>&1
grep '^E:' "$tmp/lintian" && fail "lintian reports errors"

# apt accepts it with what the system has.
apt-get install --simulate "$deb" >"$tmp/apt" 2>&1 || { cat "$tmp/apt"; fail "apt-get cannot install the package"; }
grep -q '^Inst tavucal' "$tmp/apt" || grep -q 'already the newest' "$tmp/apt" ||
    { cat "$tmp/apt"; fail "apt-get would not install tavucal"; }

[ "$failures" -eq 0 ] || exit 1
echo "package checks passed"
