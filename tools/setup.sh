#!/usr/bin/env bash
# Shared set-up for ./play and ./test: install what is missing, then configure and build.
# Usage: source tools/setup.sh; aq_setup <preset>
set -euo pipefail

AQ_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev
  libbullet-dev librecast-dev libsqlite3-dev sqlite3 nlohmann-json3-dev libglm-dev
  libspdlog-dev libfmt-dev libstb-dev libcli11-dev fonts-dejavu-core
  libcurl4-openssl-dev libbackward-cpp-dev libdw-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev clang-format
  clang-16 libfuzzer-16-dev libclang-rt-16-dev
  libgl1-mesa-dri libegl-mesa0 libgl1-mesa-dev
)

aq_missing_packages() {
  local missing=()
  for p in "${AQ_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

aq_install() {
  local missing
  missing=$(aq_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $missing"
  local runner=()
  if [ "$(id -u)" -eq 0 ]; then
    runner=()
  elif command -v sudo >/dev/null 2>&1; then
    runner=(sudo)
  else
    echo "error: these Debian packages are missing and neither root nor sudo is available:" >&2
    echo "  $missing" >&2
    echo "Install them (apt-get install $missing) and run this command again." >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  # shellcheck disable=SC2086
  if ! "${runner[@]}" apt-get install -y --no-install-recommends $missing; then
    "${runner[@]}" apt-get update
    # shellcheck disable=SC2086
    "${runner[@]}" apt-get install -y --no-install-recommends $missing
  fi
}

aq_build() {
  local preset="$1"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
}

aq_setup() {
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  cd "$root"
  aq_install
  aq_build "$1"
}
