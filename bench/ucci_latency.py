#!/usr/bin/env python3
"""Times isready, stop and quit sent to xiangqi-engine during a deep search.

Each round starts `go depth 30` from a different opening, lets it think for
a second, and measures the round trip of one command: isready until
readyok, stop until bestmove, quit until the process has ended. Prints the
least, median and greatest figure of each in milliseconds.

    bench/ucci_latency.py --engine build/bin/xiangqi-engine --rounds 20
"""

import argparse
import statistics
import subprocess
import sys
import time

OPENINGS = ["h2e2", "b2e2", "b0c2", "h0g2", "c3c4", "g3g4", "c0e2", "g0e2", "h2d2", "b2d2"]


class Engine:
    def __init__(self, path):
        self.process = subprocess.Popen([path, "ucci"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def read_until(self, prefix):
        while True:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("engine closed its output")
            if line.startswith(prefix):
                return line


def thinking(path, opening, think_s):
    engine = Engine(path)
    engine.send("position startpos moves " + opening)
    engine.send("go depth 30")
    engine.read_until("info depth 1 ")
    time.sleep(think_s)
    return engine


def round_trip(engine, command, prefix):
    started = time.monotonic()
    engine.send(command)
    if prefix:
        engine.read_until(prefix)
    else:
        engine.process.wait()
    return (time.monotonic() - started) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--engine", default="build/bin/xiangqi-engine")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--think", type=float, default=1.0, help="seconds before the command")
    args = parser.parse_args()

    figures = {"isready": [], "stop": [], "quit": []}
    for n in range(args.rounds):
        opening = OPENINGS[n % len(OPENINGS)]
        engine = thinking(args.engine, opening, args.think)
        figures["isready"].append(round_trip(engine, "isready", "readyok"))
        figures["stop"].append(round_trip(engine, "stop", "bestmove"))
        engine.send("go depth 30")
        time.sleep(args.think)
        figures["quit"].append(round_trip(engine, "quit", None))
    for command, values in figures.items():
        print("%-8s least %6.2f ms  median %6.2f ms  greatest %6.2f ms  (%d rounds)" % (
            command, min(values), statistics.median(values), max(values), len(values)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
