#!/usr/bin/env bash
# The real game window on this machine's OpenGL (Mesa's software rasteriser
# under an X server of its own, tests/with_xvfb.sh), against its goals:
#   - ticks per second and the interval between frames over SECONDS of play
#     (20 by default), with the terrain alone in the chase view (at least
#     0.99 x 250 ticks/s, p99 interval at most 6 ms), and with the grid
#     overlay on (W) while Z, X and C are fired all the time (at least
#     0.45 x 250); beside them a bare 4 ms Qt::PreciseTimer, measured in the
#     same run (bench/qt_timer_bench.cpp), and, with no goal, the tank
#     turning in place (Left held), so that the chase view moves and every
#     frame draws the terrain, as while the player drives;
#   - start-up, from the process's start to its first frame on the screen
#     (under 300 ms);
#   - the peak resident memory of a game (/usr/bin/time -v; under 120 MB,
#     taken as 120,000,000 bytes, the stricter reading).
# The game tells when each frame reached the screen through
# KESTRUNE_TICK_TRACE (app/tick_trace.h). An idle player lasts only seconds
# against the enemy: a game that ends is answered with OK and the next one
# started until the frames cover SECONDS. The first half second of every
# game (and of the bare timer) is its warm-up and left out of the tick
# figures. Builds nothing:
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

# The tests' helpers (start, windows, waiting for the end); they start
# "$KESTRUNE", here a wrapper that notes the time and runs the game under
# /usr/bin/time.
source "$here/../tests/app/x11.bash" "$game"
export XDG_RUNTIME_DIR=$TEST_DIR/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
KESTRUNE=$TEST_DIR/run-game
cat >"$KESTRUNE" <<EOF
#!/usr/bin/env bash
echo "\${EPOCHREALTIME/[.,]/}" >"\$RUN_DIR/start"
exec /usr/bin/time -v -o "\$RUN_DIR/time" "$game"
EOF
chmod +x "$KESTRUNE"

WarmUpUs=500000

now_us() { NOW=${EPOCHREALTIME/[.,]/}; }

# Microseconds of a trace's frames after the warm-up.
trace_span_us() {
  awk -v w="$WarmUpUs" 'NR == 1 {first = $1} {last = $1}
    END {s = (last - first) / 1000 - w; printf "%d", (s > 0 ? s : 0)}' "$1"
}

# CPU_TICKS: the CPU time the process $1 has had so far, in clock ticks.
# Read without starting a process, so as not to take a core from the game.
cpu_ticks() {
  local stat
  read -r stat <"/proc/$1/stat" || { CPU_TICKS=0; return; }
  stat=${stat##*) }
  set -- $stat
  CPU_TICKS=$((${12} + ${13}))
}

# True while the game's message box is up beside its window.
box_up() {
  [ "$(xdotool search --onlyvisible --name '^Kestrune$' 2>/dev/null | wc -l)" -gt 1 ]
}

# play_games CASE [grid|turn]: games one after another until their frames cover
# $seconds; each in $TEST_DIR/CASE-N. A game that stops using the CPU shows
# its message box: OK ends it. A game still on at the end gets SIGTERM,
# which closes its window.
play_games() {
  local case=$1 mode=${2:-} covered=0 n=0 stop pid last
  while ((covered < seconds * 1000000)); do
    n=$((n + 1))
    ((n <= 40)) || fail "$case: 40 games gave only $covered us of frames"
    export RUN_DIR=$TEST_DIR/$case-$n KESTRUNE_TICK_TRACE=$TEST_DIR/$case-$n/trace
    mkdir -p "$RUN_DIR"
    start_game_window
    pid=$(pgrep -P "$GAME_PID")
    case $mode in
      grid) xdotool key w ;;
      turn) xdotool keydown Left ;;
    esac
    now_us
    # What is left, the warm-up and a little for the first frame.
    stop=$((NOW + seconds * 1000000 - covered + WarmUpUs + 300000))
    cpu_ticks "$pid"
    last=$CPU_TICKS
    while now_us && ((NOW < stop)); do
      [ "$mode" != grid ] || xdotool key z x c
      sleep 0.25
      kill -0 "$pid" 2>/dev/null || break
      cpu_ticks "$pid"
      if ((CPU_TICKS - last < 3)) && box_up; then
        xdotool key Return
        break
      fi
      last=$CPU_TICKS
    done
    [ "$mode" != turn ] || xdotool keyup Left
    kill -0 "$pid" 2>/dev/null && kill -TERM "$pid"
    wait_exit 5
    [ "$GAME_STATUS" = 0 ] || fail "$case game $n ended with status $GAME_STATUS"
    [ -s "$KESTRUNE_TICK_TRACE" ] || fail "$case game $n left no trace"
    covered=$((covered + $(trace_span_us "$KESTRUNE_TICK_TRACE")))
  done
  unset KESTRUNE_TICK_TRACE
}

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg) before the run"
KESTRUNE_TICK_TRACE=$TEST_DIR/bare.trace "$bare" "$((seconds + 1))" 2>/dev/null ||
  fail "the bare timer failed"
