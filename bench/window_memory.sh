#!/usr/bin/env bash
# Measures the editor's peak memory as a person uses it, under Xvfb: for each map side given
# (1024 and 4096 unless told otherwise) it makes the benchmarks' project of that side, opens it
# in the window, zooms to 2 with the key, scrolls across the whole map with the wheel (down to
# the bottom, then right to the edge, then back up and left), and reads the window process's
# peak resident memory (VmHWM) from /proc. Beside it, the stores' bytes (the project's four
# files, which the stores hold as they are) and the peak less them: what the window itself
# costs. A first line measures the window with no project at all, the floor Qt sets.
#   bench/window_memory.sh [BUILD_DIR] [SIDE...]
# Needs Xvfb and xdotool (both in setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shift || true
sides=("$@")
[ ${#sides[@]} -gt 0 ] || sides=(1024 4096)
bin="$build/bin"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "window_memory.sh: $tool is missing (./setup.sh deps)" >&2; exit 2; }
done

work="$(mktemp -d /tmp/qnm-memory-XXXXXX)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=bench/window_session.sh
. bench/window_session.sh
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config"

start_xvfb window_memory.sh
export DISPLAY=":$display"

kib() { awk -v k="$1" '/^'"$1"':/ {print $2}' /proc/"$2"/status; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

# Starts the editor (on the project given, if any) and waits for its window; sets app and win.
start_editor() {
  "$bin/quenmark" "$@" >"$work/app.log" 2>&1 &
  app=$!
  pids+=("$app")
  await_window window_memory.sh
}

stop_editor() { kill "$app"; wait "$app" 2>/dev/null || true; }

echo "window_memory: peak resident memory (VmHWM) of the window process under Xvfb, 1280 x 1024 screen"
start_editor
sleep 1
floor=$(kib VmHWM "$app")
echo "no project (the floor):            peak $(mib "$floor") MiB"
stop_editor

for side in "${sides[@]}"; do
  "$bin/qnm-bench-project" "$work/map$side" "$side"
  stores=$(stat -c %s "$work/map$side".qn? | awk '{s += $1} END {printf "%d", s / 1024}')
  start_editor "$work/map$side.qnm"
  # Zoom 2 from its key, the pointer over the map, then the wheel: down to the bottom (three
  # cells a notch), across to the right edge with Shift, and back, so every part of the map
  # was shown once.
  xdotool windowfocus --sync "$win" key z
  sleep 0.5
  xdotool mousemove $((ox + 500)) $((oy + 300))
  notches=$((side / 3 + 2))
  xdotool click --repeat "$notches" --delay 2 5
  xdotool keydown shift click --repeat "$notches" --delay 2 5 keyup shift
  xdotool click --repeat "$notches" --delay 2 4
  xdotool keydown shift click --repeat "$notches" --delay 2 4 keyup shift
  sleep 1
  peak=$(kib VmHWM "$app")
  now=$(kib VmRSS "$app")
  echo "$side x $side at zoom 2, scrolled across: peak $(mib "$peak") MiB, now $(mib "$now") MiB," \
    "stores $(mib "$stores") MiB, peak less the stores $(mib $((peak - stores))) MiB"
  stop_editor
done
