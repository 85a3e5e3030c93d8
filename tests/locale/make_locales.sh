#!/bin/sh
# Builds the locales the locale tests run under into a folder of their own (used through
# LOCPATH), from the sources of Debian's locales package: nothing of the system is changed, and
# no locale has to be generated on the machine beforehand. Usage: make_locales.sh DIR NAME...
set -eu
dir=$1
shift
mkdir -p "$dir"
for name in "$@"; do
    [ -d "$dir/$name.UTF-8" ] && continue
    # A path (with a slash) makes localedef write there and never into the system's archive.
    localedef -i "$name" -f UTF-8 "$dir/$name.UTF-8.tmp"
    mv "$dir/$name.UTF-8.tmp" "$dir/$name.UTF-8"
done
