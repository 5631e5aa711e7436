#pragma once
// A main window built in a temporary program folder, with message boxes recorded instead of
// shown, and a few helpers to wait for the engine.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "app/MessageBox.h"
#include "app/Unit1.h"
#include "platform/thread/Thread.h"

namespace kalvoran::app::testing {

struct Message {
  MessageKind kind;
  QString caption;
  QString text;
};

inline bool WaitUntil(const std::function<bool()>& done, int ms = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms) kalvoran::platform::WaitForMessages(20);
  return done();
}

class WindowTest : public ::testing::Test {
 protected:
  QTemporaryDir programDir;
  QTemporaryDir dataHome;      // the user's data and settings folder: a fresh one per test
  QTemporaryDir systemConfig;  // the school's settings: none unless a test writes them
  std::vector<Message> messages;
  std::unique_ptr<TForm1> form;

  void SetUp() override {
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dataHome.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, systemConfig.path());
    SetMessageBoxHook([this](MessageKind kind, const QString& caption, const QString& text) {
      messages.push_back({kind, caption, text});
    });
  }
  void TearDown() override {
    form.reset();
    SetMessageBoxHook(nullptr);
  }
  // With a help file in the program folder unless told otherwise.
  void Create(bool withHelpFile = true) {
    if (withHelpFile) {
      QDir(programDir.path()).mkpath("Hilfe");
      QFile file(programDir.path() + "/Hilfe/KVHilfe.chm");
      file.open(QIODevice::WriteOnly);
    }
    form = std::make_unique<TForm1>(nullptr, programDir.path());
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->show();
    messages.erase(std::remove_if(messages.begin(), messages.end(),
                                  [](const Message& m) { return m.text.startsWith("Diese Anwendung"); }),
                   messages.end());
  }
  const Ui::TForm1& ui() const { return form->Controls(); }
  TChessBrd& board() const { return *form->ChessBrd1(); }
  bool Play(kalvoran::rules::Square from, kalvoran::rules::Square to) { return board().PlayHumanMove(from, to); }
  // 1. f3 e5 2. g4 Qh4#: the shortest game, Black mates.
  bool PlayFoolsMate() {
    using kalvoran::rules::Square;
    return Play(Square::F2, Square::F3) && Play(Square::E7, Square::E5) && Play(Square::G2, Square::G4) &&
           Play(Square::D8, Square::H4);
  }
};

}  // namespace kalvoran::app::testing
