#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game's sound, heard through a PulseAudio server of the test's own
# with a null sink, recorded from its monitor by parec: bursts when the
# player fires and shells burst, silence after M and with --mute, sound
# again after a second M; and a game that plays on, with at most one line
# on stderr, with no sound server at all and when the server goes away.
source "$(dirname "$0")/x11.bash"

# The server: no session bus (the test may run as root in CI, where there is
# none), no configuration of the machine's, its socket and runtime files in
# TEST_DIR, anonymous clients, one null sink.
PULSE_DIR=$TEST_DIR/pulse
mkdir -p "$PULSE_DIR/run" "$PULSE_DIR/home"
chmod 700 "$PULSE_DIR/run"
PULSE_PID=
start_pulse() {
  env HOME="$PULSE_DIR/home" XDG_RUNTIME_DIR="$PULSE_DIR/run" PULSE_RUNTIME_PATH="$PULSE_DIR/run" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$PULSE_DIR/no-bus" DISPLAY= \
    pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --disallow-exit \
    --realtime=no --high-priority=no --log-target=stderr \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$PULSE_DIR/socket" \
    --load="module-null-sink sink_name=kestrune_test rate=44100 channels=2" \
    2>"$PULSE_DIR/log" &
  PULSE_PID=$!
  for _ in $(seq 100); do
    pactl info >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  fail "the PulseAudio server did not start: $(cat "$PULSE_DIR/log")"
}
stop_pulse() { stop_process PULSE_PID; }
# The clients (the game, pactl, parec) find this server and no other, and
# never start one of their own.
printf 'autospawn = no\n' >"$PULSE_DIR/client.conf"
export PULSE_CLIENTCONFIG=$PULSE_DIR/client.conf PULSE_SERVER=unix:$PULSE_DIR/socket \
  XDG_RUNTIME_DIR=$PULSE_DIR/run
trap 'stop_recording; stop_pulse; cleanup' EXIT

# record NAME: the sink's monitor into $TEST_DIR/NAME.raw (16-bit stereo at
# 44.1 kHz) until stop_recording.
RECORD_PID=
record() {
  RECORDING=$TEST_DIR/$1.raw
  parec -d kestrune_test.monitor --raw --format=s16le --rate=44100 --channels=2 \
    --latency-msec=10 >"$RECORDING" 2>"$TEST_DIR/parec.err" &
  RECORD_PID=$!
  # Recording from here: the first bytes are in.
  for _ in $(seq 50); do
    [ -s "$RECORDING" ] && return 0
    sleep 0.05
  done
  fail "parec records nothing: $(cat "$TEST_DIR/parec.err")"
}
stop_recording() { stop_process RECORD_PID; }

