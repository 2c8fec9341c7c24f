#!/usr/bin/env bash
# Fuzzes the parsers for longer than the test command does, with all of libFuzzer's guidance.
#   scripts/fuzz.sh [SECONDS [TARGET...]]   SECONDS for each target (300), every target by default
# Inputs found are kept across runs in build/fuzz/found/TARGET; the committed corpus in
# tests/fuzz/corpus is only read. An input that breaks a target is written there as crash-*,
# leak-* or timeout-*: once fixed, copy it into tests/fuzz/corpus/TARGET as a regression case.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for corpus in tests/fuzz/corpus/*/; do
        targets+=("$(basename "$corpus")")
    done
fi

cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWAVELARK_FUZZ=ON -DWAVELARK_BENCHMARKS=OFF > /dev/null
cmake --build build/fuzz

for target in "${targets[@]}"; do
    found=build/fuzz/found/$target
    mkdir -p "$found"
    echo "== $target, $seconds s"
    build/fuzz/tests/fuzz/fuzz_"$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$found/" "$found" "tests/fuzz/corpus/$target"
done
