#!/usr/bin/env bash
# Fuzzes the RTF reader: configures a separate clang build (build-fuzz) with
# libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer, builds the harness
# and runs it for the given number of seconds, starting from the kept corpus.
# Usage: scripts/fuzz-rtf.sh [seconds, default 60] [further libFuzzer options]
# Inputs that break something land in build-fuzz/fuzz-artifacts/rtf/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
build="${FUZZ_BUILD_DIR:-build-fuzz}"
sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

cmake -S . -B "$build" -G Ninja \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$build" --target rtf_fuzzer -j "${FUZZ_JOBS:-2}"

corpus="$build/fuzz-corpus/rtf"
artifacts="$build/fuzz-artifacts/rtf"
mkdir -p "$corpus" "$artifacts"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
exec "$build/tests/bin/rtf_fuzzer" "$corpus" tests/rtf/corpus \
    -dict=tests/fuzz/rtf.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$artifacts/" "$@"
