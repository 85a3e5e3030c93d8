#!/bin/sh
# The batch export against single exports, in its two forms: a list of ROWS rows (default 1000,
# one of them with a year the calendar cannot show) exported by one process as one-page PDFs
# ('out/{name.3}.pdf') and as one PDF of every row's pages ('all.pdf'), each timed per page
# against whole-process single exports of the same page, with the batch's peak memory for 100,
# ROWS and 2 x ROWS rows (it should not grow with the rows).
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
            [ "$i" -eq 50 ] && year=1800
            echo "株式会社たぶ 第${i}支店,東京都千代田区丸の内 ${i}-1,03-1234-$(printf %04d "$i"),$year"
            i=$((i + 1))
        done
    } >"$2"
}

now() { date +%s.%N; }

# Prints the seconds and the peak kB of one batch of `rows` rows into `out`.
run_batch() { # rows out
    [ -f "$work/list$1.csv" ] || make_list "$1" "$work/list$1.csv"
    rm -rf "$work/out" "$work/all.pdf" && mkdir "$work/out"
    start=$(now)
    /usr/bin/time -f '%M' -o "$work/rss" "$tavucal" --batch "$work/list$1.csv" --paper A4 \
        --export "$2" 2>/dev/null || true
    end=$(now)
    echo "$(echo "$end - $start" | bc) $(tail -n 1 "$work/rss")"
}

singles=20
start=$(now)
i=1
while [ "$i" -le "$singles" ]; do
    "$tavucal" --export "$work/single.pdf" --paper A4 --year 2027 \
        --set "name.1=株式会社たぶ 第${i}支店" --set "name.2=東京都千代田区丸の内 ${i}-1" \
        --set "name.3=03-1234-$i" 2>/dev/null
    i=$((i + 1))
done
end=$(now)
single_s=$(echo "($end - $start) / $singles" | bc -l)
printf 'single whole-process export: %.2f ms\n' "$(echo "$single_s * 1000" | bc -l)"

for form in files one; do
    if [ "$form" = files ]; then out="$work/out/{name.3}.pdf"; else out="$work/all.pdf"; fi
    set -- $(run_batch "$rows" "$out")
    batch_s=$1 batch_kb=$2
    if [ "$form" = files ]; then
        pages=$(ls "$work/out" | wc -l)
    else
        pages=$(pdfinfo "$work/all.pdf" | sed -n 's/^Pages: *//p')
    fi
    set -- $(run_batch 100 "$out")
    small_kb=$2
    set -- $(run_batch $((rows * 2)) "$out")
    large_kb=$2
    per_page=$(echo "$batch_s / $pages" | bc -l)
    printf '%s: %d rows, %d pages in %.2f s, %.2f ms a page = %.3f x single; ' \
        "$([ "$form" = files ] && echo 'one-page PDFs' || echo 'one PDF')" "$rows" "$pages" \
        "$batch_s" "$(echo "$per_page * 1000" | bc -l)" "$(echo "$per_page / $single_s" | bc -l)"
    printf 'peak %d MB (100 rows: %d MB, %d rows: %d MB)\n' $((batch_kb / 1024)) \
        $((small_kb / 1024)) $((rows * 2)) $((large_kb / 1024))
done
