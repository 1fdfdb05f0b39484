#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real game window as a player lives in it, on this machine's OpenGL
# (Mesa's software rasteriser under an X server of its own,
# tests/with_xvfb.sh), beside a reference measured in the same run: a
# window like the game's that draws cleared frames on the same tick
# schedule at the same picture rate (bench/reference_window.cpp).
#
#   bench/window_bench.sh BUILD_DIR [SECONDS]
#
# BUILD_DIR holds kestrune and bench/kestrune_reference_window (the script
# builds nothing); SECONDS (20 by default) of play per case, after each
# game's first half second, on a quiet machine and then on a busy one (a
# loop spinning on the last core, started and ended by the script). Every
# case runs at the default pace, 64 ticks a second, and at the fastest,
# --pace 250; the reference at the same pace.
#
# Cases: the still chase view (no key); turning in place (Left held);
# turning with the grid on (W, then Left held); driving (Up and Down held in
# turn, two seconds each) with Z, X and C fired four times a second and R
# held (riding the shell); minimized (by openbox, started for this case
# only), no key. The moving cases run a second time drawing every tick
# (KESTRUNE_REFRESH_HZ=250), for the CPU time the display's rate saves.
#
# For each: ticks and pictures per second, the picture interval's median
# and p99 (KESTRUNE_TICK_TRACE, app/tick_trace.h), the CPU time per second
# of play of the program and of the X server (utime + stime of
# /proc/PID/stat, every quarter second), start-up from the process's start
# to its first picture, and memory read just before the program ends: its
# peak resident set (VmHWM) and its own private memory (Anonymous, plus
# Private_Dirty of its shared mappings, from /proc/PID/smaps). Then the
# goals, met or MISSED, with the figure's ratio to the goal. bench/README.md
# says how each figure is computed.
#
# An idle player lasts only seconds against the enemy: a game whose message
# box is up gets OK, and the next starts until the games cover SECONDS.

set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: $0 BUILD_DIR [SECONDS]}" && pwd)
seconds=${2:-20}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 BUILD_DIR [SECONDS]" >&2; exit 2; }
game=$build/kestrune
reference=$build/bench/kestrune_reference_window
for program in "$game" "$reference"; do
  [ -x "$program" ] || { echo "window_bench.sh: $program is not built" >&2; exit 1; }
done
if [ -z "${KESTRUNE_BENCH_DISPLAY:-}" ]; then
  KESTRUNE_BENCH_DISPLAY=1 exec "$here/../tests/with_xvfb.sh" "$0" "$build" "$seconds"
fi

# The tests' helpers: fail, start_game_window, wait_exit, close_window, and
# the clean-up of TEST_DIR and of the program running (GAME_PID) on exit.
source "$here/../tests/app/x11.bash" "$game"
BUSY_PID=
WM_PID=
wm_stop() { stop_process WM_PID; }
busy_stop() { stop_process BUSY_PID; }
trap 'busy_stop; wm_stop; cleanup' EXIT

export XDG_RUNTIME_DIR=$TEST_DIR/runtime QT_QPA_PLATFORM=xcb QT_ENABLE_HIGHDPI_SCALING=0
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The X server with_xvfb.sh started beside this script.
xserver=$(pgrep -P "$PPID" -x Xvfb | head -1)
# Every program starts through this, which notes when it started.
KESTRUNE=$TEST_DIR/run
cat >"$KESTRUNE" <<'EOF'
#!/usr/bin/env bash
echo "${EPOCHREALTIME/[.,]/}" >"$RUN_DIR/start"
exec "$RUN_PROGRAM" --pace "$RUN_PACE" >"$RUN_DIR/out"
EOF
chmod +x "$KESTRUNE"

WarmUpUs=500000
PollSeconds=0.25

now_us() { NOW=${EPOCHREALTIME/[.,]/}; }

