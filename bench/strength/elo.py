#!/usr/bin/env python3
"""Rates the players of the strength matches: the Elo of each with its 95 % interval, by
maximum likelihood over every finished game of the result files. Stockfish, limited to an Elo
value by its UCI_Elo option, is the anchor: "Stockfish E" is held at E. Without any Stockfish
game the ratings are relative to "Stufe 1" at 0.

A game scores 1, ½ or 0; the expected score of A against B is 1 / (1 + 10^((Rb − Ra) / 400)).
The interval comes from the curvature of the likelihood at its peak (each game's variance taken
as p(1 − p), a little wide when games are drawn), so the error of the anchors' ladder to a
player adds up along the way.

Usage: elo.py RESULT.pgn...   prints a Markdown table
"""
import math
import re
import sys
from collections import defaultdict

SCORES = {"1-0": 1.0, "0-1": 0.0, "1/2-1/2": 0.5}
TAG = re.compile(r'^\[(White|Black|Result) "(.*)"\]')


def read_games(paths):
    """(white, black, score of white) of every finished game."""
    games = []
    for path in paths:
        tags = {}
        with open(path, encoding="utf-8", errors="replace") as pgn:
            for line in pgn:
                found = TAG.match(line)
                if found:
                    tags[found.group(1)] = found.group(2)
                    if len(tags) == 3:
                        if tags["Result"] in SCORES:
                            games.append((tags["White"], tags["Black"], SCORES[tags["Result"]]))
                        tags = {}
    return games


def anchor_of(name):
    found = re.fullmatch(r"Stockfish (\d+)", name)
    return float(found.group(1)) if found else None


def expected(difference):
    return 1.0 / (1.0 + 10.0 ** (-difference / 400.0))


def solve(matrix, vector):
    """Gaussian elimination with partial pivoting; the matrices here are small."""
    n = len(vector)
    rows = [list(matrix[i]) + [vector[i]] for i in range(n)]
    for column in range(n):
        pivot = max(range(column, n), key=lambda r: abs(rows[r][column]))
        rows[column], rows[pivot] = rows[pivot], rows[column]
        if abs(rows[column][column]) < 1e-12:
            raise ValueError("a player is not linked to the anchor by any game")
        for r in range(n):
            if r != column:
                factor = rows[r][column] / rows[column][column]
                rows[r] = [a - factor * b for a, b in zip(rows[r], rows[column])]
    return [rows[i][n] / rows[i][i] for i in range(n)]


def inverse(matrix):
    n = len(matrix)
    columns = [solve(matrix, [1.0 if i == j else 0.0 for i in range(n)]) for j in range(n)]
    return [[columns[j][i] for j in range(n)] for i in range(n)]


def rate(games):
    """{player: (elo, half-width of the 95 % interval or 0 for an anchor)}."""
    players = sorted({p for g in games for p in g[:2]})
    fixed = {p: anchor_of(p) for p in players if anchor_of(p) is not None}
    if not fixed:
        fixed = {"Stufe 1": 0.0}
    free = [p for p in players if p not in fixed]
    index = {p: i for i, p in enumerate(free)}
    ratings = {p: fixed.get(p, 0.0) for p in players}
    scale = math.log(10.0) / 400.0
    for _ in range(200):
        gradient = [0.0] * len(free)
        information = [[0.0] * len(free) for _ in free]
        for white, black, score in games:
            p = expected(ratings[white] - ratings[black])
            for player, sign in ((white, 1.0), (black, -1.0)):
                if player in index:
                    gradient[index[player]] += sign * scale * (score - p)
            weight = scale * scale * p * (1.0 - p)
            for a in (white, black):
                for b in (white, black):
                    if a in index and b in index:
                        information[index[a]][index[b]] += weight if a == b else -weight
        step = solve(information, gradient)
        for player, i in index.items():
            ratings[player] += max(-400.0, min(400.0, step[i]))
        if max((abs(s) for s in step), default=0.0) < 1e-6:
            break
    else:
        raise ValueError("no maximum: a player won or lost every game against the rest")
    covariance = inverse(information) if free else []
    return {p: (ratings[p], 1.96 * math.sqrt(covariance[index[p]][index[p]]) if p in index else 0.0)
            for p in players}


def main():
    games = read_games(sys.argv[1:])
    played = defaultdict(int)
    points = defaultdict(float)
    for white, black, score in games:
        played[white] += 1
        played[black] += 1
        points[white] += score
        points[black] += 1.0 - score
    ratings = rate(games)
    print("| Spieler | Partien | Punkte | Elo | 95 % |")
    print("|---|---:|---:|---:|---:|")
    for player, (elo, interval) in sorted(ratings.items(), key=lambda item: item[1][0]):
        width = "Anker" if interval == 0.0 else f"± {interval:.0f}"
        print(f"| {player} | {played[player]} | {points[player]:g} | {elo:.0f} | {width} |")


if __name__ == "__main__":
    main()
