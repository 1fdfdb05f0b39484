#!/usr/bin/env bash
# Closing the window in the middle of a game ends the program at once, with
# status 0 and no message.
source "$(dirname "$0")/x11.bash"

close_mid_game() {
  xdotool keydown Up  # the tank on the move, a frame due every 4 ms
  sleep 1
  # The enemy may have won meanwhile: its message box blocks the window.
  if wait_window 1 not 640 537 >/dev/null; then
    xdotool keyup Up
    return 1
  fi
  close_window "$WIN"
  wait_exit 1
  xdotool keyup Up
  expect "still running a second after the window was closed" \
    test "$GAME_STATUS" != running || return
  expect "exit status $GAME_STATUS after the window was closed" test "$GAME_STATUS" = 0
}

play close_mid_game
echo "ok"
