// fen and pgn: positions and games as text, through the game model and the notation.
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <ostream>
#include <sstream>

#include "board/notation/Pgn.h"
#include "tools/GameSession.h"

namespace kalvoran::tool {

namespace {
// Today as PGN writes dates; SOURCE_DATE_EPOCH, when set, fixes the day for reproducible output.
std::string Today() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  bool utc = false;
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    // A fixed time is read as UTC so that the day doesn't change with the machine's time zone; the
    // current time uses the local one.
    utc = true;
  }
  std::tm day{};
  if (utc)
    gmtime_r(&now, &day);
  else
    localtime_r(&now, &day);
  // Ten characters and the NUL for a four-digit year, with room to spare.
  char text[16];
  std::strftime(text, sizeof text, "%Y.%m.%d", &day);
  return text;
}

// Prints the moves and final position of each game in file order. Only an unreadable file gives
// status 2.
int ReadGames(const std::string& path, std::ostream& out, std::ostream& err) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(err, "cannot read " + path);
  std::stringstream text;
  text << file.rdbuf();
  for (const notation::PgnEntry& entry : notation::ReadPgn(text.str())) {
    // An entry is either an error or a game. Errors go to out in their place among the games, and
    // reading goes on with the status still 0.
    if (const auto* error = std::get_if<notation::PgnError>(&entry)) {
      out << "error: " << error->ToolText() << "\n";
      continue;
    }
    const auto& game = std::get<notation::PgnGame>(entry);
    out << "moves";
    for (const notation::Move& move : game.moves) out << " " << notation::CoordinateText(move);
    // The game is replayed from its moves, so the FEN shows the position after the last one.
    out << "\nfen " << notation::WriteFen(notation::ReplayGame(game)) << "\n";
  }
  return 0;
}
}  // namespace

// Prints the position reached after the tokens; a refused one is passed over silently.
int RunFen(const Args& args, std::ostream& out, std::ostream& err) {
  const auto session = PlayedGame(args, err);
  if (!session) return 2;
  out << notation::WriteFen(session->Game()) << "\n";
  return 0;
}

int RunPgn(const Args& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Fail(err, "pgn needs read FILE or write [FEN] TOKEN...");
  // The empty check above makes begin() + 1 valid. rest has the form PlayedGame expects: an
  // optional position, then tokens.
  const Args rest(args.begin() + 1, args.end());
  if (args.front() == "read") {
    if (rest.size() != 1) return Fail(err, "pgn read takes one file");
    return ReadGames(rest.front(), out, err);
  }
  if (args.front() != "write") return Fail(err, "pgn needs read or write, not " + args.front());
  const auto session = PlayedGame(rest, err);
  if (!session) return 2;
  notation::PgnTags tags;
  tags.date = Today();
  out << notation::WritePgn(session->Game(), tags);
  return 0;
}

}  // namespace kalvoran::tool
