#!/bin/sh
# Installs the build twice into throw-away places and checks what a desktop needs finds its files:
# once staged (DESTDIR, as a package build does), once into a live prefix, where the install also
# refreshes the MIME database. Also what a distribution checks: the AppStream metainfo, the manual
# pages, the licence. Usage: check_install.sh CMAKE BUILD_DIR VERSION
set -u
cmake_bin=$1
build=$2
version=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Staged: everything lands under DESTDIR + prefix, and no cache is written there.
DESTDIR="$tmp/stage" "$cmake_bin" --install "$build" --prefix /opt/tavucal >"$tmp/log" 2>&1 ||
    { cat "$tmp/log"; echo "FAIL: staged install"; exit 1; }
root="$tmp/stage/opt/tavucal"
desktop="$root/share/applications/tavucal.desktop"
mime="$root/share/mime/packages/tavucal.xml"

[ -x "$root/bin/tavucal" ] || fail "bin/tavucal missing or not executable"
for f in share/applications/tavucal.desktop \
    share/mime/packages/tavucal.xml \
    share/icons/hicolor/scalable/apps/tavucal.svg \
    share/icons/hicolor/scalable/mimetypes/application-x-tavu-calendar.svg \
    share/doc/tavucal/manual.html \
    share/doc/tavucal/manual_en.html \
    share/doc/tavucal/copyright \
    share/doc/tavucal/changelog.gz \
    share/man/man1/tavucal.1.gz \
    share/man/ja/man1/tavucal.1.gz \
    share/metainfo/jp.tavu.tavucal.metainfo.xml; do
    [ -s "$root/$f" ] || fail "$f missing or empty"
done
[ -e "$root/share/mime/mime.cache" ] && fail "a staged install wrote the MIME cache"

# The designs of the template gallery are plain calendars: --export draws one from its folder.
for t in classic modern landscape monthly fiscal; do
    [ -s "$root/share/tavucal/templates/$t.cln" ] || fail "share/tavucal/templates/$t.cln missing"
done
if [ -x "$root/bin/tavucal" ]; then
    "$root/bin/tavucal" --export "$tmp/monthly.pdf" --year 2027 \
        "$root/share/tavucal/templates/monthly.cln" >"$tmp/log" 2>&1 ||
        { cat "$tmp/log"; fail "--export of the installed monthly template"; }
    head -c 4 "$tmp/monthly.pdf" 2>/dev/null | grep -q '%PDF' || fail "no PDF from the template"
    # The designer, which the program loads for everything but the page export and the listings,
    # is installed where the program looks for it.
    "$root/bin/tavucal" --export "$tmp/monthly.ics" --year 2027 \
        "$root/share/tavucal/templates/monthly.cln" >"$tmp/log" 2>&1 ||
        { cat "$tmp/log"; fail "--export of the installed template's events (the designer)"; }
fi

# The entries a launcher and a file manager act on.
while IFS= read -r line; do
    grep -qxF "$line" "$desktop" || fail "tavucal.desktop lacks: $line"
done <<KEYS
Type=Application
Name=tavu's Calendar
Exec=tavucal %f
Icon=tavucal
Categories=Office;Calendar;
MimeType=application/x-tavu-calendar;
StartupWMClass=tavucal
KEYS
for key in 'Name\[ja\]' Comment 'Comment\[ja\]'; do
    grep -q "^$key=." "$desktop" || fail "tavucal.desktop lacks a value for $key"
done

if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate"
fi
if command -v xmllint >/dev/null 2>&1; then
    xmllint --noout "$mime" || fail "xmllint on the MIME package"
fi

# Software centres list only what validates; the release is the program's one version.
metainfo="$root/share/metainfo/jp.tavu.tavucal.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$tmp/log" 2>&1 || { cat "$tmp/log"; fail "appstreamcli validate"; }
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"

# Both manual pages format without a warning from man or groff, at the usual width.
for page in share/man/man1/tavucal.1.gz share/man/ja/man1/tavucal.1.gz; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/$page" 2>"$tmp/warnings" >"$tmp/page" ||
        fail "man cannot format $page"
    [ -s "$tmp/warnings" ] && { cat "$tmp/warnings"; fail "$page formats with warnings"; }
    grep -q "tavucal $version" "$tmp/page" || fail "$page does not name version $version"
    for section in '--export' '--print' '--holidays' '--dump'; do
        grep -q -- "$section" "$tmp/page" || fail "$page does not describe $section"
    done
done

# The licence travels with the program.
grep -q '^License: Expat' "$root/share/doc/tavucal/copyright" || fail "copyright names no licence"
grep -q 'Permission is hereby granted' "$root/share/doc/tavucal/copyright" ||
    fail "copyright lacks the licence text"
gzip -t "$root/share/doc/tavucal/changelog.gz" || fail "changelog.gz is not gzip"

# Live prefix: the install runs update-mime-database, which must accept the package and record
# both the extension (old files have no header) and the header bytes "uvat".
if command -v update-mime-database >/dev/null 2>&1; then
    live="$tmp/live"
    "$cmake_bin" --install "$build" --prefix "$live" >"$tmp/log" 2>&1 ||
        { cat "$tmp/log"; fail "install into a live prefix"; }
    grep -q '^[0-9]*:application/x-tavu-calendar:\*\.cln$' "$live/share/mime/globs2" 2>/dev/null ||
        fail "the MIME database does not map *.cln"
    grep -q 'uvat' "$live/share/mime/magic" 2>/dev/null ||
        fail "the MIME database lacks the header bytes"
    grep -qxF 'application/x-tavu-calendar:x-office-calendar' "$live/share/mime/generic-icons" 2>/dev/null ||
        fail "the MIME database has no generic icon for the type"
    if command -v update-desktop-database >/dev/null 2>&1; then
        grep -qxF 'application/x-tavu-calendar=tavucal.desktop;' "$live/share/applications/mimeinfo.cache" ||
            fail "the desktop database does not open the type with tavucal"
    fi
fi

[ "$failures" -eq 0 ] || exit 1
echo "install checks passed"
