#!/usr/bin/env bash
# Writes a PNG of the whole screen with the editor started on the demo game
# (opening FILE when given), under a virtual X server of its own:
#   scripts/screenshot.sh OUT.png [FILE]
# Builds the editor first when needed. Exits non-zero when the editor does
# not come up; stops everything it started, also on failure.
set -euo pipefail
if (($# < 1 || $# > 2)); then
  echo "usage: $0 OUT.png [FILE]" >&2
  exit 2
fi
out=$(realpath -m "$1")
file=${2:+$(realpath -m "$2")}
cd "$(dirname "$0")/.."

for tool in Xvfb import; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshot: $tool is missing (packages xvfb and imagemagick)" >&2
    exit 1
  fi
done
if [[ ! -x build/bin/vesk-editor ]] || [[ -n $(find shell document resources view platform gfxlib tools \
    -newer build/bin/vesk-editor -type f -print -quit 2>/dev/null) ]]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)" --target vesk-editor
fi

work=$(mktemp -d /tmp/vesk-shot-XXXXXX)
xvfb_pid=
editor_pid=
cleanup() {
  local status=$?
  set +e
  if [[ -n $editor_pid ]]; then kill "$editor_pid" 2>/dev/null; wait "$editor_pid" 2>/dev/null; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

# A free display number, and the server's own readiness report (-displayfd).
exec 3>"$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -auth /dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/displayfd ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
exec 3>&-
if [[ ! -s $work/displayfd ]]; then
  echo "screenshot: the virtual X server did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$work/displayfd")"

# The editor's settings stay inside the work folder.
XDG_CONFIG_HOME="$work/config" VESK_READY_FILE="$work/ready" QT_QPA_PLATFORM=xcb \
  build/bin/vesk-editor ${file:+"$file"} >"$work/editor.log" 2>&1 &
editor_pid=$!
for _ in $(seq 300); do
  [[ -e $work/ready ]] && break
  kill -0 "$editor_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ ! -e $work/ready ]]; then
  if kill -0 "$editor_pid" 2>/dev/null; then
    # Still running but not started: most likely a message box is up.
    import -window root "$out" 2>/dev/null &&
      echo "screenshot: the editor did not finish its start-up; the screen is in $out" >&2
  fi
  echo "screenshot: the editor did not come up:" >&2
  cat "$work/editor.log" >&2
  exit 1
fi
sleep 1  # let the windows paint
import -window root "$out"
echo "screenshot: $out"
