#include "board/protocol/UciEnginePlayer.h"

#include <QFileInfo>
#include <algorithm>
#include <sstream>
#include <utility>
#include <vector>

#include "board/notation/Fen.h"
#include "board/rules/Square.h"

namespace kalvoran::protocol {

namespace {

// Splits at white space, so repeated blanks give no empty words and a blank line gives an empty
// list.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The number after `key` in an option line ("… min 1320 max 3190"), or `fallback`.
int NumberAfter(const std::vector<std::string>& words, const std::string& key, int fallback) {
  // The first occurrence of the key counts. With "min 1320 max 3190", "max" yields 3190; a key at
  // the line's end, or a word std::stoi rejects, yields the fallback.
  const auto at = std::find(words.begin(), words.end(), key);
  if (at == words.end() || at + 1 == words.end()) return fallback;
  try {
    return std::stoi(*(at + 1));
  } catch (...) { return fallback; }
}

// "e2e4", "e7e8q": the move, or nothing for any other text ("0000", "(none)").
std::optional<rules::Move> CoordinateMove(const std::string& text) {
  if (text.size() != 4 && text.size() != 5) return std::nullopt;
  rules::Move move;
  move.from = rules::ParseSquare(text.substr(0, 2));
  move.to = rules::ParseSquare(text.substr(2, 2));
  if (move.from == rules::Square::None || move.to == rules::Square::None) return std::nullopt;
  // "e7e8q" gives e7, e8 and 'q'. Only the form is tested here; whether the move is legal is for
  // the answer callback to say.
  if (text.size() == 5) {
    if (std::string_view("qrbn").find(text[4]) == std::string_view::npos) return std::nullopt;
    move.promotion = text[4];
  }
  return move;
}

}  // namespace

UciEnginePlayer::UciEnginePlayer(Options options, FailureReport report)
    : options_(std::move(options)), report_(std::move(report)) {
  process_.setProgram(options_.program);
  process_.setStandardErrorFile(QProcess::nullDevice());
  deadline_.setSingleShot(true);
  connect(&process_, &QProcess::readyReadStandardOutput, this, &UciEnginePlayer::ReadOutput);
  // A process that never started emits no finished signal, so this case needs its own handler; a
  // crash arrives through finished below.
  connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart && phase_ != Phase::Off)
      Fail(QString::fromUtf8("Die Engine „%1“ lässt sich nicht starten.").arg(EngineName()));
  });
  connect(&process_, &QProcess::finished, this, [this] {
    if (phase_ == Phase::Off) return;
    if (answer_)
      Fail(QString::fromUtf8("Die Engine „%1“ hat sich beendet.").arg(EngineName()));
    else
      ShutDown();  // between questions: started afresh with the next one
  });
  connect(&deadline_, &QTimer::timeout, this, [this] {
    if (answer_)
      Fail(QString::fromUtf8("Die Engine „%1“ hat nicht rechtzeitig geantwortet.").arg(EngineName()));
    else
      ShutDown();  // a stopped search that never ended: start afresh next time
  });
}

UciEnginePlayer::~UciEnginePlayer() {
  // ShutDown may wait for the process, which can emit signals; none of them may reach a
  // half-destroyed player.
  disconnect(&process_, nullptr, this, nullptr);
  ShutDown();
}

QString UciEnginePlayer::EngineName() const {
  return name_.empty() ? QFileInfo(options_.program).fileName() : QString::fromStdString(name_);
}

void UciEnginePlayer::Ask(const rules::ChessGame& game, Answer answer) {
  // No move the game would take (mate, stalemate, or a repetition that ends it): nothing to ask.
  // An engine asked anyway would answer with a move the game refuses, reported as its fault.
  if (game.LegalMoves().empty()) return;
  answer_ = std::move(answer);
  // The position is kept as text, so a question that has to wait does not depend on the game
  // object.
  pendingPosition_ = notation::WriteFen(game);
  switch (phase_) {
    case Phase::Off: StartProcess(); break;
    case Phase::Ready: SendSearch(); break;
    case Phase::Greeting:
    case Phase::Readying:
    case Phase::Searching:  // a stopped search ends first; its answer then asks this question
      break;
  }
}

void UciEnginePlayer::Stop() {
  if (!answer_) return;
  answer_.reset();
  // A search is stopped once: an engine sends one move for it, however often it is told to stop.
  if (phase_ == Phase::Searching && bestMovesToIgnore_ == 0) {
    Send("stop");
    ++bestMovesToIgnore_;
  }
}

