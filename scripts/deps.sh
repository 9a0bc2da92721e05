#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any are missing. Sourced by play and test.
BV_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsdl2-image-dev libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core clang-format)
# Only the test script needs these: clang builds the sanitized suite and the fuzz targets.
BV_TEST_PACKAGES=(clang libclang-rt-14-dev)

# Installs BV_PACKAGES and any package names given as arguments.
bv_install_deps() {
  local missing=()
  local p
  for p in "${BV_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    echo "(not root: using sudo)"
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

bv_configure_build() {
  local dir=$1; shift
  cmake -S "$BV_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
