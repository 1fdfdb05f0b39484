# SPDX-License-Identifier: MIT
# Helpers for the tests of the real program, sourced by tests/app/*.sh
# (not a test itself). Each test runs on an X server of its own
# (tests/with_xvfb.sh), so the windows titled "Kestrune" are the game's.
# Positions are relative to the game window's client area at WIN_X, WIN_Y.

set -uo pipefail

KESTRUNE=${1:?usage: $0 path-to-kestrune}
TEST_DIR=$(mktemp -d /tmp/kestrune-test.XXXXXX)
GAME_PID=
# The game the tests play: its random sequence starts from TEST_SEED, so
# its map and its random draws are the same in every run; only the ticks
# of the wind timer (every 5 s of wall time) and of the keys vary. The
# tests play at the default pace, 64 ticks a second; those that load the
# game most, or wait for its end, at the fastest, 250 (FASTEST). Played
# headlessly at both paces, at every offset of the wind and over the key
# timings the tests allow (tests/unit/window_seed_test.cpp), this game goes
# so:
# - an idle player at the start lasts 1750 ticks (27 s at 64, 7 s at 250;
#   the enemy's homing shells find it), and loses within 2500 at 250;
# - a player that backs into the corner behind the start (Down for 23
#   ticks or more, within its first 3 s) lasts 4500 ticks there (70 s at
#   64, 18 s at 250), turning, or driving on with the gun raised and
#   firing; 3000 ticks turning, firing at the gun's start elevation and
#   raising the gun afterwards;
# - at 250, scripted_win.sh's play wins, and shelling the tank's own feet
#   loses.
TEST_SEED=9573
FASTEST=(--pace 250)
GAME_ARGS=(--seed "$TEST_SEED")  # the game's command line
TITLE_PATTERN='^Kestrune$'  # its window's title as it starts (a regular expression)
cleanup() {
  [ -z "$GAME_PID" ] || kill "$GAME_PID" 2>/dev/null
  rm -rf "$TEST_DIR"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$TEST_DIR/stderr" ]; then
    echo "The game's stderr:" >&2
    cat "$TEST_DIR/stderr" >&2
  fi
  exit 1
}

# Starts the game in the background: GAME_PID, its stderr in GAME_ERR.
start_game() {
  GAME_ERR=$TEST_DIR/stderr
  "$KESTRUNE" "${GAME_ARGS[@]}" 2>"$GAME_ERR" &
  GAME_PID=$!
}

# Prints "x y width height" of a window if it is mapped.
window_geometry() {
  xwininfo -id "$1" 2>/dev/null | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} /Map State:/ {m = $NF}
    END {if (m == "IsViewable") print x, y, w, h}'
}

