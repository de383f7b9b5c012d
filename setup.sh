#!/usr/bin/env bash
# Set-up for Quenmark on Debian 12:
#   ./setup.sh run    install what is missing, build, start the editor on the sample project
#   ./setup.sh test   install what is missing, build, run every test
#   ./setup.sh checks checks the test suite again under AddressSanitizer and UndefinedBehaviorSanitizer
#                     (clang), then runs every libFuzzer target for FUZZ_SECONDS (default 60)
#   ./setup.sh deps   only install what is missing
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config   # compiler and build
  qt6-base-dev libgl-dev                        # the editor's window (Qt 6 Widgets)
  fonts-dejavu-core                             # the font the window and its text tests draw with
  libgtest-dev libgmock-dev                     # unit tests
  libbenchmark-dev                              # benchmarks in bench/
  binutils-m68k-linux-gnu                       # assembles the template ROM
  gcc-m68k-linux-gnu                            # builds the example game against exported include files
  libpng-dev                                    # PNG pictures in (image import) and out (render)
  xvfb xauth xdotool mednafen                   # the emulator test of the test ROM
  xtrace                                        # bench/window_drag.sh: what reaches the X server
  zlib1g-dev                                    # reads the emulator's PNG snapshots; zlib and gzip Tiled layer data
  clang libclang-rt-14-dev                      # sanitizer and fuzzing builds
  libpugixml-dev                                # XML of the Tiled maps in and out (TMX, TSX)
  libzstd-dev                                   # zstd-compressed Tiled layer data (read and written when found)
  tiled                                         # tmxrasterizer and the tiled CLI, the real clients of the Tiled tests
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
  checks)
    install_deps
    san="${QNM_SAN_DIR:-build-san}"
    CC=clang CXX=clang++ cmake -S . -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DQNM_FUZZ=ON -DQNM_BUILD_APP=OFF -DQNM_BUILD_ROM=OFF -DQNM_BUILD_BENCH=OFF
    cmake --build "$san" -j "$JOBS"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    (cd "$san" && ctest --output-on-failure -j "$JOBS" --timeout 900 -LE emulator)
    # Every fuzz target in parallel, each for a bounded time on its own corpus.
    seconds="${FUZZ_SECONDS:-60}"
    findings="$san/fuzz-findings"
    rm -rf "$san/seeds" && mkdir -p "$findings"
    "$san/bin/qnm-fuzz-seeds" "$san/seeds" resources/sample/sample
    pids=()
    for target in "$san"/bin/fuzz_*; do
      name="$(basename "$target")"; name="${name#fuzz_}"
      mkdir -p "$san/corpus/$name" "$san/seeds/$name"
      "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 \
        -dict=fuzz/qnm.dict -artifact_prefix="$findings/$name-" -print_final_stats=1 \
        "$san/corpus/$name" "$san/seeds/$name" >"$san/fuzz-$name.log" 2>&1 &
      pids+=("$!:$name")
    done
    failed=0
    for entry in "${pids[@]}"; do
      pid="${entry%%:*}"; name="${entry#*:}"
      if wait "$pid"; then
        runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$san/fuzz-$name.log" | grep -o '[0-9]*$')"
        echo "fuzz $name: ${runs:-?} runs, corpus $(ls "$san/corpus/$name" | wc -l) files, no finding"
      else
        echo "fuzz $name: FINDING"; tail -40 "$san/fuzz-$name.log"; failed=1
      fi
    done
    exit "$failed"
    ;;
  *)
    echo "usage: ./setup.sh run|test|checks|deps" >&2
    exit 2
    ;;
esac
