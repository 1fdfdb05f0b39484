#!/usr/bin/env bash
# The real game window on this machine's OpenGL (Mesa's software rasteriser
# under an X server of its own, tests/with_xvfb.sh), against its goals:
#   - the tick rate and the interval between frames for SECONDS of play
#     (20 by default) with the terrain alone in the chase view, and again
#     with the grid overlay on (W) and Z, X and C fired all the time; beside
#     them, a bare 4 ms Qt::PreciseTimer measured in the same run;
#   - start-up, from the process's start to its first frame on the screen;
#   - the peak resident memory of a game (/usr/bin/time -v).
# The game says when each frame reached the screen through
# KESTRUNE_TICK_TRACE (app/tick_trace.h). An idle player lasts only seconds
# against the enemy: a game that ends is answered with OK and the next one
# started, until its frames cover SECONDS. Builds nothing:
#   bench/window_bench.sh BUILD_DIR [SECONDS]
# with BUILD_DIR holding kestrune and bench/kestrune_qt_timer_bench.

set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-20}
game=$build/kestrune
bare=$build/bench/kestrune_qt_timer_bench
for program in "$game" "$bare"; do
  [ -x "$program" ] || { echo "window_bench.sh: $program is not built" >&2; exit 1; }
done
if [ -z "${KESTRUNE_BENCH_DISPLAY:-}" ]; then
  KESTRUNE_BENCH_DISPLAY=1 exec "$here/../tests/with_xvfb.sh" "$0" "$build" "$seconds"
fi

# The tests' helpers (windows, closing, waiting for the end); they run
# "$KESTRUNE", here a wrapper that notes the start time and runs the game
# under /usr/bin/time.
source "$here/../tests/app/x11.bash" "$game"
export XDG_RUNTIME_DIR=$TEST_DIR/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
KESTRUNE=$TEST_DIR/run-game
cat >"$KESTRUNE" <<EOF
#!/usr/bin/env bash
echo "\$EPOCHREALTIME" >"\$RUN_DIR/start"
exec /usr/bin/time -v -o "\$RUN_DIR/time" "$game"
EOF
chmod +x "$KESTRUNE"

# Seconds covered by the frames of a trace.
trace_span() {
  awk 'NR == 1 {first = $1} {last = $1} END {printf "%.3f", (NR > 1 ? (last - first) / 1e9 : 0)}' "$1"
}

now_ms() { echo $((${EPOCHREALTIME/./} / 1000)); }

# True while the game's message box is up beside its window.
box_up() {
  [ "$(xdotool search --onlyvisible --name '^Kestrune$' 2>/dev/null | wc -l)" -gt 1 ]
}

# play_games CASE [grid]: games one after another until their frames cover
# $seconds; each in $TEST_DIR/CASE-N.
play_games() {
  local case=$1 grid=${2:-} covered=0 n=0 stop ended
  while awk -v c="$covered" -v s="$seconds" 'BEGIN {exit !(c < s - 0.05)}'; do
    n=$((n + 1))
    [ "$n" -le 40 ] || fail "$case: 40 games gave only $covered s of frames"
    export RUN_DIR=$TEST_DIR/$case-$n KESTRUNE_TICK_TRACE=$TEST_DIR/$case-$n/trace
    mkdir -p "$RUN_DIR"
    start_game_window
    [ -z "$grid" ] || xdotool key w
    # Half a second more than what is left, for the first frames.
    stop=$(awk -v now="$(now_ms)" -v c="$covered" -v s="$seconds" \
      'BEGIN {printf "%.0f", now + (s - c + 0.5) * 1000}')
    ended=
    while [ "$(now_ms)" -lt "$stop" ]; do
      [ -z "$grid" ] || xdotool key z x c
      sleep 0.25
      kill -0 "$GAME_PID" 2>/dev/null || { ended=crashed; break; }
      if box_up; then
        ended=lost
        xdotool key Return
        break
      fi
    done
    [ -n "$ended" ] || close_window "$WIN"
    wait_exit 5
    if [ "$GAME_STATUS" = running ]; then
      kill "$(pgrep -P "$GAME_PID")" 2>/dev/null
      wait_exit 5
    fi
    [ "$GAME_STATUS" = 0 ] || fail "$case game $n ended with status $GAME_STATUS"
    [ -s "$KESTRUNE_TICK_TRACE" ] || fail "$case game $n left no trace"
    covered=$(awk -v c="$covered" -v s="$(trace_span "$KESTRUNE_TICK_TRACE")" \
      'BEGIN {print c + s}')
  done
  unset KESTRUNE_TICK_TRACE
}

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg) before the run"
KESTRUNE_TICK_TRACE=$TEST_DIR/bare.trace "$bare" "$seconds" 2>/dev/null ||
  fail "the bare timer failed"
