#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one
# for a while over its seed corpus, with inputs up to 1 MB (long lines and
# long format strings are the inputs that once crashed the readers).
#   usage: scripts/fuzz.sh [seconds per target, default 30] [target names...]
# New interesting inputs go to build-fuzz/corpus/<name>/, never into the
# repository; a crash leaves its input in build-fuzz/findings/<name>/ and
# fails the script. Undefined behaviour is a crash in this build (CI checks it
# on the target deliberate_ub, which no run of all targets takes). The
# targets' standard output is closed (the EOP check writes two lines for every
# bad title line). Without clang it says so and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
shift || true
if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz.sh: clang++ is not installed; the corpora are replayed by the test suite only"
    exit 0
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for dir in fuzz/*/; do
        name=$(basename "$dir")
        [ -f "fuzz/$name/${name}_fuzz.cpp" ] && targets+=("$name")
    done
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEL_FUZZ=ON \
    -DORVEL_BUILD_APP=OFF -DORVEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"
status=0
for name in "${targets[@]}"; do
    work="build-fuzz/corpus/$name"
    findings="build-fuzz/findings/$name"
    mkdir -p "$work" "$findings"
    echo "== fuzz_$name for ${seconds} s"
    if ! build-fuzz/fuzz/fuzz_"$name" -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=2048 -close_fd_mask=1 \
        -timeout=25 -print_final_stats=1 -artifact_prefix="$findings/" "$work" "fuzz/$name/corpus" \
        2>"build-fuzz/fuzz_$name.log"; then
        echo "fuzz_$name FAILED; see build-fuzz/fuzz_$name.log and $findings/"
        tail -n 40 "build-fuzz/fuzz_$name.log"
        status=1
    fi
    grep -E "^stat::number_of_executed_units|^stat::average_exec_per_sec|^#[0-9]+.*DONE" \
        "build-fuzz/fuzz_$name.log" || true
done
exit "$status"
