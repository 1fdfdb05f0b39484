#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a command under an X server of its own: a fresh Xvfb on a free display
# (1280 x 1024 at 24-bit colour unless XVFB_SCREEN says otherwise, GLX on Mesa
# llvmpipe unless XVFB_ARGS does),
# stopped when the command ends. Exits with the command's exit status.
# -noreset: by default the server resets whenever its last client leaves,
# and a client connecting meanwhile (the next xdotool, the program under
# test) is turned away.
set -uo pipefail
fifo=$(mktemp -u /tmp/kestrune-xvfb.XXXXXX)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 ${XVFB_SCREEN:-1280x1024x24} -nolisten tcp -noreset ${XVFB_ARGS:-+extension GLX} \
  3>"$fifo" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null; wait $xvfb_pid 2>/dev/null; rm -f "$fifo"' EXIT
if ! read -r -t 30 display <"$fifo"; then
  echo "with_xvfb.sh: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$display"
unset WAYLAND_DISPLAY
"$@"
