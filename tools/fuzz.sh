#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for the given number of seconds.
set -e
secs="${1:-60}"
# The libraries get coverage instrumentation too, or the fuzzer would see only its own file.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DTAVU_QT=OFF -DTAVU_TESTS=OFF -DTAVU_BENCH=OFF \
    -DTAVU_FUZZ=ON -DTAVU_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
    >/dev/null
cmake --build build-fuzz -j "${JOBS:-$(nproc)}"
for f in build-fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds="fuzz/corpus/$name"
    [ -d "$seeds" ] || seeds=""
    echo "Fuzzing $name for $secs s"
    "$f" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 "$corpus" $seeds
done
