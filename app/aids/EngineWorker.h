#pragma once
// A fresh engine searching one position on a thread of its own, so that the window keeps
// answering. It runs the same node-exact search as `schach-tool search DEPTH`; what it finds
// comes back to the main thread through its event queue. Used by the hint and the analysis.

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "board/rules/ChessGame.h"
#include "engine/ChessEngine.h"

namespace kalvoran::app {

// One finished iteration of the search, or the search's end.
struct SearchReport {
  int depth = 0;
  std::int32_t score = 0;  // the root score, from the view of the side to move
  std::uint64_t nodes = 0;
  engine::EngineMove best = 0;           // the move chosen (LineTable[0][0])
  std::vector<engine::EngineMove> line;  // the principal variation
};

class EngineWorker : public QObject {
 public:
  // Called on the main thread.
  using Report = std::function<void(const SearchReport& report)>;
  // How the search thread shares the cores: the hint is waited for, the analysis runs beside
  // the game's own engine and gives way to it.
  enum class Share { Normal, Background };

  EngineWorker() = default;
  ~EngineWorker() override { Cancel(); }
  EngineWorker(const EngineWorker&) = delete;
  EngineWorker& operator=(const EngineWorker&) = delete;

  // Searches the position `game` shows to `depth` plies: `iteration` (may be empty) after
  // each finished iteration, `finished` once at the end. A search still running is dropped.
  void Start(const rules::ChessGame& game, int depth, Share share, Report iteration, Report finished);
  // Stops a running search at once and forgets its reports, also those already on their way.
  void Cancel();
  bool Running() const { return running_; }

 private:
  // On the worker thread: keeps the report of the engine's result for the main thread, and wakes
  // it. The reports pass under the mutex; the wake-up event only says that some have come.
  void Post(unsigned generation, const engine::ChessEngine& engine, int depth, bool last);
  // On the main thread: hands the reports that have come to the handlers of their search.
  void customEvent(QEvent* wakeUp) override;

  struct Pending {
    unsigned generation;
    SearchReport report;
    bool last;
  };
  std::mutex mutex_;
  std::vector<Pending> pending_;
  std::unique_ptr<engine::ChessEngine> engine_;
  std::thread worker_;
  Report iteration_;
  Report finished_;
  // Counts the searches started: a report that arrives for an earlier one is dropped.
  unsigned generation_ = 0;
  bool running_ = false;
};

}  // namespace kalvoran::app
