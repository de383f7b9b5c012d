#!/usr/bin/env bash
# Measures the editor's window as a person uses it, under Xvfb: a paced drag painting tile 5 on
# Field A of a map at zoom 2 (255 x 255 cells unless SIDE says otherwise), then paced wheel
# steps; the drag's path is also crossed with no button held. For each it reports the CPU
# time the program and the X server spend per step (from /proc, against an idle stretch of the
# same length), and, from a second run through xtrace, what reaches the X server per step: the
# image requests and their pixels, and the title changes.
#   bench/window_drag.sh [BUILD_DIR] [STEPS] [SIDE]
# With CONSOLE_VIEW=1 the editor starts with Options > Console View on (kept in its settings),
# so the same steps measure the console view against a run without it.
# Needs Xvfb, xdotool and xtrace (all in setup.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
steps="${2:-300}"
side="${3:-255}"
pace="0.02"  # seconds between mouse events: slower than the window needs, so steps never merge
bin="$build/bin"
for tool in Xvfb xdotool xtrace; do
  command -v "$tool" >/dev/null || { echo "window_drag.sh: $tool is missing (./setup.sh deps)" >&2; exit 2; }
done

work="$(mktemp -d /tmp/qnm-window-XXXXXX)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "${KEEP_WORK:-}" ] && echo "kept $work" >&2 || rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=bench/window_session.sh
. bench/window_session.sh
"$bin/qnm-bench-project" "$work/map" "$side"
export XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config"
if [ "${CONSOLE_VIEW:-0}" = 1 ]; then
  mkdir -p "$work/config/quenmark"
  printf '[Window]\nConsoleView=1\n' >"$work/config/quenmark/quenmark.ini"
fi

# CPU nanoseconds of every thread of a process so far.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d", s}'; }

start_xvfb window_drag.sh

# Starts the editor on the map, on DISPLAY as given; sets app and win.
start_editor() {
  "$bin/quenmark" "$work/map.qnm" >"$work/app-$1.log" 2>&1 &
  app=$!
  pids+=("$app")
  await_window window_drag.sh
  # The "Field A" tab, tile 5 in the tile pane, Edit mode (the pencil button), then zoom x2
  # from its key, then let it settle.
  xdotool mousemove $((ox + 470)) $((oy + 32)) click 1 sleep 0.3
  xdotool mousemove $((ox + 44)) $((oy + 324)) click 1 sleep 0.3
  xdotool mousemove $((ox + 67)) $((oy + 292)) click 1
  xdotool windowfocus --sync "$win" key z
  sleep 1
}

# The drag: from the map's top-left cell, right across 30 cells of 16 pixels, one row down, back
# left, and so on, one cell a step; then the button goes up.
drag_commands() {
  local x0=$((ox + 230)) y0=$((oy + 60)) n=0 row=0
  echo "mousemove $x0 $y0 mousedown 1 sleep 0.2"
  while [ "$n" -lt "$steps" ]; do
    for c in $(seq 0 29); do
      [ "$n" -ge "$steps" ] && break
      local col=$c
      [ $((row % 2)) -eq 1 ] && col=$((29 - c))
      echo "mousemove $((x0 + col * 16)) $((y0 + row * 16)) sleep $pace"
      n=$((n + 1))
    done
    row=$(( (row + 1) % 28 ))
  done
  echo "mouseup 1"
}

# The same path with no button held: the pointer crosses a cell a step and nothing is painted
# (what follows the pointer over the map: the status bar, and in mode Edit the brush's preview).
hover_commands() { drag_commands | sed -e 's/ mousedown 1//' -e '/^mouseup 1$/d'; }

# Wheel steps down and up in turn, so that every step scrolls three cells however many there are.
wheel_commands() {
  echo "mousemove $((ox + 500)) $((oy + 300))"
  for i in $(seq "$steps"); do echo "click $((4 + i % 2)) sleep $pace"; done
}

# The floor: the pointer moves one pixel to and fro inside one cell with no button held, so
# nothing changes and nothing is painted; what remains is the toolkit delivering a motion.
still_commands() {
  echo "mousemove $((ox + 500)) $((oy + 300)) sleep 0.2"
  for i in $(seq "$steps"); do echo "mousemove $((ox + 500 + i % 2)) $((oy + 300)) sleep $pace"; done
}

# Wheel steps down at the map's bottom edge: nothing moves and nothing is painted, so this is
# what the toolkit alone costs a wheel step. (The steps before the measured ones get there.)
stuck_wheel_commands() {
  echo "mousemove $((ox + 500)) $((oy + 300))"
  for _ in $(seq "$steps"); do echo "click 5 sleep $pace"; done
}

idle_commands() { echo "sleep $(awk -v n="$steps" -v p="$pace" 'BEGIN {print n * p}')"; }

