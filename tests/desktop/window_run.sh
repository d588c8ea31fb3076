#!/usr/bin/env bash
# The real desktop window on a virtual display, driven by synthetic input:
# the window is resized to a landscape shape (the game stands between bars),
# a piece is clicked where the fitted board shows it, a gold pack is bought
# through the game's own confirmation dialog, a gift code is typed
# with a Backspace into the gift field and redeemed at a local gift server,
# and the main menu's quit question ends the game.
#
#   window_run.sh BIN_DIR
#
# Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

bin=$1
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "no $tool: skipped"; exit 77; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "---- game log (last lines)"
  tail -n 25 "$work/game.log" "$work/profile/xiangqi.log" 2>/dev/null || true
  exit 1
}

# Waits up to $2 seconds (a loaded machine is slow) for a command to succeed.
wait_for() {
  local what=$1 seconds=$2
  shift 2
  for ((i = 0; i < seconds * 10; i++)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for $what"
}

game_alive() { kill -0 "$game" 2>/dev/null; }
# A window run logs to its data folder, not to the terminal.
logged() { grep -qF -- "$1" "$work/profile/xiangqi.log"; }
# Waits for the game to log a line containing $1.
wait_log() { wait_for "the log line '$1'" "${2:-60}" logged "$1"; }

# A display of our own; Xvfb names it once it listens.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for "the virtual display" 30 test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"

# A gift server with one code on loopback; it prints its address.
"$bin/giftserver" --db "$work/gifts.sqlite" add SPRING 2 0 100 >/dev/null
"$bin/giftserver" --db "$work/gifts.sqlite" --port 0 >"$work/server.log" 2>&1 &
pids+=($!)
wait_for "the gift server" 30 grep -q "http://" "$work/server.log"
server=$(grep -o 'http://[^ ]*' "$work/server.log" | head -n 1)

SDL_AUDIODRIVER=dummy "$bin/xiangqi" --profile "$work/profile" --lang zh --server "$server" \
  >"$work/game.log" 2>&1 &
game=$!
pids+=("$game")

wait_for "the game's window" 60 xdotool search --pid "$game"
window=$(xdotool search --pid "$game" | head -n 1)
wait_log "desktop host: banner shown"  # the main menu is up
# The title is the game's name in the player's language.
title=$(xdotool getwindowname "$window")
[ "$title" = "象棋" ] || fail "the window's title is '$title'"

# Landscape: 0.75 pixels per design point, the design area from x = 400.
xdotool windowsize "$window" 1280 720
wait_for "the new window size" 30 sh -c \
  "xdotool getwindowgeometry '$window' | grep -q 'Geometry: 1280x720'"
sleep 1
at() {  # a click at design point (x, y) of the fitted area
  local px py
  px=$(awk -v x="$1" 'BEGIN { printf "%d", 400 + 0.75 * x }')
  py=$(awk -v y="$2" 'BEGIN { printf "%d", 720 - 0.75 * y }')
  xdotool mousemove --window "$window" "$px" "$py" click 1
  sleep 0.3
}

game_alive || fail "the game ended after the resize"


at 320 474   # 全盘对弈 (full games)
wait_log "url : "  # the map: wait a moment for its entrance
sleep 2
at 320 690   # the first level
wait_log "the max search time"
sleep 3      # the pieces fly in
# The left red cannon (b2), then a diagonal point (d3): a cannon cannot go
# there, so the game answers that the move breaks the rules.
at 145 331
at 261 391
wait_log "着法不符合规则" 30

# A gold pack from the game's gold button: the purchase is confirmed in the
# game's own dialog, which this bare X server (no core fonts) can show, and
# the pack is credited and consumed.
at 382 806   # the gold counter's button
sleep 2
at 175 575   # the first pack
sleep 1.5
at 230 452   # 购买 (buy)
wait_log "sandbox store: purchase of gold1 answered ok" 30
wait_log "sandbox store: consumed" 30
xdotool key --window "$window" Escape   # the shop closes
sleep 1.5

# Back to the main menu and into the gift dialog.
xdotool key --window "$window" Escape
sleep 2
xdotool key --window "$window" Escape
sleep 3
at 320 229   # the gift button
sleep 2
xdotool type --window "$window" --delay 60 "SPRINGX"
xdotool key --window "$window" BackSpace
sleep 0.5
game_alive || fail "Backspace in the gift field ended the game"
at 230 392   # redeem
wait_log '"golds":100' 30
sleep 1.5
at 320 392   # the toast's OK
sleep 1
at 320 500   # the field: the keyboard opens on it again

# Esc puts the keyboard away, closes the dialog, then asks before quitting.
xdotool key --window "$window" Escape
sleep 0.5
xdotool key --window "$window" Escape
sleep 1
game_alive || fail "the game ended without asking"
xdotool key --window "$window" Escape
sleep 1.5
game_alive || fail "the main menu's back key ended the game without asking"
at 230 392   # 退出 (quit)
for ((i = 0; i < 300; i++)); do game_alive || break; sleep 0.1; done
game_alive && fail "the game is still running after 'quit'"
wait "$game" || fail "the game exited with an error"
logged "desktop host: exit" || fail "the game ended some other way"
grep -qE "desktop host|JavaBind|^OK$" "$work/game.log" && fail "diagnostics on the terminal"
echo "PASS"