# Waits up to $1 seconds for a mapped window titled as TITLE_PATTERN of size
# $2 x $3, or with "not" before the size of any other size (Qt's 1 x 1
# leader window aside); prints its id. Fails at once if the game ends.
wait_window() {
  local seconds=$1 negate=0 id geometry size
  shift
  if [ "$1" = not ]; then negate=1; shift; fi
  local want="$1 $2"
  for _ in $(seq $((seconds * 10))); do
    for id in $(xdotool search --name "$TITLE_PATTERN" 2>/dev/null); do
      geometry=$(window_geometry "$id")
      [ -n "$geometry" ] || continue
      size=$(cut -d' ' -f3,4 <<<"$geometry")
      if { [ $negate = 0 ] && [ "$size" = "$want" ]; } ||
         { [ $negate = 1 ] && [ "$size" != "$want" ] && [ "$size" != "1 1" ]; }; then
        echo "$id"
        return 0
      fi
    done
    kill -0 "$GAME_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Starts the game and waits for its window: WIN, WIN_X, WIN_Y.
start_game_window() {
  start_game
  WIN=$(wait_window 30 640 537) || fail "no 640 x 537 window titled Kestrune"
  read -r WIN_X WIN_Y _ _ < <(window_geometry "$WIN")
}

# stop_process VAR: ends the process whose id the variable VAR holds, if
# any, waits for it, and empties VAR.
stop_process() {
  local -n process_id=$1
  if [ -n "$process_id" ]; then
    kill "$process_id" 2>/dev/null
    wait "$process_id" 2>/dev/null
    process_id=
  fi
}

# Ends the game started last, if it still runs.
stop_game() { stop_process GAME_PID; }

# expect MESSAGE COMMAND...: in a case run by play, fails the case with
# MESSAGE unless COMMAND succeeds.
expect() {
  local message=$1
  shift
  "$@" && return 0
  FAILURE=$message
  return 1
}

# play CASE...: runs the function CASE on a new game; a case failing fails
# the test.
play() {
  FAILURE=
  start_game_window
  "$@" || fail "${FAILURE:-$1 failed}"
  stop_game
}

# The keyboard is the game window's (Picture1's, at first): keys sent from
# now on reach the game.
wait_focus() {
  local focus
  for _ in $(seq 50); do
    focus=$(printf '0x%x' "$(xdotool getwindowfocus)")
    [ "$focus" = "$(printf '0x%x' "$WIN")" ] && return 0
    xwininfo -tree -id "$WIN" | grep -q "^ *$focus " && return 0
    sleep 0.1
  done
  fail "the game window did not get the keyboard"
}

# back_into_corner [SECONDS]: backs the tank into the map's corner behind
# its start, where with TEST_SEED the enemy does not win for 4500 ticks:
# Down for a second or SECONDS (23 ticks take it there).
back_into_corner() {
  wait_focus
  xdotool keydown Down
  sleep "${1:-1}"
  xdotool keyup Down
}

# Screenshot of the whole screen as $TEST_DIR/$1.png, which becomes SHOT.
screenshot() {
  SHOT=$TEST_DIR/$1.png
  import -window root "$SHOT" || fail "screenshot"
}

# The colour #RRGGBB of the pixel (x, y) of SHOT.
pixel() {
  convert "$SHOT" -crop "1x1+$((WIN_X + $1))+$((WIN_Y + $2))" +repage -depth 8 txt:- |
    grep -o '#[0-9A-F]\{6\}' | head -1
}

# crop SHOT x y width height: the rectangle as raw RGB on stdout.
crop() {
  convert "$1" -crop "$4x$5+$((WIN_X + $2))+$((WIN_Y + $3))" +repage -depth 8 "${6:-rgb:-}"
}

# A checksum of the rectangle x y width height of SHOT.
region_sum() { crop "$SHOT" "$@" | md5sum | cut -d' ' -f1; }

# The darkest intensity (0..1) in the rectangle x y width height of SHOT.
region_min() {
  convert "$SHOT" -crop "$3x$4+$((WIN_X + $1))+$((WIN_Y + $2))" +repage \
    -format '%[fx:minima.intensity]' info:
}

# The mean intensity (0..1) of the rectangle x y width height of SHOT.
region_mean() {
  convert "$SHOT" -crop "$3x$4+$((WIN_X + $1))+$((WIN_Y + $2))" +repage \
    -format '%[fx:mean]' info:
}

# Takes screenshots (named $2) until the command after the name succeeds on
# one, for up to $1 seconds: frames run at the machine's pace.
poll_screen() {
  local seconds=$1 name=$2
  shift 2
  for _ in $(seq $((seconds * 5))); do
    screenshot "$name"
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# cover_view REFERENCE: lays a window over the whole 640 x 480 view until
# the screen differs from the picture REFERENCE there in more than half its
# pixels, takes it away, and leaves in SHOT ("uncovered") what the game
# drew again.
cover_view() {
  local reference=$1 cover
  covered() { (($(region_diff "$reference" "$SHOT" 0 0 640 480) > 640 * 480 / 2)); }
  xlogo -geometry "640x480+$WIN_X+$WIN_Y" &
  cover=$!
  poll_screen 5 covered covered || fail "the covering window did not show"
  kill "$cover"
  wait "$cover" 2>/dev/null
  sleep 0.5
  screenshot uncovered
}

# The fraction (0..1) of strongly red pixels in the rectangle of SHOT.
red_fraction() {
  convert "$SHOT" -crop "$3x$4+$((WIN_X + $1))+$((WIN_Y + $2))" +repage \
    -fx '(r > 0.8 && g < 0.35 && b < 0.35) ? 1 : 0' -format '%[fx:mean]' info:
}

# The number of pixels that differ beyond a little noise between the
# rectangles x y width height of two screenshots.
region_diff() {
  crop "$1" "$3" "$4" "$5" "$6" "$TEST_DIR/diff-a.png"
  crop "$2" "$3" "$4" "$5" "$6" "$TEST_DIR/diff-b.png"
  compare -metric AE -fuzz 3% "$TEST_DIR/diff-a.png" "$TEST_DIR/diff-b.png" null: 2>&1 |
    cut -d' ' -f1
}

# Asks a window to close as a window manager's close button does: the
# WM_DELETE_WINDOW message of WM_PROTOCOLS.
close_window() {
  python3 - "$1" <<'PY'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                         ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

display = x.XOpenDisplay(None)
if not display:
    sys.exit("close_window: no display")
window = int(sys.argv[1], 0)
event = XEvent()
event.xclient.type = 33  # ClientMessage
event.xclient.window = window
event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
event.xclient.data[1] = 0  # CurrentTime
x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
x.XFlush(display)
x.XCloseDisplay(display)
PY
}

# Waits up to $1 seconds for the game to end: GAME_STATUS is then its exit
# status, or "running". Not in a subshell: only this shell can wait for it.
wait_exit() {
  local steps
  steps=$(awk -v s="$1" 'BEGIN {print int(s * 20)}')
  for _ in $(seq "$steps"); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$GAME_PID" 2>/dev/null; then
    GAME_STATUS=running
  else
    wait "$GAME_PID"
    GAME_STATUS=$?
    GAME_PID=
  fi
}

# Loses the game started last: the gun down to its lowest (-9 degrees),
# then all three weapons fired at the tank's own feet, the enemy's fire
# helping, until the message box is up; its id is then BOX. With TEST_SEED
# at the fastest pace the game is lost so within 1000 ticks (4 s), at any
# pace of the keys.
lose_game() {
  xdotool keydown Next
  sleep 1.5
  xdotool keyup Next
  BOX=
  for _ in $(seq 300); do
    xdotool key z x c
    BOX=$(wait_window 1 not 640 537) && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended without a message"
  done
  fail "no message box after a minute of shelling the tank's own feet"
}

# The message boxes up now, one id a line: mapped windows titled "Kestrune"
# other than the game's own 640 x 537 window (and Qt's 1 x 1 leader).
message_boxes() {
  local id geometry size
  for id in $(xdotool search --name '^Kestrune$' 2>/dev/null); do
    geometry=$(window_geometry "$id")
    [ -n "$geometry" ] || continue
    size=$(cut -d' ' -f3,4 <<<"$geometry")
    [ "$size" = "640 537" ] || [ "$size" = "1 1" ] || echo "$id"
  done
}

# The message box BOX: its place and size BOX_X, BOX_Y, BOX_W, BOX_H.
box_geometry() {
  read -r BOX_X BOX_Y BOX_W BOX_H < <(window_geometry "$BOX")
  [ -n "$BOX_H" ] || fail "the message box went away"
}

# The upper half of the box BOX in SHOT, where its text is (the OK button is
# below), saved as the image $1.
box_text() {
  convert "$SHOT" -crop "${BOX_W}x$((BOX_H / 2))+$BOX_X+$BOX_Y" +repage "$1" 2>/dev/null
}

# The width in pixels of the dark ink in the image $1, 0 when it has none.
ink_width() {
  convert "$1" -colorspace gray -threshold 50% -negate -format '%@' info: 2>/dev/null |
    awk -F'[x+]' '{print ($1 > 0 && $2 > 0) ? $1 : 0}'
}

# Takes screenshots (named $1) until the text of the box BOX is drawn and
# the same on two in a row, for up to 5 seconds; its image is then
# $TEST_DIR/$1-text.png and its width TEXT_WIDTH.
box_text_drawn() {
  local name=$1 text=$TEST_DIR/$1-text.png pixels last=
  box_geometry
  for _ in $(seq 25); do
    screenshot "$name"
    box_text "$text"
    TEXT_WIDTH=$(ink_width "$text")
    if [ "$TEXT_WIDTH" -gt 0 ]; then
      pixels=$(convert "$text" rgb:- | md5sum)
      [ "$pixels" = "$last" ] && return 0
      last=$pixels
    fi
    sleep 0.2
  done
  fail "no text drawn in the message box"
}

# The length in pixels of the red health line Bar1 in SHOT (168 at full health).
bar1_length() {
  awk -v f="$(red_fraction 28 492 168 1)" 'BEGIN {printf "%d\n", f * 168 + 0.5}'
}
