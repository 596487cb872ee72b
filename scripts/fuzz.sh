#!/usr/bin/env bash
# Builds the fuzz targets of the statement readers with clang (libFuzzer, AddressSanitizer) in
# build-fuzz/ and runs each for the given number of seconds (default 60), starting from a seed
# corpus of statements in every form. Installs clang and its runtime when missing.
# Usage: scripts/fuzz.sh [seconds] [target...]
set -euo pipefail

seconds=${1:-60}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_xlsx fuzz_xls fuzz_html fuzz_csv fuzz_table)

"$root/scripts/install-deps.sh"
missing=()
for p in clang libclang-rt-14-dev; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSODAM_BENCH=OFF \
    -DSODAM_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target "${targets[@]}"

rm -rf "$build/fuzz-seeds"
/usr/bin/python3 "$root/fuzz/make_seeds.py" "$build/fuzz-seeds"

status=0
for target in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$target"
    mkdir -p "$corpus" "$build/fuzz-findings/$target"
    dict=()
    lsan=""
    case $target in
    fuzz_xlsx) dict=(-dict="$root/fuzz/xml.dict") ;;
    fuzz_html) dict=(-dict="$root/fuzz/html.dict") ;;
    fuzz_xls) lsan="suppressions=$root/fuzz/freexl-leaks.supp" ;;
    esac
    echo "== $target for ${seconds}s"
    if ! LSAN_OPTIONS="$lsan" "$build/fuzz/$target" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/fuzz-findings/$target/" \
        "$corpus" "$build/fuzz-seeds/$target" 2>"$build/fuzz-$target.log"; then
        status=1
        echo "$target found a fault; see $build/fuzz-$target.log and $build/fuzz-findings/$target/"
    fi
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb|^#[0-9]+.*DONE" \
        "$build/fuzz-$target.log" || true
done
exit $status
