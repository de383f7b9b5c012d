#!/usr/bin/env bash
# Set-up for Quenmark on Debian 12:
#   ./setup.sh run    install what is missing, build, start the editor on the sample project
#   ./setup.sh test   install what is missing, build, run every test
#   ./setup.sh deps   only install what is missing
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config   # compiler and build
  qt6-base-dev libgl-dev                        # the editor's window (Qt 6 Widgets)
  libgtest-dev libgmock-dev                     # unit tests
  libbenchmark-dev                              # benchmarks in bench/
  binutils-m68k-linux-gnu                       # assembles the template ROM
  xvfb xauth xdotool mednafen                   # the emulator test of the test ROM
  clang libclang-rt-14-dev                      # sanitizer and fuzzing builds
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

install_deps() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

BUILD_DIR="${QNM_BUILD_DIR:-build}"
JOBS="$(nproc)"

build() {
  local werror=OFF
  if [ "${CI:-}" = "true" ]; then werror=ON; fi
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQNM_WERROR="$werror" "$@"
  cmake --build "$BUILD_DIR" -j "$JOBS"
}

case "${1:-}" in
  deps)
    install_deps
    ;;
  run)
    install_deps
    build
    sample="resources/sample/sample.qnm"
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display found: starting the editor inside a virtual X server (xvfb-run)."
      exec xvfb-run -a "$BUILD_DIR/bin/quenmark" "$sample"
    fi
    exec "$BUILD_DIR/bin/quenmark" "$sample"
    ;;
  test)
    install_deps
    build
    cd "$BUILD_DIR"
    ctest --output-on-failure -j "$JOBS" --timeout 900
    ;;
  *)
    echo "usage: ./setup.sh run|test|deps" >&2
    exit 2
    ;;
esac
