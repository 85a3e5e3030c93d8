#!/bin/sh
# Runs the translation update (lupdate, with the build's sources and options) on a copy of the
# .ts file and fails when it would change anything there (an entry added, dropped or changed),
# or when an entry has no English.
# Usage: check_translations.sh CMAKE GENERATE_SCRIPT PROJECT_CMAKE LUPDATE TS_FILE OPTIONS...
set -u
cmake_bin=$1 generate=$2 project=$3 lupdate=$4 ts=$5
shift 5
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp "$ts" "$tmp/copy.ts"
"$cmake_bin" -DIN_FILE="$project" -DOUT_FILE="$tmp/project.json" -P "$generate" ||
    { echo "FAIL: no lupdate project"; exit 1; }
# The same project, writing to the copy.
sed "s|\"$ts\"|\"$tmp/copy.ts\"|" "$tmp/project.json" >"$tmp/copy.json"
grep -q "$tmp/copy.ts" "$tmp/copy.json" || { echo "FAIL: the project does not name $ts"; exit 1; }
"$lupdate" -project "$tmp/copy.json" "$@" >"$tmp/log" 2>&1 || { cat "$tmp/log"; exit 1; }
failures=0
if ! cmp -s "$ts" "$tmp/copy.ts"; then
    echo "FAIL: an update of the translations would change $ts"
    echo "(run: cmake --build <build> --target update_translations, and write the English)"
    diff -u "$ts" "$tmp/copy.ts" | head -60
    failures=1
fi
# Entries without English: unfinished, or an empty translation.
missing=$(grep -n -E 'type="unfinished"|<translation>(</translation>)?$|<translation/>' "$tmp/copy.ts")
if [ -n "$missing" ]; then
    echo "FAIL: entries without English:"
    echo "$missing"
    failures=1
fi
exit $failures
