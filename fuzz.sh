#!/usr/bin/env bash
# Runs one libFuzzer target for a while:  ./fuzz.sh TARGET SECONDS [JOBS]
# Builds build-fuzz/ with clang-14, AddressSanitizer and UndefinedBehaviorSanitizer,
# memory capped at 512 MB; new interesting inputs go to build-fuzz/corpus/TARGET,
# crash reproducers to fuzz/crashes/TARGET (commit them: ./test.sh replays them).
# Targets: jpeg png gif pcx dcx psd tga wbmp tiff bmp ico pnm pnmfile pnmqt picture ini textlist collage response ics
#          datelist officialdays heif webp jxl
set -euo pipefail
cd "$(dirname "$0")"
target="${1:?usage: ./fuzz.sh TARGET SECONDS [JOBS]}"
seconds="${2:?usage: ./fuzz.sh TARGET SECONDS [JOBS]}"
jobs="${3:-1}"

scripts/deps.sh
need=()
for p in clang-14 libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

if [ ! -f build-fuzz/build.ninja ]; then
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DKADRION_FUZZ=ON
fi
cmake --build build-fuzz --target "fuzz_${target}"

mkdir -p "build-fuzz/corpus/${target}" "fuzz/crashes/${target}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-allocator_may_return_null=1:detect_leaks=0:quarantine_size_mb=32:allocator_release_to_os_interval_ms=200}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
parallel=()
[ "${jobs}" -gt 1 ] && parallel=(-jobs="${jobs}" -workers="${jobs}")
exec "build-fuzz/bin/fuzz_${target}" \
  -max_total_time="${seconds}" -rss_limit_mb=512 -malloc_limit_mb=512 -timeout=10 \
  "${parallel[@]}" -print_final_stats=1 \
  -artifact_prefix="fuzz/crashes/${target}/" \
  "build-fuzz/corpus/${target}" "fuzz/corpus/${target}"
