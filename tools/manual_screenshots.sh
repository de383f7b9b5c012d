#!/usr/bin/env bash
# Takes the manual's screenshots from the real editor: starts it under Xvfb on the xcb platform
# with the sample project, opens every dialog the way a person does from the keyboard (menu
# mnemonics and arrow keys, accelerators, Escape to close), and saves each window as a PNG in
# docs/manual/images/ (the main window also as docs/editor.png for the README).
#   tools/manual_screenshots.sh [BUILD_DIR]
# Needs Xvfb and xdotool (setup.sh installs both) and a build with the editor,
# qnm-window-shot and qnm-make-sample. Menus are walked by position: when a menu gains an item above one used
# here, the counts below change with it.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bin="$build/bin"
out="docs/manual/images"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "manual_screenshots.sh: $tool is missing (./setup.sh deps)" >&2; exit 2; }
done
for program in quenmark quenmark-cli qnm-window-shot qnm-make-sample; do
  [ -x "$bin/$program" ] || { echo "manual_screenshots.sh: $bin/$program is missing (build first)" >&2; exit 2; }
done

work="$(mktemp -d /tmp/qnm-shots-XXXXXX)"
chmod 700 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The sample project is copied, so nothing the editor does can touch the one in the repo.
cp resources/sample/sample.* "$work/"
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb
mkdir -p "$out"

Xvfb -displayfd 3 -screen 0 1280x960x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=("$!")
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "manual_screenshots.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

"$bin/quenmark" "$work/sample.qnm" >"$work/editor.log" 2>&1 &
pids+=("$!")

# The id of the window named exactly $1, waiting for it to appear.
window() {
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --name "^$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$" 2>/dev/null | head -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "manual_screenshots.sh: no window \"$1\" appeared (has its menu changed?)" >&2
  exit 1
}
# Saves window $1 (a name) as $2.png once it has painted.
shot() {
  local id
  id="$(window "$1")"
  sleep 0.6
  "$bin/qnm-window-shot" "$id" "$out/$2.png"
  echo "$out/$2.png"
}
main="$(window "QNM - sample")"
focus_main() { xdotool windowfocus --sync "$main"; sleep 0.2; }
# Keys to the focused window, with a pause for the menus to open.
keys() { for k in "$@"; do xdotool key "$k"; sleep 0.25; done; }
# Opens menu Alt+$1 and picks the item $2 places down from its first enabled one.
menu() {
  focus_main
  keys "alt+$1"
  for _ in $(seq "$2"); do keys Down; done
  keys Return
}
close() { keys Escape; sleep 0.3; }

sleep 1
eval "$(xdotool getwindowgeometry --shell "$main")"
# The main window zoomed with the grid, the pointer over a cell so the status bar tells of it.
focus_main
keys z g
xdotool mousemove $((X + 420)) $((Y + 200))
sleep 0.5
shot "QNM - sample" main_window
cp "$out/main_window.png" docs/editor.png
keys z g
# The console view (key C) with the screen frame, Options > Screen Frame > 256 x 224 (H32):
# Screen Frame is the eleventh enabled item of Options, its pop-up opens on None. The status bar
# shows the budget after Zoom and the frame's top-left cell.
keys c
menu o 10
keys Down Down Return
xdotool mousemove $((X + 500)) $((Y + 200))
sleep 0.5
shot "QNM - sample" console_view
menu o 10
keys Return
focus_main
keys c

keys ctrl+n; shot "New Map..." new_map; close
menu f 1; shot "New Map from Image..." new_map_from_image; close
menu t 0; shot "Map Info" map_info; close
menu t 1; shot "Change size map" resize_map; close
# Tools: Map Info, Resize Map, Export current field(s) Bitmap, Export Tiles Bitmap, Add Tiles...
menu t 4; shot "Add Tiles from Image..." add_tiles_from_image; close
focus_main; keys ctrl+e; shot "Export options" export_options; close
menu o 0; shot "Configuration" configuration; close
menu question 1; shot "Keyboard Shortcuts" keyboard_shortcuts; close
menu question 2; shot "About..." about; close
menu question 0; shot "Quenmark manual" manual; xdotool windowfocus --sync "$(window "Quenmark manual")"; close

