#!/usr/bin/env python3
"""Plays xiangqi-engine against itself through the UCCI loop on a clock.

Each game gets its own two engine processes and opens with a different pair
of first moves, so that the deterministic search plays different games. Both
sides get `go time T increment I opptime ...` in milliseconds; the script
keeps the clocks itself and ends a game on a time forfeit, an illegal move
(checked with `xiangqi-engine judge`), mate, a repetition ruling or the ply
limit (a draw). Not part of CI: see bench/README.md for a result.

    bench/ucci_match.py --engine build/bin/xiangqi-engine --games 50
"""

import argparse
import concurrent.futures
import subprocess
import sys
import time

RED_OPENINGS = ["h2e2", "b2e2", "b0c2", "h0g2", "c3c4", "g3g4", "c0e2", "g0e2", "h2d2", "b2d2"]
BLACK_REPLIES = ["h7e7", "b9c7", "h9g7", "c6c5", "g6g5"]

# Verdicts of `xiangqi-engine judge`, from the mover's side.
ILLEGAL = {1, 2}
MOVER_WINS = {3, 6}
MOVER_LOSES = {4}
DRAW = {5}


class Engine:
    def __init__(self, path):
        self.process = subprocess.Popen([path, "ucci"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1)
        self.send("ucci")
        self.read_until("ucciok")
        self.send("setoption usemillisec true")

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def read_until(self, *prefixes):
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("engine closed its output")
            if line.startswith(prefixes):
                return line.split()

    def close(self):
        self.send("quit")
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()


def judge(path, moves, move):
    result = subprocess.run([path, "judge", "startpos", " ".join(moves), move],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("judge refused the game: " + result.stderr.strip())
    return int(result.stdout)


def play(path, number, time_ms, increment_ms, max_plies):
    moves = [RED_OPENINGS[number % len(RED_OPENINGS)],
             BLACK_REPLIES[(number // len(RED_OPENINGS)) % len(BLACK_REPLIES)]]
    engines = [Engine(path), Engine(path)]
    clocks = [time_ms, time_ms]
    longest_think = 0
    least_left = time_ms
    outcome = "draw by the ply limit"
    try:
        while len(moves) < max_plies:
            side = len(moves) % 2
            engine = engines[side]
            engine.send("position startpos moves " + " ".join(moves))
            started = time.monotonic()
            engine.send("go time %d increment %d opptime %d oppincrement %d"
                        % (clocks[side], increment_ms, clocks[1 - side], increment_ms))
            answer = engine.read_until("bestmove", "nobestmove")
            spent = int((time.monotonic() - started) * 1000)
            longest_think = max(longest_think, spent)
            clocks[side] -= spent
            least_left = min(least_left, clocks[side])
            mover = "red" if side == 0 else "black"
            other = "black" if side == 0 else "red"
            if clocks[side] < 0:
                outcome = "%s forfeits on time" % mover
                break
            clocks[side] += increment_ms
            if answer[0] == "nobestmove":
                outcome = "%s answers nobestmove" % mover
                break
            move = answer[1]
            verdict = judge(path, moves, move)
            moves.append(move)
            if verdict in ILLEGAL:
                outcome = "%s plays the illegal move %s" % (mover, move)
                break
            if verdict in MOVER_WINS:
                outcome = "%s wins" % mover
                break
            if verdict in MOVER_LOSES:
                outcome = "%s wins" % other
                break
            if verdict in DRAW:
                outcome = "draw by repetition"
                break
    finally:
        for engine in engines:
            engine.close()
    return {"number": number, "outcome": outcome, "plies": len(moves),
            "longest_think": longest_think, "least_left": least_left}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--engine", default="build/bin/xiangqi-engine")
    parser.add_argument("--games", type=int, default=50)
    parser.add_argument("--time-ms", type=int, default=6000)
    parser.add_argument("--increment-ms", type=int, default=100)
    parser.add_argument("--max-plies", type=int, default=200)
    parser.add_argument("--parallel", type=int, default=3)
    args = parser.parse_args()

    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.parallel) as pool:
        games = list(pool.map(lambda n: play(args.engine, n, args.time_ms, args.increment_ms,
                                             args.max_plies), range(args.games)))
    tally = {}
    for game in games:
        print("game %2d: %-40s %3d plies, longest think %5d ms, least left %6d ms"
              % (game["number"] + 1, game["outcome"], game["plies"], game["longest_think"],
                 game["least_left"]))
        kind = "illegal move" if "illegal" in game["outcome"] else game["outcome"]
        tally[kind] = tally.get(kind, 0) + 1
    forfeits = sum(1 for g in games if "forfeits" in g["outcome"])
    illegal = sum(1 for g in games if "illegal" in g["outcome"])
    print("%d games in %.0f s, %d+%d ms per side: %s" % (
        len(games), time.monotonic() - started, args.time_ms, args.increment_ms,
        ", ".join("%s %d" % item for item in sorted(tally.items()))))
    print("time forfeits %d, illegal moves %d, longest think %d ms, least clock left %d ms" % (
        forfeits, illegal, max(g["longest_think"] for g in games),
        min(g["least_left"] for g in games)))
    return 1 if forfeits or illegal else 0


if __name__ == "__main__":
    sys.exit(main())