# bursts: the bursts heard in RECORDING, one a line as "start peak" (start in
# seconds, peak level 0..1 of full scale). Sounds overlap in play, so a
# burst is an onset: the level over 10 ms jumps above 0.02 of full scale
# and three times the mean of the 50 ms before it; onsets 100 ms apart at
# least. Its peak is the loudest 10 ms of the 100 ms from its start.
bursts() {
  python3 - "$RECORDING" <<'PY'
import array, math, sys
data = array.array("h")
raw = open(sys.argv[1], "rb").read()
data.frombytes(raw[: len(raw) // 4 * 4])
window = 441  # 10 ms of stereo frames
levels = []
for i in range(0, len(data) // 2 - window, window):
    chunk = data[2 * i : 2 * (i + window)]
    levels.append(math.sqrt(sum(x * x for x in chunk) / len(chunk)) / 32768)
last = -100
for k, level in enumerate(levels):
    before = levels[max(0, k - 5) : k] or [0]
    if level > 0.02 and level > 3 * sum(before) / len(before) and k - last >= 10:
        print(f"{k * 0.01:.2f} {max(levels[k : k + 10]):.3f}")
        last = k
PY
}

# The loudest 10 ms of RECORDING, 0..1 of full scale.
loudest() {
  python3 - "$RECORDING" <<'PY'
import array, math, sys
data = array.array("h")
raw = open(sys.argv[1], "rb").read()
data.frombytes(raw[: len(raw) // 4 * 4])
loud = 0
for i in range(0, len(data) - 882, 882):
    chunk = data[i : i + 882]
    loud = max(loud, math.sqrt(sum(x * x for x in chunk) / len(chunk)) / 32768)
print(f"{loud:.4f}")
PY
}

# The title of the game's window.
title() { xdotool getwindowname "$WIN" 2>/dev/null; }

# The point in RECORDING reached now, in seconds: what parec has written.
recorded() { awk -v b="$(stat -c %s "$RECORDING")" 'BEGIN {printf "%.3f\n", b / 176400}'; }

# fire [KEY...]: fires weapon 1, 2 and 3 (or those of the keys given), half
# a second apart, the first at once; KEYS_AT: where in RECORDING each key went.
fire() {
  KEYS_AT=()
  local key keys=("$@")
  [ $# -gt 0 ] || keys=(z x c)
  for key in "${keys[@]}"; do
    KEYS_AT+=("$(recorded)")
    xdotool key "$key"
    sleep 0.5
  done
}

# Gives the stderr lines of the game now.
stderr_lines() { wc -l <"$GAME_ERR"; }

start_pulse

# 1. Sound. At 16 ticks a second the enemy first fires after 5 s: until
# then what is heard is the player's. The gun raised by 32 degrees, the
# player fires each weapon: each launch is heard at once, and the heavy
# shell's blast about 1.7 s later (weapon 2 flies off the map, weapon 3
# bursts by its fuse after 11 s).
GAME_ARGS=(--seed "$TEST_SEED" --pace 16)
play_heard() {
  wait_focus
  xdotool keydown Prior
  sleep 2
  xdotool keyup Prior
  record heard
  sleep 0.3
  fire
  sleep 2.5
  stop_recording
  local list
  list=$(bursts)
  # Each launch is a burst that begins within 0.2 s of its key (the X
  # server, the game and the sound server each take their time).
  local at
  for at in "${KEYS_AT[@]}"; do
    expect "no burst within 0.2 s of the key at $at s: $list" \
      awk -v at="$at" '$1 >= at - 0.02 && $1 <= at + 0.2 && $2 > 0.05 {found = 1}
                       END {exit !found}' <<<"$list" || return
  done
  expect "no blast 1 to 2.5 s after weapon 1's launch at ${KEYS_AT[0]} s: $list" \
    awk -v at="${KEYS_AT[0]}" '$1 >= at + 1 && $1 <= at + 2.5 {found = 1} END {exit !found}' \
    <<<"$list" || return
  # M: silence within a moment, whatever was playing, and the title says so.
  xdotool key m
  sleep 0.3
  expect "the title while muted is '$(title)'" test "$(title)" = "Kestrune — Muted" || return
  record muted
  fire
  sleep 1
  stop_recording
  expect "sound after M: loudest $(loudest)" awk -v l="$(loudest)" 'BEGIN {exit !(l < 0.001)}' ||
    return
  # M again: sound again, and the title back.
  xdotool key m
  sleep 0.3
  expect "the title after M again is '$(title)'" test "$(title)" = "Kestrune" || return
  # Weapon 1 fired 5 s ago has just reloaded: pressed until it fires.
  record unmuted
  for _ in 1 2 3 4; do
    xdotool key z
    sleep 0.5
  done
  stop_recording
  expect "no sound after M again: $(bursts)" awk -v l="$(loudest)" 'BEGIN {exit !(l > 0.05)}' ||
    return
  expect "the game said on stderr: $(cat "$GAME_ERR")" test "$(stderr_lines)" -eq 0
}
play play_heard

# 2. --mute: silent from the start, keys and enemy fire alike; M brings the
# sound.
PLAIN_ARGS=("${GAME_ARGS[@]}")
GAME_ARGS+=(--mute)
TITLE_PATTERN='^Kestrune — Muted$'
muted_start() {
  wait_focus
  record mute-option
  fire x c
  sleep 1
  stop_recording
  expect "sound with --mute: loudest $(loudest)" awk -v l="$(loudest)" 'BEGIN {exit !(l < 0.001)}' ||
    return
  xdotool key m
  sleep 0.3
  record mute-option-on
  sleep 0.3
  xdotool key z
  sleep 1
  stop_recording
  expect "no sound after M with --mute: $(bursts)" awk -v l="$(loudest)" 'BEGIN {exit !(l > 0.05)}'
}
play muted_start
TITLE_PATTERN='^Kestrune$'
GAME_ARGS=("${PLAIN_ARGS[@]}")

# plays_on HOW: the game, its sound gone HOW, still runs with one line on
# stderr at most, and closing it ends it with status 0.
plays_on() {
  kill -0 "$GAME_PID" 2>/dev/null || { FAILURE="the game ended $1"; return 1; }
  expect "more than one line on stderr: $(cat "$GAME_ERR")" test "$(stderr_lines)" -le 1 || return
  close_window "$WIN"
  wait_exit 10
  expect "closed $1: status $GAME_STATUS" test "$GAME_STATUS" = 0
}

# 3. The server goes away in play: the game plays on, and closes as ever.
server_gone() {
  wait_focus
  xdotool key z
  stop_pulse
  sleep 0.5
  fire
  sleep 0.5
  plays_on "when the sound server went away"
}
play server_gone

# 4. No sound server at all: the game plays, silent, and says so in one line
# at most.
no_server() {
  wait_focus
  fire
  sleep 0.5
  plays_on "without a sound server"
}
play no_server
echo "ok"
