#!/usr/bin/env python3
"""Plays two players against each other and reports the Elo difference.

A player is one of
    xq:PATH[:LEVEL[:BUDGET]]   xiangqi-engine's `best` command, which searches
                               exactly as the game does: LEVEL 0-3 (3, full
                               strength, by default; "-" for a build without
                               levels) within BUDGET ms (the game's budget, of
                               which about half is used; 5000 by default)
    uci:PATH:MOVETIME[:NAME=VALUE,...]
                               a UCI engine that plays xiangqi (UCI_Variant),
                               MOVETIME ms a move, with its options set
    clock:PATH:TIME:INCREMENT  xiangqi-engine's UCCI loop on a clock
                               (`go time T increment I ...`, milliseconds)

Every opening of OPENINGS (a red move and a black reply) is played twice,
each player having red once, until --games are played. The script keeps the
game itself: moves are judged with `xiangqi-engine judge` (illegal moves,
mate, repetition rulings); a game ends as a draw at --max-plies (256, the
game's own limit). UCI engines count ranks from 1 (h3e3), the
xiangqi-engine from 0 (h2e2); the script converts. Each engine process runs
pinned to --cores.

    bench/ucci_match.py xq:build/bin/xiangqi-engine:0:500 \\
        xq:build/bin/xiangqi-engine:1:800 --games 200 --parallel 6
"""

import argparse
import concurrent.futures
import math
import subprocess
import sys
import time

RED_OPENINGS = ["h2e2", "b2e2", "b0c2", "h0g2", "c3c4", "g3g4", "c0e2", "g0e2", "h2d2", "b2d2"]
BLACK_REPLIES = ["h7e7", "b7e7", "b9c7", "h9g7", "c6c5", "g6g5", "c9e7", "g9e7", "h7d7", "b7f7"]
OPENINGS = [[red, black] for black in BLACK_REPLIES for red in RED_OPENINGS]

# Verdicts of `xiangqi-engine judge`, from the mover's side.
ILLEGAL = {1, 2}
MOVER_WINS = {3, 6}
MOVER_LOSES = {4}
DRAW = {5}


def to_uci(move):
    return move[0] + str(int(move[1]) + 1) + move[2] + str(int(move[3]) + 1)


def from_uci(move):
    files = [i for i, c in enumerate(move) if c.isalpha()]
    return move[0] + str(int(move[1:files[1]]) - 1) + move[files[1]] + str(
        int(move[files[1] + 1:]) - 1)


class Pipe:
    def __init__(self, command, cores):
        self.process = subprocess.Popen(["taskset", "-c", cores] + command,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True, bufsize=1)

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
        try:
            self.send("quit")
            self.process.wait(timeout=5)
        except (subprocess.TimeoutExpired, BrokenPipeError):
            self.process.kill()


class LevelPlayer:
    """The game's own search, one process per move."""

    def __init__(self, described, cores):
        parts = described.split(":")
        self.path = parts[1]
        self.level = parts[2] if len(parts) > 2 else "3"
        self.budget = parts[3] if len(parts) > 3 else "5000"
        self.cores = cores

    def move(self, moves, clocks, side):
        level = [] if self.level == "-" else [self.level]
        result = subprocess.run(["taskset", "-c", self.cores, self.path, "best", "startpos",
                                 " ".join(moves), self.budget] + level,
                                capture_output=True, text=True)
        words = result.stdout.split()
        if len(words) > 1 and words[1] != "0000":
            return words[1]
        sys.stderr.write("no move from %s (status %d): %s %s\n" % (
            " ".join(moves), result.returncode, result.stdout.strip(), result.stderr.strip()))
        return None

    def close(self):
        pass


class UciPlayer:
    def __init__(self, described, cores):
        parts = described.split(":")
        self.movetime = int(parts[2])
        self.pipe = Pipe([parts[1]], cores)
        self.pipe.send("uci")
        self.pipe.read_until("uciok")
        self.pipe.send("setoption name UCI_Variant value xiangqi")
        for option in (parts[3].split(",") if len(parts) > 3 and parts[3] else []):
            name, value = option.split("=")
            self.pipe.send("setoption name %s value %s" % (name, value))
        self.pipe.send("isready")
        self.pipe.read_until("readyok")

    def move(self, moves, clocks, side):
        self.pipe.send("position startpos moves " + " ".join(to_uci(m) for m in moves))
        self.pipe.send("go movetime %d" % self.movetime)
        answer = self.pipe.read_until("bestmove")
        return from_uci(answer[1]) if answer[1] not in ("(none)", "0000") else None

    def close(self):
        self.pipe.close()


