# The window benchmarks' shared steps, sourced by window_drag.sh and window_memory.sh once they
# have set work (their temporary folder) and pids (what their cleanup kills).

# Starts Xvfb on a 1280 x 1024 screen; it picks a free display number itself and says which,
# in display. NAME is the calling script, for its message.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  pids+=("$xvfb")
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  display="$(head -1 "$work/display")"
  [ -n "$display" ] || { echo "$1: Xvfb did not start" >&2; exit 1; }
}

# Waits for the editor's window, then lets it settle; sets win and its top-left corner ox, oy.
await_window() {
  win=""
  for _ in $(seq 300); do
    win="$(xdotool search --name '^QNM' 2>/dev/null | head -1 || true)"
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "$1: the editor's window did not appear" >&2; exit 1; }
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  ox=$X oy=$Y
}
