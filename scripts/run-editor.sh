#!/usr/bin/env bash
# Builds the editor with its data (graphics library, decoder, demo game and
# data pack) and starts it on the demo game; arguments go to the editor
# (e.g. a scenario or map to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
  echo "run-editor: there is no display here; run it under a virtual X server with" \
    "'xvfb-run -a build/bin/vesk-editor', or take a picture with 'scripts/screenshot.sh out.png'" >&2
  exit 1
fi
exec build/bin/vesk-editor "$@"
