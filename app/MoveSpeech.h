#pragma once
// Speaking the moves aloud through Qt's text-to-speech (on Debian: speech-dispatcher with a
// German espeak-ng voice). The engine is started only when speaking is first asked for.

#include <QString>
#include <QStringList>
#include <memory>

class QTextToSpeech;

namespace kalvoran::app {

class MoveSpeech {
 public:
  MoveSpeech();
  ~MoveSpeech();
  MoveSpeech(const MoveSpeech&) = delete;
  MoveSpeech& operator=(const MoveSpeech&) = delete;

  // Why nothing can be spoken with these text-to-speech engines (Qt's plugin names), one German
  // sentence; empty when one of them can speak. speechDispatcher: its service is installed.
  static QString UnavailableReason(const QStringList& engines, bool speechDispatcher);
  // The same for this computer.
  static QString UnavailableReason();

  // Starts the engine if needed: empty when it speaks, else why it cannot.
  QString Start();
  // Says `text`, cutting short what is being said.
  void Say(const QString& text);

 private:
  std::unique_ptr<QTextToSpeech> speech_;
};

}  // namespace kalvoran::app
