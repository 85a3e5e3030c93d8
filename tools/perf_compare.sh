#!/bin/sh
# Paired end-to-end timings of the display-free commands against the free pcal | ps2pdf pipeline
# (and, with a second build, against that build), with hyperfine; peak memory with GNU time.
#
#   tools/perf_compare.sh [BUILD] [BASELINE_BUILD]
#
# BUILD defaults to build/. The figures that matter are ratios of medians of paired runs; on a
# loaded machine repeat and compare medians. Needs hyperfine, pcal, ghostscript, cupsd (Debian
# packages hyperfine pcal ghostscript cups-daemon cups-client, all in tools/setup.sh).
set -eu
build=${1:-build}
base=${2:-}
exe="$build/src/cli/tavucal"
[ -x "$exe" ] || { echo "no $exe: build first (make build)" >&2; exit 1; }
work=$(mktemp -d /tmp/tavu-perf-XXXXXX)
cupsd_pid=""
cleanup() {
    [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

year=2027
pipeline="pcal -w -P a4 $year | ps2pdf - $work/pcal.pdf"
runs=${RUNS:-20}
export QT_QPA_PLATFORM=offscreen

compare() { # title, command A, [command B...]
    title=$1
    shift
    echo "== $title"
    hyperfine -N -w 3 -r "$runs" --style basic "$@" 2>&1 | grep -E "Time|±|faster|slower" || true
}

# A private print server with one default queue, so that "with a CUPS default printer" does not
# depend on the machine (and never touches the system's own server).
start_cupsd() {
    mkdir -p "$work/cups/spool" "$work/cups/cache" "$work/cups/state" "$work/cups/log"
    cat > "$work/cups/cupsd.conf" <<CONF
Listen $work/cups/cups.sock
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
    cat > "$work/cups/cups-files.conf" <<CONF
ServerRoot $work/cups
RequestRoot $work/cups/spool
TempDir $work/cups/spool
CacheDir $work/cups/cache
StateDir $work/cups/state
ErrorLog $work/cups/log/error_log
AccessLog $work/cups/log/access_log
PageLog $work/cups/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
FileDevice Yes
CONF
    cupsd -f -c "$work/cups/cupsd.conf" -s "$work/cups/cups-files.conf" &
    cupsd_pid=$!
    for _ in $(seq 100); do [ -S "$work/cups/cups.sock" ] && break; sleep 0.1; done
    CUPS_SERVER="$work/cups/cups.sock" lpadmin -p perf -E -v file:///dev/null \
        -m drv:///sample.drv/generic.ppd 2>/dev/null
}

pdf_vs_pipeline() {
    set -- "$exe --export $work/a.pdf --year $year" "sh -c '$pipeline'"
    [ -n "$base" ] && set -- "$@" "$base/src/cli/tavucal --export $work/b.pdf --year $year"
    compare "$1" "$@"
}

pdf_vs_pipeline
start_cupsd
(
    export CUPS_SERVER="$work/cups/cups.sock" LPDEST=perf
    echo "(with the default printer 'perf' of a private cupsd)"
    pdf_vs_pipeline
)
kill "$cupsd_pid" 2>/dev/null || true
cupsd_pid=""

set -- "$exe --export $work/a.png --year $year --dpi 300" "sh -c '$pipeline'"
[ -n "$base" ] && set -- "$@" "$base/src/cli/tavucal --export $work/b.png --year $year --dpi 300"
compare "PNG at 300 dpi" "$@"

echo "== peak memory of PNG export (kB)"
for dpi in 300 600 1200; do
    printf '%5s dpi: ' "$dpi"
    /usr/bin/time -f '%M' "$exe" --export "$work/m.png" --year "$year" --dpi "$dpi" 2>&1 >/dev/null | tail -1
    if [ -n "$base" ]; then
        printf '   baseline: '
        /usr/bin/time -f '%M' "$base/src/cli/tavucal" --export "$work/m.png" --year "$year" \
            --dpi "$dpi" 2>&1 >/dev/null | tail -1
    fi
done

"$exe" --export "$work/page.svg" --year "$year" >/dev/null
echo "== SVG of the default page: $(wc -c < "$work/page.svg") bytes"

if [ -x "$build/bench/bench_dump" ]; then
    "$build/bench/bench_dump" --write "$work/large.cln"
    set -- "sh -c 'exec $exe --dump $work/large.cln >/dev/null'"
    [ -n "$base" ] && set -- "$@" "sh -c 'exec $base/src/cli/tavucal --dump $work/large.cln >/dev/null'"
    compare "--dump of a $(wc -c < "$work/large.cln")-byte calendar" "$@"
fi