# Runs xdotool commands, printing the CPU microseconds per step of the editor and of the X
# server, less an idle stretch of the same length.
measure() {
  local a0 x0 a1 x1 i0 j0 i1 j1
  i0=$(cpu_ns "$app"); j0=$(cpu_ns "$xvfb")
  xdotool $(idle_commands)
  i1=$(cpu_ns "$app"); j1=$(cpu_ns "$xvfb")
  a0=$(cpu_ns "$app"); x0=$(cpu_ns "$xvfb")
  xdotool $("$1")
  sleep 0.3
  a1=$(cpu_ns "$app"); x1=$(cpu_ns "$xvfb")
  awk -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v ia=$((i1 - i0)) -v ix=$((j1 - j0)) -v n="$steps" \
    'BEGIN {printf "%.1f %.1f %.1f %.1f", (a - ia) / n / 1000, (x - ix) / n / 1000, ia / n / 1000, ix / n / 1000}'
}

# --- CPU, without a proxy in the way ---
export DISPLAY=":$display"
start_editor cpu
read -r still_app still_x idle_app idle_x <<<"$(measure still_commands)"
read -r hover_app hover_x _ _ <<<"$(measure hover_commands)"
read -r drag_app drag_x _ _ <<<"$(measure drag_commands)"
read -r wheel_app wheel_x _ _ <<<"$(measure wheel_commands)"
xdotool mousemove $((ox + 500)) $((oy + 300)) click --repeat $((side / 3 + 40)) --delay 5 5
sleep 0.5
read -r stuck_app stuck_x _ _ <<<"$(measure stuck_wheel_commands)"
kill "$app"; wait "$app" 2>/dev/null || true

# --- what reaches the X server, through xtrace ---
fake=$((display + 1))
while [ -e "/tmp/.X11-unix/X$fake" ] || [ -e "/tmp/.X$fake-lock" ]; do fake=$((fake + 1)); done
xtrace -n -k -d ":$display" -D ":$fake" -o "$work/trace.txt" >/dev/null 2>&1 &
pids+=("$!")
sleep 0.5
DISPLAY=":$fake" start_editor xtrace

# Runs xdotool commands through the proxy and prints, per step, the image requests (plain and
# shared-memory PutImage), their pixels, the copies inside the server (CopyArea: what a
# scroll moves) and the changes of the window's name.
traffic() {
  local mark end
  mark=$(wc -l <"$work/trace.txt")
  xdotool $("$1")
  sleep 0.5
  end=$(wc -l <"$work/trace.txt")
  sed -n "$((mark + 1)),${end}p" "$work/trace.txt" | awk -v n="$steps" '
    /PutImage/ {
      w = 0; h = 0
      if (match($0, /src-width=[0-9]+/)) w = substr($0, RSTART + 10, RLENGTH - 10)
      else if (match($0, / width=[0-9]+/)) w = substr($0, RSTART + 7, RLENGTH - 7)
      if (match($0, /src-height=[0-9]+/)) h = substr($0, RSTART + 11, RLENGTH - 11)
      else if (match($0, / height=[0-9]+/)) h = substr($0, RSTART + 8, RLENGTH - 8)
      images++; pixels += w * h
    }
    /Request\(62\): CopyArea/ { copies++ }
    /ChangeProperty/ && /WM_NAME|_NET_WM_NAME/ { titles++ }
    END { printf "%.2f %.0f %.2f %.2f", images / n, pixels / n, copies / n, titles / n }'
}
read -r hover_images hover_pixels hover_copies hover_titles <<<"$(traffic hover_commands)"
read -r drag_images drag_pixels drag_copies drag_titles <<<"$(traffic drag_commands)"
read -r wheel_images wheel_pixels wheel_copies wheel_titles <<<"$(traffic wheel_commands)"

cat <<REPORT
window_drag: $steps paced steps ($pace s apart), $side x $side map at zoom 2, $(nproc) processors
idle (no input), per step length:  program ${idle_app} us CPU, X server ${idle_x} us CPU
still pointer (the floor):         program ${still_app} us CPU, X server ${still_x} us CPU
pointer step (no button, a cell a step): program ${hover_app} us CPU, X server ${hover_x} us CPU
    reaching the X server per step: ${hover_images} images of ${hover_pixels} pixels in all, ${hover_copies} copies, ${hover_titles} title changes
drag step (paints one cell):       program ${drag_app} us CPU, X server ${drag_x} us CPU
    reaching the X server per step: ${drag_images} images of ${drag_pixels} pixels in all (a cell at zoom 2 is 256), ${drag_copies} copies, ${drag_titles} title changes
wheel step (three cells, down or up): program ${wheel_app} us CPU, X server ${wheel_x} us CPU
    reaching the X server per step: ${wheel_images} images of ${wheel_pixels} pixels in all, ${wheel_copies} copies, ${wheel_titles} title changes
wheel step at the bottom (the floor): program ${stuck_app} us CPU, X server ${stuck_x} us CPU
(CPU times are less the idle stretch; the still pointer's and the bottom wheel's are what the
toolkit costs an input the program does nothing with.)
REPORT
