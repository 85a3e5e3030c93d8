#!/bin/sh
# The batch export against single exports: a list of ROWS rows (default 1000, one of them with a
# year the calendar cannot show) exported as one-page PDFs by one process, timed per page against
# whole-process single exports of the same page, with the batch's peak memory for the list and
# for a tenth of it (it should not grow with the rows).
#   bench/batch_export.sh [build/src/cli/tavucal] [ROWS]
set -eu
tavucal=${1:-build/src/cli/tavucal}
rows=${2:-1000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

make_list() { # rows file
    {
        echo "name.1,name.2,name.3,year"
        i=1
        while [ "$i" -le "$1" ]; do
            year=2027
            [ "$i" -eq 500 ] && year=1800
            echo "株式会社たぶ 第${i}支店,東京都千代田区丸の内 ${i}-1,03-1234-$(printf %04d "$i"),$year"
            i=$((i + 1))
        done
    } >"$2"
}

now() { date +%s.%N; }

run_batch() { # rows
    make_list "$1" "$work/list$1.csv"
    rm -rf "$work/out" && mkdir "$work/out"
    start=$(now)
    /usr/bin/time -f '%M' -o "$work/rss" "$tavucal" --batch "$work/list$1.csv" \
        --export "$work/out/{name.3}.pdf" 2>/dev/null || true
    end=$(now)
    echo "$(echo "$end - $start" | bc) $(tail -n 1 "$work/rss")"
}

set -- $(run_batch "$rows")
batch_s=$1 batch_kb=$2
set -- $(run_batch $((rows / 10)))
small_kb=$2
written=$(ls "$work/out" | wc -l)

singles=20
start=$(now)
i=1
while [ "$i" -le "$singles" ]; do
    "$tavucal" --export "$work/single.pdf" --year 2027 --set "name.1=株式会社たぶ 第${i}支店" \
        --set "name.2=東京都千代田区丸の内 ${i}-1" --set "name.3=03-1234-$i" 2>/dev/null
    i=$((i + 1))
done
end=$(now)
single_s=$(echo "($end - $start) / $singles" | bc -l)
per_page=$(echo "$batch_s / ($rows - 1)" | bc -l)
printf 'batch: %d rows in %.2f s, %.2f ms a page; peak %d MB (%d rows: %d MB)\n' \
    "$rows" "$batch_s" "$(echo "$per_page * 1000" | bc -l)" $((batch_kb / 1024)) \
    $((rows / 10)) $((small_kb / 1024))
printf 'single whole-process export: %.2f ms; batch page / single = %.3f\n' \
    "$(echo "$single_s * 1000" | bc -l)" "$(echo "$per_page / $single_s" | bc -l)"
