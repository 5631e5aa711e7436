/*
 * Builds German phrases for cells, positions and moves out of piece letters, squares and flags.
 * Everything that names a piece goes through one lookup by letter, so cell names and move
 * sentences use the same nouns. The functions keep no state between calls and only read the game
 * or move they are given.
 */
#include "board/access/SpokenText.h"

namespace kalvoran::access {

namespace {
using rules::Square;

struct PieceWords {
  char letter;       // upper case
  const char* noun;  // "Dame"
  bool feminine;     // "weiße Dame", but "weißer Turm"
};

constexpr PieceWords kPieces[] = {
    {'K', "König", false},  {'Q', "Dame", true},      {'R', "Turm", false},
    {'B', "Läufer", false}, {'N', "Springer", false}, {'P', "Bauer", false},
};

// Either case finds the entry. A letter without one, such as ' ' for an empty square, gives
// nullptr, which the callers turn into an empty string.
const PieceWords* WordsOf(char letter) {
  const char upper = rules::ToUpperAscii(letter);
  for (const PieceWords& words : kPieces)
    if (words.letter == upper) return &words;
  return nullptr;
}

QString Noun(char letter) {
  const PieceWords* words = WordsOf(letter);
  return words ? QString::fromUtf8(words->noun) : QString();
}

QString SquareText(Square square) { return QString::fromStdString(rules::SquareName(square)); }

QString SideName(bool white) { return white ? QString::fromUtf8("Weiß") : QStringLiteral("Schwarz"); }

// The side to move is in check.
bool InCheck(const rules::ChessGame& game) {
  return game.WhiteToMove() ? game.WhiteKingAttackedAfter(Square::None, Square::None)
                            : game.BlackKingAttackedAfter(Square::None, Square::None);
}
}  // namespace

QString PieceName(char letter) {
  const PieceWords* words = WordsOf(letter);
  if (!words) return {};
  const bool white = rules::LetterColor(letter) == 1;
  // The ending follows the noun's gender, not the piece's colour: 'q' gives "schwarze Dame", 'R'
  // gives "weißer Turm".
  const char* adjective = white ? (words->feminine ? "weiße" : "weißer") : (words->feminine ? "schwarze" : "schwarzer");
  return QString::fromUtf8(adjective) + ' ' + QString::fromUtf8(words->noun);
}

QString CellName(Square square, char letter) {
  const QString piece = PieceName(letter);
  return SquareText(square) + ", " + (piece.isEmpty() ? QStringLiteral("leer") : piece);
}

QString PositionSentence(const rules::ChessGame& game) {
  const rules::GameResult& result = game.Result();
  const QString side = SideName(game.WhiteToMove());
  // Mate and stalemate come before the general test because they name the side to move; whatever
  // else ends the game is told as a draw.
  if (result.Has(rules::EndReason::Mate)) return side + " ist schachmatt.";
  if (result.Has(rules::EndReason::Stalemate)) return side + " ist patt.";
  if (result.IsOver()) return QStringLiteral("Die Partie ist remis.");
  return side + (InCheck(game) ? " am Zug, Schach." : " am Zug.");
}

QString MoveSentence(const board::MovePlayed& move) {
  QString text = SideName(move.white) + ": ";
  if (move.castling) {
    // The king's direction decides: e1 to g1 goes to a higher file and is short, e1 to c1 is long.
    text += rules::FileOfSquare(move.move.to) > rules::FileOfSquare(move.move.from) ? "kurze Rochade" : "lange Rochade";
  } else {
    text += Noun(move.piece) + ' ' + SquareText(move.move.from);
    if (move.captured != ' ')
      text += QString::fromUtf8(" schlägt ") + Noun(move.captured) + " auf " + SquareText(move.move.to);
    else
      text += " nach " + SquareText(move.move.to);
    if (move.enPassant) text += " en passant";
    if (move.move.promotion != '\0') text += ", wird " + Noun(move.move.promotion);
  }
  // Mate is tested first so that a mating move is not told as a mere check.
  if (move.mate) return text + ", Schachmatt.";
  if (move.check) return text + ", Schach.";
  return text + '.';
}

}  // namespace kalvoran::access