# Regions: at zoom 2 without the grid (the outline is dashed in the grid colour), Select mode (S), a drag over the map selects a block of
# cells, Shift+drag adds a second; Ctrl+C copies them and Ctrl+V floats the copy under the
# pointer. Moves are given in steps so the editor sees a drag, not a jump.
drag() {
  local x0=$1 y0=$2 x1=$3 y1=$4 i
  xdotool mousemove $((X + x0)) $((Y + y0)); sleep 0.2
  xdotool mousedown 1; sleep 0.2
  for i in 1 2 3 4 5 6; do
    xdotool mousemove $((X + x0 + (x1 - x0) * i / 6)) $((Y + y0 + (y1 - y0) * i / 6)); sleep 0.05
  done
  sleep 0.2; xdotool mouseup 1; sleep 0.3
}
focus_main
keys z s
drag 300 150 430 215
xdotool keydown shift; drag 360 215 400 300; xdotool keyup shift
shot "QNM - sample" regions_selection
keys ctrl+c
xdotool mousemove $((X + 560)) $((Y + 330)); sleep 0.3
keys ctrl+v
xdotool mousemove $((X + 580)) $((Y + 340)); sleep 0.3
shot "QNM - sample" regions_paste
keys Escape ctrl+d
# Replace Tile on the "Field B" tab (the second map tab): Tools' enabled items on the Tiles
# pane are Map Info, Resize Map, Export current field(s) Bitmap, Export Tiles Bitmap, Add Tiles
# from Image and Replace Tile.
xdotool mousemove $((X + 405)) $((Y + 32)) click 1; sleep 0.4
menu t 5; shot "Replace Tile..." replace_tile; close
focus_main
xdotool mousemove $((X + 295)) $((Y + 32)) click 1; sleep 0.4
keys z

# New Group needs the tile pane's "Groups" tab, the third of the four below the pane: its strip is the
# last thing above the status bar in the left column (the bar takes two lines of parts at the
# window's first width).
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 116)) $((Y + HEIGHT - 52)) click 1
sleep 0.5
# Tools on the "Groups" tab: Map Info, Resize Map, Export current field(s) Bitmap, Add Tiles
# from Image and the group items are enabled; Add Group is the fifth.
menu t 4; shot "New Group..." new_group; close

# The overview on a larger map, the sample's scene repeated to 320 x 224 cells, in a second
# editor: key O shows the panel, and a click on the middle of its image moves the view there.
"$bin/qnm-make-sample" "$work/large" 320x224 >/dev/null
"$bin/quenmark" "$work/large.qnm" >"$work/large.log" 2>&1 &
pids+=("$!")
large="$(window "QNM - large")"
sleep 1
xdotool windowfocus --sync "$large"
sleep 0.2
keys o
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$large")"
xdotool mousemove $((X + WIDTH - 100)) $((Y + 100)) click 1
xdotool mousemove $((X + 420)) $((Y + 300))
sleep 0.5
shot "QNM - large" overview
# The Flags tab and the Values pane: a copy of the sample whose cells got flags from an edit
# script (the stone row and the bricks solid, the path a ladder, the pond water, the trees an
# unnamed 5), names for three of them in the settings, shown at zoom 2 so the digits show. The
# "Flags" tab is the fifth of the map strip, right of "Sprites".
for f in resources/sample/sample.*; do cp "$f" "$work/collision.${f##*.}"; done
printf '%s\n' 'tab flags' 'pane values' 'mode edit' 'value 1' 'drag 0 5 39 5' 'drag 24 13 34 13' 'value 16' \
  'drag 12 6 12 27' 'value 5' 'click 3 8' 'click 7 8' 'click 17 8' 'click 21 8' 'select 24 14 11 8' 'value 2' \
  'fill-selection' 'select-none' 'value 16' >"$work/collision.txt"
"$bin/quenmark-cli" edit "$work/collision" --script "$work/collision.txt"
mkdir -p "$work/config/quenmark"
printf '\n[Values]\n1=Solid,#c03030\n2=Water,#2060ff\n0x10=Ladder,#30c030\n' >>"$work/config/quenmark/quenmark.ini"
"$bin/quenmark" "$work/collision.qnm" >"$work/collision.log" 2>&1 &
pids+=("$!")
collision="$(window "QNM - collision")"
sleep 1
xdotool windowfocus --sync "$collision"
sleep 0.2
eval "$(xdotool getwindowgeometry --shell "$collision")"
xdotool mousemove $((X + 592)) $((Y + 32)) click 1
sleep 0.4
keys z
# The value to paint typed into the Values pane's field (Enter gives the keys back to the map).
xdotool mousemove $((X + 100)) $((Y + 355)) click 1
sleep 0.3
keys 1 6 Return
xdotool mousemove $((X + 420)) $((Y + 300))
sleep 0.5
shot "QNM - collision" values_tab
# Working with Tiled: the sample exported as a Tiled map and drawn by Tiled's own tmxrasterizer
# (Debian's tiled package), both fields at twice the size.
if command -v tmxrasterizer >/dev/null; then
  mkdir -p "$work/tiled"
  "$bin/quenmark-cli" export-tmx "$work/sample" --out "$work/tiled/sample.tmx"
  QT_QPA_PLATFORM=offscreen timeout 60 tmxrasterizer --scale 2 --no-smoothing --show-layer "Field B" \
    --show-layer "Field A" "$work/tiled/sample.tmx" "$out/tiled_sample.png"
  echo "$out/tiled_sample.png"
else
  echo "manual_screenshots.sh: tmxrasterizer is missing (./setup.sh deps): $out/tiled_sample.png kept as it is" >&2
fi
echo "done: screenshots in $out"
