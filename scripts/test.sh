#!/usr/bin/env bash
# Builds and runs every test: the normal build, then the whole suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of
# every fuzz target over its seed corpus (clang only).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

echo "== build (release) =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$JOBS"
echo "== tests (release) =="
ctest --test-dir build --output-on-failure -j "$JOBS"

echo "== build (address + undefined sanitizers) =="
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESK_SANITIZE=ON -DVESK_BENCH=OFF >/dev/null
cmake --build build-asan -j "$JOBS"
echo "== tests (address + undefined sanitizers) =="
ctest --test-dir build-asan --output-on-failure -j "$JOBS"

if command -v clang++ >/dev/null; then
  echo "== fuzz targets (short run over the seed corpora) =="
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_FUZZ=ON >/dev/null
  cmake --build build-fuzz -j "$JOBS"
  bash scripts/fuzz.sh build-fuzz 20
fi
echo "all test stages passed"
