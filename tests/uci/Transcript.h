#pragma once
// What a UCI session wrote, collected line by line from whichever thread wrote it, with a
// way to wait for a line that is still to come.

#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/uci/LineWriter.h"
#include "engine/uci/Session.h"

namespace ucitest {

class Transcript {
 public:
  kalvoran::uci::LineSink Sink();
  std::vector<std::string> Lines() const;
  // The first line from index `from` on that starts with `prefix`, waiting up to `limit`.
  std::optional<std::string> WaitFor(std::string_view prefix, std::size_t from = 0,
                                     std::chrono::milliseconds limit = std::chrono::seconds(60)) const;
  std::size_t Size() const;
  // The last line before index `end` that starts with `prefix` ("" when none).
  std::string LastBefore(std::string_view prefix, std::size_t end) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable added_;
  std::vector<std::string> lines_;
};

// A session and what it wrote. Send hands it lines as a GUI would and returns where its
// answers to them begin in the transcript.
struct Conversation {
  Transcript transcript;
  kalvoran::uci::Session session{transcript.Sink()};

  std::size_t Send(std::initializer_list<std::string_view> lines);
  // The move of the first "bestmove" from index `from` on, waiting for it ("" after a minute).
  std::string BestMoveFrom(std::size_t from) const;
};

// The legal moves of a position given as the arguments of "position".
std::vector<std::string> LegalMovesOf(std::string_view position);

// "info depth 5 score cp 31 nodes 1234 …": the value after `key` ("" when absent).
std::string Field(const std::string& infoLine, const std::string& key);
// The words after "pv".
std::string LineOf(const std::string& infoLine);

}  // namespace ucitest
