#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The desktop's settings, the wrong ones too, on a 1024 x 768 screen
# (XVFB_SCREEN) under a window manager: each gives a window on this X
# display that fits the screen, frame and all, and ends with status 0 on
# SIGTERM; or one line on stderr and a status from 1 to 125, as without a
# display or on a screen too small for the window. Never a game played out
# of sight, a hang, an abort or a crash.
source "$(dirname "$0")/x11.bash"

export HOME=$TEST_DIR XDG_CONFIG_HOME=$TEST_DIR/config XDG_CACHE_HOME=$TEST_DIR/cache
# Qt says nothing about its runtime directory: stderr has the game's lines only.
export XDG_RUNTIME_DIR=$TEST_DIR/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
WM_PID=
trap 'cleanup; [ -z "$WM_PID" ] || kill "$WM_PID" 2>/dev/null' EXIT
openbox --sm-disable >"$TEST_DIR/openbox.log" 2>&1 &
WM_PID=$!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w = $NF} /Height:/ {h = $NF}
  END {print w, h}')
((screen_w == 1024 && screen_h == 768)) || fail "a $screen_w x $screen_h screen, not 1024 x 768"

# The game's largest mapped window titled Kestrune (a "You Lost!" box may
# follow it): "id width height", once there is one, for up to 30 seconds.
largest_window() {
  local id geometry
  for _ in $(seq 300); do
    for id in $(xdotool search --name '^Kestrune$' 2>/dev/null); do
      geometry=$(window_geometry "$id")
      [ -n "$geometry" ] && echo "$id $(cut -d' ' -f3,4 <<<"$geometry")"
    done | sort -k2,2n | tail -1 | grep -v ' 1 1$' && return 0
    kill -0 "$GAME_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# outcome: a window of WxH pixels, "larger" (than 640 x 537, as the scale
# asks), or "line" (no window); the one line on stderr, as a grep pattern
# ("-": nothing on stderr); the settings (@DISPLAY: the display's name).
while read -r outcome said settings; do
  what=${settings//@DISPLAY/$DISPLAY}
  read -ra assignments <<<"$what"
  if [ "$outcome" = line ]; then
    # A screen of another size is on an X server of its own.
    runner=()
    [[ $what != *XVFB_SCREEN=* ]] || runner=("$(dirname "$0")/../with_xvfb.sh")
    timeout 10 env "${assignments[@]}" "${runner[@]}" "$KESTRUNE" 2>"$TEST_DIR/stderr"
    status=$?
    ((status >= 1 && status <= 125)) || fail "$what: status $status"
  else
    env "${assignments[@]}" "$KESTRUNE" 2>"$TEST_DIR/stderr" &
    GAME_PID=$!
    read -r win w h < <(largest_window) || fail "$what: no window titled Kestrune"
    if [ "$outcome" = larger ]; then
      ((w > 640 && h > 537)) || fail "$what: a $w x $h window, not scaled up"
    else
      [ "${w}x$h" = "$outcome" ] || fail "$what: a $w x $h window, not $outcome"
    fi
    read -r x y _ _ < <(window_geometry "$win")
    # The frame openbox puts around it: left, right, top, bottom.
    read -r left right top bottom < <(xprop -id "$win" _NET_FRAME_EXTENTS |
      awk -F' = ' '{gsub(",", ""); print $2}')
    ((x - ${left:-0} >= 0 && y - ${top:-0} >= 0 && x + w + ${right:-0} <= screen_w &&
      y + h + ${bottom:-0} <= screen_h)) ||
      fail "$what: the window at $x,$y, $w x $h, framed $left $right $top $bottom, is off the screen"
    sleep 1
    kill -0 "$GAME_PID" 2>/dev/null || fail "$what: the game ended"
    kill -TERM "$GAME_PID"
    wait_exit 10
    [ "$GAME_STATUS" = 0 ] || fail "$what: status $GAME_STATUS after SIGTERM"
  fi
  lines=$(wc -l <"$TEST_DIR/stderr")
  if [ "$said" = - ]; then
    ((lines == 0)) || fail "$what: $lines lines on stderr"
  else
    ((lines == 1)) && grep -q -- "$said" "$TEST_DIR/stderr" ||
      fail "$what: not one line matching '$said' on stderr"
  fi
done <<'EOF'
640x537 QT_SCALE_FACTOR.is.not QT_SCALE_FACTOR=0
640x537 QT_SCALE_FACTOR.is.not QT_SCALE_FACTOR=-1
640x537 QT_SCALE_FACTOR.is.not QT_SCALE_FACTOR=nan
640x537 QT_SCALE_FACTOR.is.not QT_SCALE_FACTOR=inf
640x537 QT_SCALE_FACTOR.is.not QT_SCALE_FACTOR=big
larger lowered QT_SCALE_FACTOR=100
larger lowered QT_SCALE_FACTOR=1.5
320x269 raised QT_SCALE_FACTOR=0.001
larger lowered QT_FONT_DPI=192
640x537 - QT_QPA_PLATFORM=offscreen
640x537 - QT_QPA_PLATFORM=minimal
640x537 - QT_QPA_PLATFORM=vnc
640x537 - QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0
640x537 - QT_QPA_PLATFORM=eglfs
640x537 - QT_QPA_PLATFORM=linuxfb
640x537 - QT_QPA_PLATFORM=xbc
line needs.an.X.display QT_QPA_PLATFORM=offscreen DISPLAY=
line needs.an.X.display QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-0 DISPLAY=
line screen.5 DISPLAY=@DISPLAY.5
line too.small XVFB_SCREEN=320x240x24
EOF
echo "ok"
