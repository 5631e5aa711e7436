#!/usr/bin/env python3
"""The rating of the strength matches: known scores give the textbook differences, a ladder
carries the anchor down, and a result file is read as XBoard writes it."""
import math
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no cache folder beside the benchmark scripts
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../bench/strength"))
import elo  # noqa: E402  (found through the path just set)


def games(white, black, wins, draws, losses):
    return [(white, black, 1.0)] * wins + [(white, black, 0.5)] * draws + [(white, black, 0.0)] * losses


class RatingTest(unittest.TestCase):
    def test_a_score_gives_the_logistic_difference_and_its_interval(self):
        rated = elo.rate(games("Stufe 5", "Stockfish 1500", 75, 0, 25))
        self.assertEqual(rated["Stockfish 1500"], (1500.0, 0.0))
        self.assertAlmostEqual(rated["Stufe 5"][0], 1500 + 400 * math.log10(3), places=3)
        # 100 games at 75 %: the standard error is 1 / sqrt(100 · ¾ · ¼) in logits.
        self.assertAlmostEqual(rated["Stufe 5"][1], 1.96 * 400 / math.log(10) / math.sqrt(100 * 0.75 * 0.25), places=3)

    def test_a_ladder_carries_the_anchor_down_and_widens_the_interval(self):
        rated = elo.rate(games("Stufe 5", "Stockfish 1400", 50, 0, 50) + games("Stufe 4", "Stufe 5", 40, 20, 40))
        self.assertAlmostEqual(rated["Stufe 4"][0], 1400.0, places=3)
        self.assertGreater(rated["Stufe 4"][1], rated["Stufe 5"][1])

    def test_without_stockfish_the_first_level_is_zero(self):
        rated = elo.rate(games("Stufe 1", "Stufe 2", 25, 0, 75))
        self.assertEqual(rated["Stufe 1"][0], 0.0)
        self.assertGreater(rated["Stufe 2"][0], 0.0)

    def test_a_clean_sweep_has_no_rating(self):
        with self.assertRaises(ValueError):
            elo.rate(games("Stufe 8", "Stockfish 1350", 10, 0, 0))

    def test_the_result_file_is_read_by_its_tags_and_unfinished_games_are_left_out(self):
        text = ('[Event "?"]\n[White "Stufe 2"]\n[Black "Stufe 3"]\n[Result "0-1"]\n\n1. e4 e5 0-1\n\n'
                '[Event "?"]\n[White "Stufe 3"]\n[Black "Stufe 2"]\n[Result "1/2-1/2"]\n\n1. d4 1/2-1/2\n\n'
                '[Event "?"]\n[White "Stufe 2"]\n[Black "Stufe 3"]\n[Result "*"]\n\n1. c4 *\n')
        with tempfile.NamedTemporaryFile("w", suffix=".pgn", delete=False) as pgn:
            pgn.write(text)
        try:
            self.assertEqual(elo.read_games([pgn.name]), [("Stufe 2", "Stufe 3", 0.0), ("Stufe 3", "Stufe 2", 0.5)])
        finally:
            os.unlink(pgn.name)


if __name__ == "__main__":
    sys.exit(unittest.main())
