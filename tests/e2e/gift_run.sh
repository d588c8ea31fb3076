#!/usr/bin/env bash
# A gift code redeemed end to end: a local gift server on a free loopback
# port, the game pointed at it, the script scripts/NAME.txt played.
set -euo pipefail
game=$1 server=$2 script=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
"$server" --db "$work/gifts.sqlite" add SPRING2 2 0 100
"$server" --db "$work/gifts.sqlite" --port 0 > "$work/server.out" &
server_pid=$!
trap 'kill "$server_pid" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  [[ -s "$work/server.out" ]] && break
  sleep 0.1
done
url=$(head -n1 "$work/server.out")
[[ $url == http://127.0.0.1:* ]] || { echo "gift server did not start" >&2; exit 1; }
XQ_GAME_SERVER_URL=$url "$game" --headless --profile "$work/profile" --script "$script" --frame 160x240