class ClockPlayer:
    def __init__(self, described, cores):
        parts = described.split(":")
        self.increment = int(parts[3])
        self.pipe = Pipe([parts[1], "ucci"], cores)
        self.pipe.send("ucci")
        self.pipe.read_until("ucciok")
        self.pipe.send("setoption usemillisec true")
        self.start_ms = int(parts[2])

    def move(self, moves, clocks, side):
        self.pipe.send("position startpos moves " + " ".join(moves))
        self.pipe.send("go time %d increment %d opptime %d oppincrement %d"
                       % (clocks[side], self.increment, clocks[1 - side], self.increment))
        answer = self.pipe.read_until("bestmove", "nobestmove")
        return answer[1] if answer[0] == "bestmove" else None

    def close(self):
        self.pipe.close()


def make_player(described, cores):
    kind = described.split(":")[0]
    return {"xq": LevelPlayer, "uci": UciPlayer, "clock": ClockPlayer}[kind](described, cores)


def judge(path, moves, move):
    result = subprocess.run([path, "judge", "startpos", " ".join(moves), move],
                            capture_output=True, text=True)
    if result.returncode != 0:
        raise RuntimeError("judge refused the game: " + result.stderr.strip())
    return int(result.stdout)


def play(args, number):
    """The score of the first player (1, 0.5, 0) and how the game ended."""
    moves = list(OPENINGS[(number // 2) % len(OPENINGS)])
    first_is_red = number % 2 == 0
    descriptions = [args.first, args.second] if first_is_red else [args.second, args.first]
    players = [make_player(described, args.cores) for described in descriptions]
    clock_ms = [int(s.split(":")[2]) if s.startswith("clock:") else 0 for s in descriptions]
    red_score = 0.5
    outcome = "draw by the ply limit"
    try:
        while len(moves) < args.max_plies:
            side = len(moves) % 2
            started = time.monotonic()
            move = players[side].move(moves, clock_ms, side)
            if descriptions[side].startswith("clock:"):
                clock_ms[side] -= int((time.monotonic() - started) * 1000)
                if clock_ms[side] < 0:
                    red_score, outcome = 1 - side, "time forfeit"
                    break
                clock_ms[side] += players[side].increment
            if move is None:
                red_score, outcome = 1 - side, "no move"
                break
            verdict = judge(args.judge, moves, move)
            moves.append(move)
            if verdict in ILLEGAL:
                red_score, outcome = 1 - side, "illegal move " + move
                break
            if verdict in MOVER_WINS or verdict in MOVER_LOSES:
                mover_wins = verdict in MOVER_WINS
                red_score = (1 - side) if mover_wins else side
                outcome = "mate or ruling"
                break
            if verdict in DRAW:
                red_score, outcome = 0.5, "draw by repetition"
                break
    finally:
        for player in players:
            player.close()
    score = red_score if first_is_red else 1 - red_score
    return {"number": number, "score": score, "outcome": outcome, "plies": len(moves)}


def elo(score):
    score = min(max(score, 1e-3), 1 - 1e-3)
    return -400 * math.log10(1 / score - 1)


def summary(games):
    n = len(games)
    scores = [g["score"] for g in games]
    mean = sum(scores) / n
    sd = math.sqrt(max(sum(s * s for s in scores) / n - mean * mean, 0) / n)
    wins = scores.count(1)
    draws = scores.count(0.5)
    return ("%d games: +%d =%d -%d, score %.1f %%, Elo %+.0f (95 %%: %+.0f to %+.0f)"
            % (n, wins, draws, n - wins - draws, 100 * mean, elo(mean),
               elo(mean - 1.96 * sd), elo(mean + 1.96 * sd)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("first")
    parser.add_argument("second")
    parser.add_argument("--judge", default="build/bin/xiangqi-engine")
    parser.add_argument("--games", type=int, default=200)
    parser.add_argument("--max-plies", type=int, default=256)
    parser.add_argument("--parallel", type=int, default=6)
    parser.add_argument("--cores", default="2-14")
    args = parser.parse_args()

    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.parallel) as pool:
        games = list(pool.map(lambda n: play(args, n), range(args.games)))
    outcomes = {}
    for game in games:
        outcomes[game["outcome"]] = outcomes.get(game["outcome"], 0) + 1
    print("%s vs %s" % (args.first, args.second))
    print("first player: " + summary(games))
    print("%.0f s, mean %.0f plies; %s" % (
        time.monotonic() - started, sum(g["plies"] for g in games) / len(games),
        ", ".join("%s %d" % item for item in sorted(outcomes.items()))))
    return 1 if any(g["outcome"].startswith("illegal") for g in games) else 0


if __name__ == "__main__":
    sys.exit(main())
