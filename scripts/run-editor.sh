#!/usr/bin/env bash
# Builds the editor with its data (graphics library, decoder, demo game and
# data pack) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/bin/vesk-editor "$@"
