#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds into
# build/: the targets named as arguments (./run.sh names the program), every target when none is.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libgl-dev qt6-translations-l10n
  libsqlite3-dev sqlite3
  libxml2-dev libzip-dev libsodium-dev libxcb1-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  locales
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

# The players' own locale: the tests run once more under it (.ci/run), so that no number of the
# program's own formats follows the desktop's decimal comma.
if ! locale -a 2>/dev/null | grep -qix 'it_IT\.utf-\?8'; then
  echo "Generating the locale it_IT.UTF-8"
  if grep -q '^# *it_IT\.UTF-8 UTF-8' /etc/locale.gen; then
    $SUDO sed -i 's/^# *\(it_IT\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  elif ! grep -q '^it_IT\.UTF-8 UTF-8' /etc/locale.gen; then
    echo 'it_IT.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO env DEBIAN_FRONTEND=noninteractive locale-gen
fi

# One compiler cache for every folder the project is built in (work trees, CI's clone).
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR=true
BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
# Configured once per build type; after that the build itself configures again when a CMake file
# changes.
if ! grep -qx "CMAKE_BUILD_TYPE:STRING=$BUILD_TYPE" build/CMakeCache.txt 2>/dev/null; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE="$BUILD_TYPE" >/dev/null
fi
targets=()
if [ "$#" -gt 0 ]; then targets=(--target "$@"); fi
cmake --build build -j"$(nproc)" "${targets[@]}"