# CPU_TICKS: the CPU time the process $1 has had so far, in clock ticks
# (0 if there is no such process). Read without starting a process, so as
# not to take a core from the program measured.
cpu_ticks() {
  local stat
  CPU_TICKS=0
  [ -n "$1" ] && read -r stat 2>/dev/null <"/proc/$1/stat" || return
  stat=${stat##*) }
  set -- $stat
  CPU_TICKS=$((${12} + ${13}))
}

# Microseconds of a trace's ticks after the warm-up.
trace_span_us() {
  awk -v w="$WarmUpUs" '$1 == "T" {if (!n++) first = $2; last = $2}
    END {s = (last - first) / 1000 - w; printf "%d", (s > 0 ? s : 0)}' "$1"
}

# True while the game's message box is up beside its window.
box_up() {
  [ "$(xdotool search --onlyvisible --name '^Kestrune$' 2>/dev/null | wc -l)" -gt 1 ]
}

# The memory of the process $1 into $RUN_DIR/memory, in kB: its peak
# resident set; its anonymous pages (heap, stacks, written copies of file
# pages); the written pages of its shared mappings that no other process
# maps. A private mapping's dirty pages are all anonymous, so they are
# counted once, as anonymous.
read_memory() {
  {
    awk '/^VmHWM:/ {print $2}' "/proc/$1/status"
    awk '/^[0-9a-f]+-[0-9a-f]+ / {shared = substr($2, 4, 1) == "s"}
      /^Anonymous:/ {anonymous += $2}
      /^Private_Dirty:/ && shared {dirty += $2}
      END {print anonymous + 0; print dirty + 0}' "/proc/$1/smaps"
  } >"$RUN_DIR/memory"
}

# run LOAD PACE CASE [HZ]: programs one after another at PACE ticks a
# second until their ticks cover $seconds after each one's warm-up, each in
# $TEST_DIR/LOAD-pPACE-CASE[-HZ]-N:
# start (us since the epoch), trace, out (the program's stdout), memory,
# and cpu, a line every quarter second: the time (us) and the CPU time of
# the program and of the X server (clock ticks). CASE is reference or one
# of the game's: idle, turn, grid, drive, minimized. HZ stands for the
# display's rate.
run() {
  local load=$1 case=$3 hz=${4:-} covered=0 n=0 stop polls last cpu xcpu box drive
  export RUN_PACE=$2
  while ((covered < seconds * 1000000)); do
    n=$((n + 1))
    ((n <= 40)) || fail "$load $case at $RUN_PACE: 40 games covered only $covered us"
    export RUN_DIR=$TEST_DIR/$load-p$RUN_PACE-$case${hz:+-$hz}-$n
    mkdir "$RUN_DIR"
    if [ "$load" = busy ]; then
      taskset -c "$(($(nproc) - 1))" timeout $((seconds + 60)) sh -c 'while :; do :; done' &
      BUSY_PID=$!
    fi
    if [ -n "$hz" ]; then export KESTRUNE_REFRESH_HZ=$hz; else unset KESTRUNE_REFRESH_HZ; fi
    if [ "$case" = reference ]; then
      RUN_PROGRAM=$reference KESTRUNE_TICK_TRACE=$RUN_DIR/trace start_game
      WIN=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kestrune reference$' |
        head -1) || fail "no window of the reference"
    else
      RUN_PROGRAM=$game KESTRUNE_TICK_TRACE=$RUN_DIR/trace start_game_window
    fi
    case $case in
      turn) xdotool keydown Left ;;
      grid) xdotool key w keydown Left ;;
      drive) drive=Up; xdotool keydown r keydown Up ;;
      minimized)
        xdotool windowminimize "$WIN"
        for _ in $(seq 50); do
          [ -z "$(window_geometry "$WIN")" ] && break
          sleep 0.1
        done
        [ -z "$(window_geometry "$WIN")" ] || fail "$load minimized $n: the window stayed up"
        ;;
    esac
    now_us
    stop=$((NOW + seconds * 1000000 - covered + WarmUpUs + 300000))
    polls=0 last=0 box=0
    while now_us && ((NOW < stop)); do
      sleep "$PollSeconds"
      polls=$((polls + 1))
      if [ "$case" = drive ]; then
        if ((polls % 8 == 0)); then
          [ "$drive" = Up ] && drive=Down || drive=Up
          xdotool keyup Up keyup Down keydown "$drive" key z x c
        else
          xdotool key z x c
        fi
      fi
      kill -0 "$GAME_PID" 2>/dev/null || break
      now_us
      cpu_ticks "$xserver"
      xcpu=$CPU_TICKS
      cpu_ticks "$GAME_PID"
      cpu=$CPU_TICKS
      echo "$NOW $cpu $xcpu" >>"$RUN_DIR/cpu"
      # A game whose box is up has stopped ticking.
      if [ "$case" != reference ] && ((cpu - last < 2)) && box_up; then
        box=1
        break
      fi
      last=$cpu
    done
    case $case in
      turn | grid) xdotool keyup Left ;;
      drive) xdotool keyup Up keyup Down keyup r ;;
    esac
    if kill -0 "$GAME_PID" 2>/dev/null; then
      read_memory "$GAME_PID"
      if ((box)); then
        xdotool key Return
      elif [ "$case" = reference ]; then
        close_window "$WIN"
      else
        kill -TERM "$GAME_PID"
      fi
    fi
    wait_exit 5
    busy_stop
    [ "$GAME_STATUS" = 0 ] || fail "$load $case $n ended with status $GAME_STATUS"
    [ -s "$RUN_DIR/trace" ] || fail "$load $case $n left no trace"
    [ -s "$RUN_DIR/memory" ] || fail "$load $case $n ended before its memory was read"
    covered=$((covered + $(trace_span_us "$RUN_DIR/trace")))
  done
}

echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg) before the run"
Paces="64 250"
for load in quiet busy; do
  for pace in $Paces; do
    echo "$load machine, $pace ticks a second..." >&2
    run "$load" "$pace" reference
    run "$load" "$pace" idle
    for case in turn grid drive; do
      run "$load" "$pace" "$case"
      run "$load" "$pace" "$case" 250
    done
    HOME=$TEST_DIR XDG_CONFIG_HOME=$TEST_DIR/config openbox --sm-disable >/dev/null 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
      sleep 0.1
    done
    run "$load" "$pace" minimized
    wm_stop
  done
done
busy_stop

python3 - "$TEST_DIR" "$seconds" "$WarmUpUs" "$(getconf CLK_TCK)" "${xserver:+1}" $Paces <<'PY'
import os, statistics, sys

out, seconds, warm_up_ns = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]) * 1000
clock_ticks, has_xserver = int(sys.argv[4]), sys.argv[5] == "1"
paces = [int(p) for p in sys.argv[6:]]
NaN = float("nan")
CASES = [("reference", "reference: cleared frames"), ("idle", "still chase view"),
         ("turn", "turning"), ("turn-250", "  drawing every tick"),
         ("grid", "turning, grid on"), ("grid-250", "  drawing every tick"),
         ("drive", "driving, Z X C fired, R held"), ("drive-250", "  drawing every tick"),
         ("minimized", "minimized")]
PLAYED = ("idle", "turn", "grid", "drive")  # at the display's rate, as the player has them
MOVING = ("turn", "grid", "drive")


def lines(path):
    with open(path) as f:
        return [line.split() for line in f if line.strip()]


def runs(load, case):
    dirs = []
    while os.path.isdir(d := os.path.join(out, f"{load}-{case}-{len(dirs) + 1}")):
        dirs.append(d)
    return dirs


def measure(dirs):
    """A case's figures, its runs' spans after their warm-ups added up."""
    ticks = pictures = span = cpu = xcpu = cpu_span = 0
    intervals, startups, peaks, own = [], [], [], []
    for d in dirs:
        events = lines(os.path.join(d, "trace"))
        t = [int(ns) for kind, ns in events if kind == "T"]
        p = [int(ns) for kind, ns in events if kind == "P"]
        start_ns = int(lines(os.path.join(d, "start"))[0][0]) * 1000
        startups.append((p[0] - start_ns) / 1e6 if p else float("inf"))
        memory = lines(os.path.join(d, "memory"))
        peak_kb, anonymous_kb, shared_dirty_kb = (int(x[0]) for x in memory)
        peaks.append(peak_kb * 1024 / 1e6)
        own.append((anonymous_kb + shared_dirty_kb) * 1024 / 1e6)
        # From the first tick after the warm-up to the last tick.
        t = [x for x in t if x >= t[0] + warm_up_ns]
        if len(t) < 2:
            continue
        ticks += len(t) - 1
        span += t[-1] - t[0]
        p = [x for x in p if t[0] <= x <= t[-1]]
        pictures += len(p)
        intervals += [(b - a) / 1e6 for a, b in zip(p, p[1:])]
        samples = [(int(us) * 1000, int(c), int(x)) for us, c, x in lines(os.path.join(d, "cpu"))]
        samples = [s for s in samples if t[0] <= s[0] <= t[-1]]
        if len(samples) >= 2:
            (t0, c0, x0), (t1, c1, x1) = samples[0], samples[-1]
            cpu += c1 - c0
            xcpu += x1 - x0
            cpu_span += t1 - t0
    intervals.sort()
    per_second = lambda n: n / (span / 1e9) if span else NaN
    cores = lambda c: c / clock_ticks / (cpu_span / 1e9) if cpu_span else NaN
    return dict(runs=len(dirs), seconds=span / 1e9, ticks=per_second(ticks),
                pictures=per_second(pictures),
                median=statistics.median(intervals) if intervals else NaN,
                p99=intervals[int(0.99 * (len(intervals) - 1))] if intervals else NaN,
                cpu=cores(cpu), xcpu=cores(xcpu) if has_xserver else NaN,
                startups=startups, peak=max(peaks), own=max(own))


def judged(name, figure, goal, met):
    return f"{name} {figure / goal:.2f} {'met' if met else 'MISSED'}"


rate_line = lines(os.path.join(out, f"quiet-p{paces[0]}-reference-1", "out"))[0]
picture_rate = float(rate_line[-2])
print(f"Screen: Qt reports {rate_line[3]} Hz (QScreen::refreshRate()); the game's pictures"
      f" at {picture_rate:g} Hz")
print(f"{seconds:g} s of play per case after each game's first {warm_up_ns / 1e9:g} s,"
      f" at {' and at '.join(str(p) for p in paces)} ticks a second.")
print("CPU in cores (CPU seconds per second of play) of the program and of the X server.")
print("Memory in MB (10^6 bytes): the peak resident set and the program's own private memory.")
print("Goals with the ratio of the figure to the goal.")

for load, TickRate in ((load, pace) for load in ("quiet", "busy") for pace in paces):
    f = {case: measure(runs(load, f"p{TickRate}-{case}")) for case, _ in CASES}
    print(f"\n{load.capitalize()} machine, {TickRate} ticks a second" +
          (", a loop spinning on the last core:" if load == "busy" else ":"))
    print(f"{'case':30} {'runs':>4} {'seconds':>7} {'ticks/s':>7} {'pict/s':>6} {'median':>7}"
          f" {'p99':>7} {'CPU':>5} {'X CPU':>5} {'peak':>6} {'own':>5}")
    for case, name in CASES:
        c = f[case]
        print(f"{name:30} {c['runs']:4} {c['seconds']:7.1f} {c['ticks']:7.1f} {c['pictures']:6.1f}"
              f" {c['median']:5.1f}ms {c['p99']:5.1f}ms {c['cpu']:5.2f} {c['xcpu']:5.2f}"
              f" {c['peak']:6.1f} {c['own']:5.1f}")

    print("Goals:")
    low, high = 0.99 * TickRate, 1.01 * TickRate
    print(f"  ticks/s within 1 % of {TickRate}, {low:g} to {high:g}:",
          ", ".join(judged(c, f[c]["ticks"], TickRate, low <= f[c]["ticks"] <= high)
                    for c in PLAYED + ("minimized",)))
    goal, figure = 0.9 * picture_rate, f["turn"]["pictures"]
    print(f"  pictures/s turning at least 0.9 x {picture_rate:g} = {goal:g}:",
          judged(f"{figure:.1f}", figure, goal, figure >= goal))
    figure = f["grid"]["pictures"]
    print("  pictures/s turning with the grid at least 30:",
          judged(f"{figure:.1f}", figure, 30, figure >= 30))
    if TickRate > 1.5 * picture_rate:
        print("  CPU below drawing every tick:",
              ", ".join(judged(c, f[c]["cpu"], f[c + "-250"]["cpu"],
                               f[c]["cpu"] < f[c + "-250"]["cpu"]) for c in MOVING))
    else:
        print(f"  CPU below drawing every tick: not judged, {TickRate} ticks a second are"
              f" about as many as the {picture_rate:g} pictures")
    figure = f["idle"]["cpu"]
    print("  CPU of the still chase view at most 0.35:",
          judged(f"{figure:.2f}", figure, 0.35, figure <= 0.35))
    figure = f["minimized"]["cpu"]
    print("  CPU minimized at most 0.05:",
          judged(f"{figure:.2f}", figure, 0.05, figure <= 0.05))
    startups = [s for c in PLAYED for s in f[c]["startups"]]
    median, slowest = statistics.median(startups), max(startups)
    print(f"  start-up to the first picture under 300 ms, {len(startups)} starts:",
          judged(f"median {median:.0f} ms", median, 300, median < 300) + ",",
          judged(f"slowest {slowest:.0f} ms", slowest, 300, slowest < 300),
          f"(reference: median {statistics.median(f['reference']['startups']):.0f} ms)")
    goal = 1.5 * f["reference"]["peak"]
    print(f"  peak resident set at most 1.5 x the reference's = {goal:.1f} MB:",
          ", ".join(judged(c, f[c]["peak"], goal, f[c]["peak"] <= goal) for c in PLAYED))
    print("  own private memory at most 40 MB:",
          ", ".join(judged(c, f[c]["own"], 40, f[c]["own"] <= 40) for c in PLAYED))
PY
