/*
 * Reads protocol lines one after another, splits each into a command and its arguments, and turns
 * them into changes of the position, changes of the strength settings, or a search. Settings and
 * position are only stored when they arrive; "go" gathers them into a job of its own and hands it
 * to the search runner, so the reading loop is free for the next line. Replies and complaints, the
 * latter as "info string" lines, leave through the shared writer. A faulty line is reported and
 * leaves the session running.
 */
#include "engine/uci/Session.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>
#include <string>

#include "engine/uci/SearchLimits.h"

namespace kalvoran::uci {

namespace {
// The carriage return counts as a blank because std::getline strips only the line feed: from input
// with CRLF line ends, "uci\r" would otherwise be an unknown command.
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Splits off the first word: returns it, and leaves the rest (trimmed) in `rest`.
std::string_view FirstWord(std::string_view text, std::string_view& rest) {
  text = Trimmed(text);
  // With a single word find_first_of gives npos; capped to the size, it makes the substr below
  // yield an empty rest instead of throwing.
  const auto end = std::min(text.find_first_of(kBlanks), text.size());
  rest = Trimmed(text.substr(end));
  return text.substr(0, end);
}

// The four-iterator std::equal also compares lengths, so a mere prefix of a name does not match.
bool SameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return rules::ToLowerAscii(x) == rules::ToLowerAscii(y); });
}

// The whole text must be the number: "12x" stops before the end, and a value too large for int
// sets the fault. Both give nullopt, as does an empty text.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (fault != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

std::string SpinOption(const char* name, int initial, int low, int high) {
  return std::string("option name ") + name + " type spin default " + std::to_string(initial) + " min " +
         std::to_string(low) + " max " + std::to_string(high);
}
}  // namespace

bool Session::Handle(std::string_view line) {
  // Taken before any parsing, so the work of preparing a "go" can count towards its thinking time.
  const auto received = std::chrono::steady_clock::now();
  std::string_view arguments;
  const std::string_view command = FirstWord(line, arguments);
  if (command.empty() || command == "debug" || command == "register" || command == "ponderhit") {
    // Nothing to do: debug output, registration and pondering do not exist here.
  } else if (command == "uci") {
    Identify();
  } else if (command == "isready") {
    out_.Write("readyok");
  } else if (command == "ucinewgame") {
    // Stop returns only after the running search has written its "bestmove", so that answer comes
    // before anything said about the new game.
    search_.Stop();
    position_.Reset();
  } else if (command == "setoption") {
    SetOption(arguments);
  } else if (command == "position") {
    SetPosition(arguments);
  } else if (command == "go") {
    Go(arguments, received);
  } else if (command == "stop") {
    search_.Stop();
  } else if (command == "quit") {
    search_.Stop();
    return false;
  } else {
    Tell("Unbekannter Befehl „" + std::string(command) + "“.");
  }
  return true;
}

void Session::Identify() {
  out_.Write("id name Kalvoran Schach");
  out_.Write("id author Die Kalvoran-Entwickler");
  out_.Write(SpinOption("Stufe", kHighestLevel, kLowestLevel, kHighestLevel));
  out_.Write("option name UCI_LimitStrength type check default false");
  out_.Write(SpinOption("UCI_Elo", kHighestElo, kLowestElo, kHighestElo));
  out_.Write("uciok");
}

void Session::SetOption(std::string_view arguments) {
  std::string_view rest;
  if (FirstWord(arguments, rest) != "name") {
    Tell("„setoption“ braucht „name“ und den Namen einer Option.");
    return;
  }
  // For "Stufe value 12" the separator is found at 5: the name is the first 5 characters and the
  // value starts at 5 + 7 = 12, past the separator's seven characters. Without a separator the
  // whole rest is the name and the value is empty.
  const auto valueAt = rest.find(" value ");
  const std::string_view name = Trimmed(rest.substr(0, valueAt));
  const std::string_view value = valueAt == std::string_view::npos ? "" : Trimmed(rest.substr(valueAt + 7));
  if (SameName(name, "Stufe")) {
    if (const auto level = WholeNumber(value, kLowestLevel, kHighestLevel))
      level_ = *level;
    else
      Tell("Die Stufe ist eine ganze Zahl von 1 bis 20, nicht „" + std::string(value) + "“.");
  } else if (SameName(name, "UCI_LimitStrength")) {
    if (value == "true" || value == "false")
      limitStrength_ = value == "true";
    else
      Tell("UCI_LimitStrength ist „true“ oder „false“, nicht „" + std::string(value) + "“.");
  } else if (SameName(name, "UCI_Elo")) {
    if (const auto elo = WholeNumber(value, kLowestElo, kHighestElo))
      elo_ = *elo;
    else
      Tell("UCI_Elo ist eine ganze Zahl von " + std::to_string(kLowestElo) + " bis " + std::to_string(kHighestElo) +
           ", nicht „" + std::string(value) + "“.");
  } else {
    Tell("Unbekannte Option „" + std::string(name) + "“.");
  }
}

void Session::SetPosition(std::string_view arguments) {
  std::string error;
  if (!position_.Set(arguments, error)) Tell(error + " Die Stellung bleibt, wie sie war.");
}

void Session::Go(std::string_view arguments, std::chrono::steady_clock::time_point received) {
  std::string complaint;
  const GoCommand go = ParseGo(arguments, complaint);
  // A complaint does not cancel the search: it runs with whatever could be read.
  if (!complaint.empty()) Tell(complaint);
  SearchJob job;
  job.position = position_.ForEngine();
  job.legalMoves = position_.LegalMoves();
  job.inCheck = position_.SideToMoveInCheck();
  // The level's depth counts only when "go" gives neither a depth nor "infinite".
  job.limits = PlanSearch(go, job.position.whiteToMove, DepthOfLevel(Level()));
  job.started = received;
  search_.Start(std::move(job));
}

void Session::Tell(const std::string& reason) { out_.Write("info string " + reason); }

int Session::Level() const { return limitStrength_ ? LevelOfElo(elo_) : level_; }

int RunUci(std::istream& in, std::ostream& out) {
  // The writer flushes every line itself. A tied output would also be flushed by each read, from
  // this thread and outside the writer's lock while the search thread writes: such a flush can
  // send an earlier line again, a finished search's "bestmove" as the answer to the next "go".
  in.tie(nullptr);
  Session session([&out](const std::string& line) { out << line << '\n' << std::flush; });
  std::string line;
  while (std::getline(in, line))
    if (!session.Handle(line)) return 0;
  // Reached only when the input ends without "quit", which returns above with the search already
  // stopped.
  session.EndOfInput();
  return 0;
}

}  // namespace kalvoran::uci
