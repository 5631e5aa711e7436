/*
 * Collects a session's output in one locked list that the search thread may extend while the test
 * reads it. Send notes the list's length before handing over its lines, and the waiting calls scan
 * from that index, so answers to earlier commands are not mistaken for new ones. The free
 * functions at the end take info lines apart and list legal moves for comparison.
 */
#include "tests/uci/Transcript.h"

#include <sstream>

#include "engine/uci/GamePosition.h"

namespace ucitest {

// The sink keeps a pointer to this transcript, which must outlive the session writing to it;
// Conversation ensures that by declaring the transcript first.
kalvoran::uci::LineSink Transcript::Sink() {
  return [this](const std::string& line) {
    {
      const std::lock_guard lock(mutex_);
      lines_.push_back(line);
    }
    // Notified after the lock is released, so a woken waiter can take the mutex at once.
    added_.notify_all();
  };
}

std::vector<std::string> Transcript::Lines() const {
  const std::lock_guard lock(mutex_);
  return lines_;
}

std::size_t Transcript::Size() const {
  const std::lock_guard lock(mutex_);
  return lines_.size();
}

std::optional<std::string> Transcript::WaitFor(std::string_view prefix, std::size_t from,
                                               std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  std::optional<std::string> found;
  // The condition is tested before any waiting, so a limit of 0 ms just looks at what is already
  // there. Each wake-up scans again from the start index.
  added_.wait_for(lock, limit, [&] {
    for (std::size_t i = from; i < lines_.size(); ++i) {
      if (lines_[i].starts_with(prefix)) {
        found = lines_[i];
        return true;
      }
    }
    return false;
  });
  return found;
}

std::string Transcript::LastBefore(std::string_view prefix, std::size_t end) const {
  const std::lock_guard lock(mutex_);
  // Counting one above the index lets the unsigned counter stop at 0 without wrapping.
  for (std::size_t i = std::min(end, lines_.size()); i > 0; --i)
    if (lines_[i - 1].starts_with(prefix)) return lines_[i - 1];
  return "";
}

std::size_t Conversation::Send(std::initializer_list<std::string_view> lines) {
  const std::size_t from = transcript.Size();
  for (const std::string_view line : lines) session.Handle(line);
  return from;
}

std::string Conversation::BestMoveFrom(std::size_t from) const {
  const auto line = transcript.WaitFor("bestmove ", from);
  // Nine is the length of "bestmove " with its space.
  return line ? line->substr(9) : "";
}

std::vector<std::string> LegalMovesOf(std::string_view position) {
  kalvoran::uci::GamePosition game;
  std::string error;
  // A position that is refused gives an empty list, so a test looking for a move in it fails.
  if (!game.Set(position, error)) return {};
  return game.LegalMoves();
}

std::string Field(const std::string& infoLine, const std::string& key) {
  std::istringstream in(infoLine);
  std::string word;
  while (in >> word) {
    if (word != key) continue;
    std::string value;
    in >> value;
    // A score has two words: its kind and its value.
    if (key == "score") {
      std::string amount;
      in >> amount;
      value += " " + amount;
    }
    return value;
  }
  return "";
}

std::string LineOf(const std::string& infoLine) {
  const auto at = infoLine.find(" pv");
  // Skips " pv " with both spaces. A line without moves ends in "pv", which puts the start one
  // past the end; the clamp keeps substr from throwing.
  return at == std::string::npos ? "" : infoLine.substr(std::min(at + 4, infoLine.size()));
}

}  // namespace ucitest