void UciEnginePlayer::StartProcess() {
  // Set before the start, since the error handler ignores a failed start while the phase is Off.
  phase_ = Phase::Greeting;
  name_.clear();
  offersElo_ = false;
  bestMovesToIgnore_ = 0;
  // Covers the whole handshake: it is not restarted at uciok and stops only at readyok.
  deadline_.start(options_.graceMs);
  process_.start(QIODevice::ReadWrite);
  Send("uci");
}

void UciEnginePlayer::ReadOutput() {
  // Takes complete lines only; a partial one stays buffered until its rest arrives.
  while (process_.canReadLine()) {
    std::string line = process_.readLine().toStdString();
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    HandleLine(line);
    if (phase_ == Phase::Off) return;  // failed or shut down on this line
  }
}

void UciEnginePlayer::HandleLine(const std::string& line) {
  const std::vector<std::string> words = Words(line);
  if (words.empty()) return;
  const std::string& command = words.front();
  if (command == "id" && words.size() > 2 && words[1] == "name") {
    // Cut from the raw line to keep blanks inside the name: in "id name Foo 12", "name" is at 3,
    // so the text from 8 on is "Foo 12".
    name_ = line.substr(line.find("name") + 5);
  } else if (command == "option" && line.find("name UCI_Elo ") != std::string::npos) {
    offersElo_ = true;
    eloMin_ = NumberAfter(words, "min", 0);
    eloMax_ = NumberAfter(words, "max", 4000);
  } else if (command == "uciok" && phase_ == Phase::Greeting) {
    // An Elo of 1000 against an offered range of 1320 to 3190 is sent as 1320.
    if (options_.elo > 0 && offersElo_) {
      Send("setoption name UCI_LimitStrength value true");
      Send("setoption name UCI_Elo value " + std::to_string(std::clamp(options_.elo, eloMin_, eloMax_)));
    }
    Send("ucinewgame");
    Send("isready");
    phase_ = Phase::Readying;
  } else if (command == "readyok" && phase_ == Phase::Readying) {
    phase_ = Phase::Ready;
    deadline_.stop();
    // The question may have been withdrawn during the handshake; the engine then stays idle in
    // Ready.
    if (answer_) SendSearch();
  } else if (command == "bestmove" && phase_ == Phase::Searching) {
    phase_ = Phase::Ready;
    deadline_.stop();
    if (bestMovesToIgnore_ > 0) {
      --bestMovesToIgnore_;
      if (answer_ && bestMovesToIgnore_ == 0) SendSearch();
      return;
    }
    PlayBestMove(words.size() > 1 ? words[1] : std::string());
  }
}

void UciEnginePlayer::SendSearch() {
  Send("position fen " + pendingPosition_);
  Send("go movetime " + std::to_string(options_.moveTimeMs));
  phase_ = Phase::Searching;
  // With the default options the engine has 1000 + 10000 = 11000 ms to answer.
  deadline_.start(options_.moveTimeMs + options_.graceMs);
}

void UciEnginePlayer::PlayBestMove(const std::string& text) {
  if (!answer_) return;
  // Taken out before the call because the answer may ask the next question from inside; a later
  // reset would wipe that one.
  Answer answer = std::move(*answer_);
  answer_.reset();
  const std::optional<rules::Move> move = CoordinateMove(text);
  const QString refused = QString::fromUtf8("Die Engine „%1“ hat einen unerlaubten Zug gesandt: „%2“.")
                              .arg(EngineName(), QString::fromStdString(text));
  if (!move) {
    Fail(refused);
    return;
  }
  // Dropped is no failure: the engine keeps running for the next question.
  if (answer(*move) == AnswerOutcome::Refused) Fail(refused);
}

void UciEnginePlayer::Send(const std::string& command) {
  if (process_.state() == QProcess::NotRunning) return;
  process_.write((command + "\n").c_str());
}

void UciEnginePlayer::Fail(const QString& german) {
  answer_.reset();
  ShutDown();
  // Reported from the event loop: a message box must not open inside a question or an answer.
  if (report_)
    QMetaObject::invokeMethod(
        this, [this, german] { report_(german); }, Qt::QueuedConnection);
}

void UciEnginePlayer::ShutDown() {
  // Off comes first, as the waits below can deliver the process's signals, and the finished
  // handler must ignore an intended end.
  phase_ = Phase::Off;
  bestMovesToIgnore_ = 0;
  deadline_.stop();
  if (process_.state() == QProcess::NotRunning) return;
  if (process_.state() == QProcess::Running) {
    process_.write("quit\n");
    // Blocks the calling thread for up to 500 ms, and up to 1000 ms more after a kill.
    if (process_.waitForFinished(500)) return;
  }
  process_.kill();
  process_.waitForFinished(1000);
}

}  // namespace kalvoran::protocol
