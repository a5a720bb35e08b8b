#!/usr/bin/env bash
# Builds the Debian package build/vesk_<version>_amd64.deb (CPack), lists
# its files and checks it with lintian, which must report no error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

TIMEFORMAT="   %0R s wall, %0U s user, %0S s sys"
# The same configuration as the test command's release build, so an existing
# build/ is reused.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
echo "== package =="
time cmake --build build -j "$(nproc)" --target package
deb=$(ls -t build/vesk_*_amd64.deb | head -1)
dpkg-deb -c "$deb"
echo "== lintian =="
time lintian --fail-on error "$deb"
echo "$deb: built and checked"
