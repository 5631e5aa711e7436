/*
 * Gives the soak programs a board in a known state, input to play on it and a verdict on its
 * record. A seed decides which start position is picked; its text is parsed and written to the
 * board, and moves then come from the list of legal ones or from synthetic mouse events. A second
 * rules object replays the record to judge the result. Setup failures end the process with status
 * 2, while a record that disagrees comes back as text for the caller to report. Nothing is shared
 * between calls except two constant position lists. A QApplication must exist before a window is
 * built or a mouse event sent.
 */
#include "tests/soak/SoakSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <cstdlib>

#include "board/notation/Fen.h"
#include "board/rules/ChessGame.h"

namespace kalvoran::soak {

// Text without leading digits gives seed 0, not a random one. The system seed joins two 32-bit
// draws into 64 bits.
std::uint64_t SeedFromArguments(int argc, char** argv, int index) {
  if (argc > index) return std::strtoull(argv[index], nullptr, 10);
  return (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
}

// Built on the first call and alive until the program ends, so callers may keep the reference.
// Picks go by index: adding, removing or reordering entries changes which game an old seed
// repeats.
const std::vector<std::string>& OpeningPositions() {
  static const std::vector<std::string> positions = {
      "startpos",
      "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
      "r3k2r/pp1n1ppp/2p1pn2/q7/1bPP4/2N1PN2/PP1B1PPP/R2QKB1R w KQkq -",
      "r4rk1/1pp2ppp/p1n5/4p3/4P1n1/2N2N2/PPP2PPP/R4RK1 b - -",
      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6",
  };
  return positions;
}

const std::vector<std::string>& StartPositions() {
  static const std::vector<std::string> positions = [] {
    std::vector<std::string> all = OpeningPositions();
    all.insert(all.end(), {
                              // Rich in castling.
                              "r3k2r/8/8/8/8/8/8/R3K2R w KQkq -",
                              "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
                              "r3k2r/pppq1ppp/2npbn2/2b1p3/2B1P3/2NPBN2/PPPQ1PPP/R3K2R b KQkq -",
                              "r3k2r/1b4bq/8/8/8/8/7B/R3K2R w KQkq -",
                              // Promotions close at hand.
                              "8/P1k5/8/8/8/8/5Kp1/8 w - -",
                              "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - -",
                              "8/2P5/8/8/8/8/5p2/K6k w - -",
                              "3r4/4P3/8/8/1k6/8/2K5/8 w - -",
                              // Endgames.
                              "8/5pk1/6p1/8/3P4/6P1/5PK1/8 w - -",
                              "4k3/8/8/8/8/8/PPPP4/4K3 w - -",
                              "8/8/4k3/8/8/4K3/4P3/8 w - -",
                              "8/8/8/3k4/8/8/8/R3K3 w Q -",
                              "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -",
                              "8/8/3k4/8/8/8/3Q4/3K4 b - -",
                              "8/k7/3p4/p2P1p2/P2P1P2/8/8/K7 w - -",
                              "8/8/1p2k3/p1p5/P1P5/1P2K3/8/8 b - -",
                          });
    return all;
  }();
  return positions;
}

// The text is parsed before the board is touched, and a bad one ends the program.
void SetUpPosition(TChessBrd& board, const std::string& fen) {
  std::string error;
  const auto position = kalvoran::notation::ParseFen(fen, error);
  if (!position) {
    std::fprintf(stderr, "soak: bad start position %s: %s\n", fen.c_str(), error.c_str());
    std::exit(2);
  }
  board.NewGame();
  board.SetPosition(QString::fromStdString(position->placement));
  board.SetWhiteToMove(position->whiteToMove);
  board.SetCastlingAllowed(position->castling);
  // 0 means the position has no en passant square.
  if (position->enPassant != 0) board.SetEnPassant(static_cast<Square>(position->enPassant));
}

// Asks the board about all 64 × 64 pairs. A promotion appears once, since a pair carries no piece
// choice. The fixed order keeps a seeded pick from the list repeatable.
std::vector<Move> LegalMoves(const TChessBrd& board) {
  std::vector<Move> moves;
  for (int from = 1; from <= 64; ++from)
    for (int to = 1; to <= 64; ++to)
      if (board.IsLegalMove(static_cast<Square>(from), static_cast<Square>(to)))
        moves.emplace_back(static_cast<Square>(from), static_cast<Square>(to));
  return moves;
}

namespace {

// One side's turn in the record, counted 1w, 1b, 2w, 2b and so on.
struct EntryId {
  int move;
  bool white;
  bool operator==(const EntryId&) const = default;
  EntryId Next() const { return white ? EntryId{move, false} : EntryId{move + 1, true}; }
};

std::string Describe(EntryId id) { return std::to_string(id.move) + (id.white ? "w" : "b"); }

// Reports only the first difference, in the order placement, castling, en passant; empty means all
// three agree.
std::string StateMismatch(const std::string& what, const std::string& placement, CastleSet castling, Square enPassant,
                          const MoveInfo& entry) {
  if (placement != entry.Placement) return what + ": position '" + placement + "' != '" + entry.Placement + "'";
  if (castling != entry.Castling)
    return what + ": castling " + std::to_string(castling) + " != " + std::to_string(entry.Castling);
  if (enPassant != entry.EnPassantSq)
    return what + ": en passant " + rules::SquareName(enPassant) + " != " + rules::SquareName(entry.EnPassantSq);
  return {};
}

}  // namespace

// An entry holds the position before its move, so executing the move of 1w must give the position
// stored in 1b. The walk stops at the first disagreement.
std::string RecordMismatch(const TChessBrd& board) {
  const rules::ChessGame& game = board.Game();
  const EntryId end{game.RecordEndMove(), game.RecordEndWhite()};
  const EntryId current{board.CurrentMove(), board.WhiteToMove()};
  EntryId id{1, true};
  // A game set up with Black to move has no 1w entry and starts at 1b.
  if (!game.RecordEntry(1, true).HasPosition) id = {1, false};
  if (!game.RecordEntry(id.move, id.white).HasPosition) {
    // Nothing played yet: the board stands where the game was set up.
    if (current == EntryId{1, true} || current == EntryId{1, false}) return {};
    return "no record, but the board is at entry " + Describe(current);
  }

  rules::ChessGame replay;
  const MoveInfo& first = game.RecordEntry(id.move, id.white);
  replay.SetPosition(first.Placement);
  replay.SetWhiteToMove(id.white);
  replay.SetCastlingAllowed(first.Castling);
  replay.SetEnPassant(first.EnPassantSq);
  bool currentSeen = false;
  for (;;) {
    const MoveInfo& entry = game.RecordEntry(id.move, id.white);
    if (!entry.HasPosition) return "entry " + Describe(id) + " is missing before the record end";
    if (std::string diff = StateMismatch("replay at " + Describe(id), replay.Position(), replay.CastlingAllowed(),
                                         replay.EnPassant(), entry);
        !diff.empty())
      return diff;
    // The board may stand at an entry before the record's end, so it is compared on the way, not
    // after the loop.
    if (id == current) {
      currentSeen = true;
      if (std::string diff = StateMismatch("board at its current entry " + Describe(id), board.Position().toStdString(),
                                           board.CastlingAllowed(), board.EnPassant(), entry);
          !diff.empty())
        return diff;
    }
    // Leaves before the move check: the last entry needs a position but no move leading on.
    if (id == end) break;
    if (!entry.HasMove) return "entry " + Describe(id) + " has no move before the record end";
    // Squares count from 1 and the placement text from 0, so square 64 is read at index 63. If the
    // next entry has no position, nothing is read here and the next pass reports it as missing.
    const MoveInfo& next = game.RecordEntry(id.Next().move, id.Next().white);
    // A promotion keeps in the record only the piece it made: the replay chooses the same.
    if (next.HasPosition) replay.SetPromotionPiece(next.Placement[static_cast<std::size_t>(entry.ToSq) - 1]);
    if (!replay.ExecuteMove(entry.FromSq, entry.ToSq))
      return "recorded move " + rules::SquareName(entry.FromSq) + rules::SquareName(entry.ToSq) + " at entry " +
             Describe(id) + " is refused on replay";
    id = id.Next();
  }
  if (!currentSeen) return "the board's entry " + Describe(current) + " lies outside the record";
  return {};
}

// The board is a child of the window, so deleting the window deletes both. There is no destructor:
// whoever creates this struct deletes the window.
BoardWindow::BoardWindow() : window(new QWidget), board(new TChessBrd(window)) {
  window->resize(8 * 40 + 2 * 24 + 40, 8 * 40 + 2 * 24 + 40);
  board->SetLeft(20);
  board->SetTop(20);
  window->show();
  // Painting needs the event loop, so events are pumped here, for at most 10 seconds.
  QElapsedTimer waited;
  waited.start();
  while (!board->FirstPaintDone() && waited.elapsed() < 10000) QApplication::processEvents();
  if (!board->FirstPaintDone()) {
    std::fprintf(stderr, "soak: the board was never painted\n");
    std::exit(2);
  }
}

namespace {
QPoint Centre(const TChessBrd& board, Square square) {
  const int half = board.SizeOfSquare() / 2;
  return board.SquareTopLeft(square) + QPoint(half, half);
}

// A mouse event as the window system hands it to the board (points in board coordinates).
void SendMouse(TChessBrd& board, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  // sendEvent runs the board's handlers before it returns and does not take the event over, so a
  // local object will do.
  QMouseEvent event(type, at, board.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&board, &event);
}
}  // namespace

// Leaves the button held; the caller must send the release or destroy the board.
void StartDrag(TChessBrd& board, Square from) {
  const QPoint start = Centre(board, from);
  SendMouse(board, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  // Follows the platform's drag threshold: with a distance of 10 the pointer moves 12 pixels on
  // both axes.
  const int step = QApplication::startDragDistance() + 2;
  SendMouse(board, QEvent::MouseMove, start + QPoint(step, step), Qt::NoButton, Qt::LeftButton);
}

void DragPiece(TChessBrd& board, Square from, Square to) {
  StartDrag(board, from);
  const QPoint target = Centre(board, to);
  SendMouse(board, QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton);
  SendMouse(board, QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
}

// Depends on order, both of the moves and of from and to within a move. An empty list returns the
// starting value.
std::uint64_t HashMoves(const std::vector<Move>& moves) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const auto& [from, to] : moves)
    for (const int byte : {static_cast<int>(from), static_cast<int>(to)}) {
      hash ^= static_cast<std::uint64_t>(byte);
      // Unsigned multiplication wraps modulo 2^64, which the hash relies on.
      hash *= 1099511628211ull;
    }
  return hash;
}

}  // namespace kalvoran::soak