play_games idle
play_games grid grid
play_games turn turn

python3 - "$TEST_DIR" "$seconds" "$WarmUpUs" <<'PY'
import glob, os, re, statistics, sys

out, seconds, warm_up_ns = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]) * 1000
Rate = 250  # ticks per second at 4 ms


def read_ns(path):
    with open(path) as f:
        return [int(line) for line in f if line.strip()]


def games(case):
    runs = glob.glob(os.path.join(out, case + "-*"))
    return sorted(runs, key=lambda d: int(d.rsplit("-", 1)[1]))


def ticks(traces):
    """Ticks/s after the warm-ups, the intervals' median and 99th percentile (ms), seconds."""
    count = span = 0
    intervals = []
    for t in traces:
        t = [x for x in t if x >= t[0] + warm_up_ns]
        if len(t) < 2:
            continue
        count += len(t) - 1
        span += t[-1] - t[0]
        intervals += [(b - a) / 1e6 for a, b in zip(t, t[1:])]
    intervals.sort()
    p99 = intervals[min(len(intervals) - 1, int(0.99 * len(intervals)))]
    return count / (span / 1e9), statistics.median(intervals), p99, span / 1e9


def verdict(ratio_ok):
    return "met" if ratio_ok else "MISSED"


traces = {case: [read_ns(os.path.join(d, "trace")) for d in games(case)] for case in ("idle", "grid", "turn")}
rows = [("bare 4 ms Qt::PreciseTimer", [read_ns(os.path.join(out, "bare.trace"))], None),
        ("terrain alone, chase view", traces["idle"], 0.99),
        ("grid on, Z X C fired", traces["grid"], 0.45),
        ("turning, chase view", traces["turn"], None)]
print(f"\nTicks, {seconds:g} s of frames per case after each game's first 0.5 s:")
print(f"{'case':28} {'games':>5} {'seconds':>7} {'ticks/s':>8} {'of 250':>7} {'median':>8} {'p99':>8}"
      f"   goal (ratio)")
for name, ts, goal in rows:
    rate, median, p99, span = ticks(ts)
    share = rate / Rate
    goal_text = "" if goal is None else \
        f"   {goal:.2f} x 250 ({share / goal:.2f}) {verdict(share >= goal)}"
    print(f"{name:28} {len(ts):5} {span:7.1f} {rate:8.1f} {share:7.3f} {median:6.2f}ms {p99:6.2f}ms"
          f"{goal_text}")
p99 = ticks(traces["idle"])[2]
print(f"terrain alone, p99 interval: {p99:.2f} ms, goal at most 6 ms ({p99 / 6:.2f}) {verdict(p99 <= 6)}")

startups = []
for d in games("idle") + games("grid"):
    with open(os.path.join(d, "start")) as f:
        start_ns = int(f.read()) * 1000
    startups.append((read_ns(os.path.join(d, "trace"))[0] - start_ns) / 1e6)
median, slowest = statistics.median(startups), max(startups)
print(f"\nStart-up to the first frame on the screen, {len(startups)} starts: median {median:.0f} ms,"
      f" slowest {slowest:.0f} ms; goal under 300 ms ({median / 300:.2f}, slowest"
      f" {slowest / 300:.2f}) {verdict(slowest < 300)}")
for case, name in (("idle", "terrain alone"), ("grid", "grid and shells")):
    peaks = []
    for d in games(case):
        with open(os.path.join(d, "time")) as f:
            kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", f.read()).group(1))
        t = read_ns(os.path.join(d, "trace"))
        peaks.append((kb * 1024 / 1e6, (t[-1] - t[0]) / 1e9))
    peak, length = max(peaks)
    print(f"Peak resident memory, {name}: {peak:.1f} MB = {peak * 1e6 / 2**20:.1f} MiB"
          f" (a game of {length:.1f} s); goal under 120 MB ({peak / 120:.2f}) {verdict(peak < 120)}")
PY
