#!/usr/bin/env bash
# The end of a game: the player shells the ground at the tank's own feet,
# the enemy's fire helping, until its health is gone. "You Lost!" shows in a
# box without icon, no frame runs while it is up, and OK ends the program
# with status 0.
source "$(dirname "$0")/x11.bash"

RELOAD_LINES="232 488 177 41"

start_game_window
lose_game

read -r box_x box_y box_w box_h < <(window_geometry "$BOX")
screenshot box
# The box of the game's end has no icon: nothing red in it, unlike the
# critical icon of the start-up failure.
red=$(WIN_X=$box_x WIN_Y=$box_y red_fraction 0 0 "$box_w" "$box_h")
[ "$red" = 0 ] || fail "the message box has an icon (red fraction $red)"

# No frame runs behind the box: the reload lines, half filled after the
# last shots, stay as they are.
lines=$(region_sum $RELOAD_LINES)
sleep 1
screenshot box-later
[ "$(region_sum $RELOAD_LINES)" = "$lines" ] || fail "frames run while the message is shown"
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before OK"

xdotool key Return
wait_exit 3
[ "$GAME_STATUS" = 0 ] || fail "exit status $GAME_STATUS after OK"
echo "ok"
