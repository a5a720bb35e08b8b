#!/usr/bin/env bash
# Builds and runs every test: a formatting check, the normal build, then the
# whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then a short run of every fuzz target of that build over its seed corpus
# (clang only).
# Each stage prints its wall and CPU time.
#   VESK_SKIP_FORMAT_CHECK=1  skips the formatting check
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

JOBS=$(nproc)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
TIMEFORMAT="   %0R s wall, %0U s user, %0S s sys"

check_formatting() {
  if [[ ${VESK_SKIP_FORMAT_CHECK:-} == 1 ]]; then
    echo "formatting: not checked (VESK_SKIP_FORMAT_CHECK=1)"
    return
  fi
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 32 -P "$JOBS" clang-format --dry-run --Werror
}

echo "== formatting =="
time check_formatting

# Line tables only (-g1): full debug information is a large share of the
# compile time, and a failing test's backtrace needs only the lines.
echo "== build (release) =="
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
time cmake --build build -j "$JOBS"
echo "== tests (release) =="
time ctest --test-dir build --output-on-failure -j "$JOBS"
echo "== Debian package (CPack) and lintian =="
time cmake --build build --target package >/dev/null
time lintian --fail-on error build/vesk_*_amd64.deb

# The sanitizer build runs at -O1: its tests run several times faster than at
# -O0, and the line tables are enough for the sanitizers' reports. With clang
# it is also the fuzz build: clang compiles an instrumented build about twice
# as fast as g++, and one build serves the tests and the fuzz targets.
if command -v clang++ >/dev/null; then
  echo "== build (address + undefined sanitizers, fuzz targets; clang) =="
  CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DVESK_SANITIZE=ON -DVESK_FUZZ=ON -DVESK_BENCH=OFF \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
else
  echo "== build (address + undefined sanitizers) =="
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVESK_SANITIZE=ON -DVESK_BENCH=OFF \
    -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" >/dev/null
fi
time cmake --build build-asan -j "$JOBS"
echo "== tests (address + undefined sanitizers) =="
time ctest --test-dir build-asan --output-on-failure -j "$JOBS"

if command -v clang++ >/dev/null; then
  echo "== fuzz targets (short run over the seed corpora) =="
  time bash scripts/fuzz.sh build-asan 10 "$JOBS"
fi
echo "all test stages passed"
