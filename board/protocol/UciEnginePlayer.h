#pragma once
// An engine of the user's choosing that speaks UCI, run as a process of its own and asked like
// any other player. The process starts with the first question and is kept for the next ones.
// Every failure (it cannot be started, it ends, it sends a move the game refuses, it does not
// answer in time) ends its turn with one German report; the game stays as it was, and the
// next question starts the engine afresh.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "board/protocol/Player.h"

namespace kalvoran::protocol {

class UciEnginePlayer : public QObject, public Player {
  Q_OBJECT

 public:
  struct Options {
    QString program;        // the executable, started directly (no shell)
    int moveTimeMs = 1000;  // asked for with "go movetime"
    int elo = 0;            // > 0: UCI_LimitStrength with this UCI_Elo, when the engine offers it
    int graceMs = 10000;    // beyond the move time before the engine counts as not answering
  };
  using FailureReport = std::function<void(const QString& german)>;

  UciEnginePlayer(Options options, FailureReport report);
  ~UciEnginePlayer() override;
  UciEnginePlayer(const UciEnginePlayer&) = delete;
  UciEnginePlayer& operator=(const UciEnginePlayer&) = delete;

  void Ask(const rules::ChessGame& game, Answer answer) override;
  void Stop() override;
  bool Thinking() const override { return answer_.has_value(); }

  // The engine's own name once it has said it ("id name"), else the program's file name.
  QString EngineName() const;

 private:
  enum class Phase { Off, Greeting, Readying, Ready, Searching };

  void StartProcess();
  void ReadOutput();
  void HandleLine(const std::string& line);
  void SendSearch();
  void PlayBestMove(const std::string& text);
  void Send(const std::string& command);
  void Fail(const QString& german);
  void ShutDown();

  Options options_;
  FailureReport report_;
  QProcess process_;
  QTimer deadline_;
  Phase phase_ = Phase::Off;
  std::string name_;
  std::string pendingPosition_;   // the FEN of the position asked about
  std::optional<Answer> answer_;  // set while a question is open
  int bestMovesToIgnore_ = 0;     // answers still due to searches that were stopped
  bool offersElo_ = false;
  int eloMin_ = 0;
  int eloMax_ = 0;
};

}  // namespace kalvoran::protocol
