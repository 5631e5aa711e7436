#pragma once
// Where the protocol's output goes: whole lines, one at a time, from the reading loop and
// the search thread alike, so no two lines ever interleave.

#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace kalvoran::uci {

// Receives one output line (without its line end).
using LineSink = std::function<void(const std::string& line)>;

class LineWriter {
 public:
  explicit LineWriter(LineSink sink) : sink_(std::move(sink)) {}

  void Write(const std::string& line) {
    const std::lock_guard lock(mutex_);
    sink_(line);
  }

 private:
  std::mutex mutex_;
  LineSink sink_;
};

}  // namespace kalvoran::uci
