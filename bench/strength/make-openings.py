#!/usr/bin/env python3
"""Writes the start positions of the strength matches: random openings of a few plies that the
engine, searching deeply, judges level. Each is played twice, once with either colour, so what
is left of an advantage cancels out.

Usage: make-openings.py SCHACH_TOOL COUNT PLIES SEED > openings.fen
"""
import random
import subprocess
import sys

LEVEL_WITHIN_CENTIPAWNS = 50
JUDGING_DEPTH = 5


def tool(schach_tool, *args):
    return subprocess.run([schach_tool, *args], check=True, capture_output=True, text=True).stdout.split()


def main():
    schach_tool, count, plies, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    chance = random.Random(seed)
    found = []
    while len(found) < count:
        fen = "startpos"
        for _ in range(plies):
            legal = tool(schach_tool, "legal", fen)
            choices = legal[1:legal.index("haslegal")]
            if not choices:
                break
            fen = " ".join(tool(schach_tool, "fen", fen, chance.choice(choices)))
        else:
            score = int(tool(schach_tool, "search", str(JUDGING_DEPTH), fen)[3])
            if abs(score) <= LEVEL_WITHIN_CENTIPAWNS and fen not in found:
                found.append(fen)
                print(fen, flush=True)


if __name__ == "__main__":
    main()