play_games idle
play_games grid grid

python3 - "$TEST_DIR" "$seconds" <<'PY'
import glob, os, re, statistics, sys

out, seconds = sys.argv[1], float(sys.argv[2])
Rate = 250  # ticks per second at 4 ms


def read_ns(path):
    with open(path) as f:
        return [int(line) for line in f if line.strip()]


def ticks(traces):
    """Ticks per second over all games, the intervals' median and 99th percentile (ms)."""
    count = span = 0
    intervals = []
    for t in traces:
        count += len(t) - 1
        span += t[-1] - t[0]
        intervals += [(b - a) / 1e6 for a, b in zip(t, t[1:])]
    intervals.sort()
    p99 = intervals[min(len(intervals) - 1, int(0.99 * len(intervals)))]
    return count / (span / 1e9), statistics.median(intervals), p99, span / 1e9, len(traces)


def games(case):
    runs = sorted(glob.glob(os.path.join(out, case + "-*")), key=lambda d: int(d.rsplit("-", 1)[1]))
    return [(d, read_ns(os.path.join(d, "trace"))) for d in runs]


cases = [("bare 4 ms Qt::PreciseTimer", [read_ns(os.path.join(out, "bare.trace"))], None),
         ("terrain alone, chase view", [t for _, t in games("idle")], 0.99),
         ("grid on, Z X C fired", [t for _, t in games("grid")], 0.45)]
print(f"\nTicks, {seconds:g} s of frames per case (goal: ticks/s at least the share of 250):")
print(f"{'case':28} {'games':>5} {'ticks/s':>8} {'of 250':>7} {'median':>8} {'p99':>8}"
      f" {'goal':>6} {'ratio':>6}")
for name, traces, goal in cases:
    rate, median, p99, span, n = ticks(traces)
    share = rate / Rate
    verdict = "" if goal is None else f" {goal:6.2f} {share / goal:6.2f} {'met' if share >= goal else 'MISSED'}"
    print(f"{name:28} {n:5} {rate:8.1f} {share:7.3f} {median:6.2f}ms {p99:6.2f}ms{verdict}")
_, _, p99, _, _ = ticks(cases[1][1])
print(f"terrain alone: interval p99 {p99:.2f} ms, goal at most 6 ms, ratio {p99 / 6:.2f}"
      f" {'met' if p99 <= 6 else 'MISSED'}")

startups, peaks = [], []
for d, t in games("idle") + games("grid"):
    with open(os.path.join(d, "start")) as f:
        start = float(f.read()) * 1e9
    startups.append((t[0] - start) / 1e6)
    with open(os.path.join(d, "time")) as f:
        kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", f.read()).group(1))
    peaks.append((kb / 1024, (t[-1] - t[0]) / 1e9))
median = statistics.median(startups)
print(f"\nStart-up to the first frame on the screen, {len(startups)} starts: median {median:.0f} ms,"
      f" slowest {max(startups):.0f} ms; goal under 300 ms, ratio {median / 300:.2f}"
      f" (slowest {max(startups) / 300:.2f}) {'met' if max(startups) < 300 else 'MISSED'}")
peak, length = max(peaks)
longest = max(s for _, s in peaks)
print(f"Peak resident memory: {peak:.1f} MB (its game {length:.1f} s; longest game {longest:.1f} s);"
      f" goal under 120 MB, ratio {peak / 120:.2f} {'met' if peak < 120 else 'MISSED'}")
PY
