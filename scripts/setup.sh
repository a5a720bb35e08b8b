#!/usr/bin/env bash
# Installs, as root on Debian 12, everything the build, the tests, the
# benchmarks and the fuzzers need. Idempotent and non-interactive: packages
# already present are not touched.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config git
  dpkg-dev file lintian man-db
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth imagemagick
  nettle-dev libgmp-dev libiso9660-dev libcdio-dev genisoimage
  libfreetype-dev libpng-dev libdeflate-dev fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  if [[ $(id -u) -ne 0 ]]; then
    echo "setup: missing packages: ${missing[*]}; run as root to install them" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi
