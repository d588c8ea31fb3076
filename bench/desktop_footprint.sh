#!/usr/bin/env bash
# The desktop window's footprint on the main menu as shipped (its logo
# floats for the menu's first 8 s, then stands still), on a virtual
# display of its own:
#
#   bench/desktop_footprint.sh [BIN] [SECONDS] [VAR=VALUE ...]
#
# BIN defaults to build/bin/xiangqi, SECONDS (how long top samples) to 20;
# the rest is put in the game's environment (SDL_RENDER_DRIVER=opengl
# draws with GL as before the renderer choice). Prints resident memory and
# threads 8 s after the start (the splash is over), the threads' CPU, the
# mean of top's one-second samples, and /usr/bin/time's maximum resident
# size at the end.
set -euo pipefail
bin=${1:-build/bin/xiangqi}
seconds=${2:-20}
shift $(($# < 2 ? $# : 2))
for tool in Xvfb top /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "no $tool"; exit 1; }
done

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 300); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"

env "$@" /usr/bin/time -v -o "$work/time" "$bin" --profile "$work/profile" >"$work/game.log" 2>&1 &
timer=$!
sleep 8
game=$(pgrep -P "$timer")
grep -E 'VmRSS|Threads' "/proc/$game/status"
ps -L -o tid,comm,pcpu -p "$game"
top -b -d 1 -n "$seconds" -p "$game" |
  awk -v pid="$game" '$1 == pid { sum += $9; n++ } END { printf "CPU: %.1f %% of a core (mean of %d samples)\n", sum / n, n }'
grep -h '^desktop:' "$work/game.log" || true
kill "$game"
wait "$timer" || true
grep 'Maximum resident' "$work/time"
