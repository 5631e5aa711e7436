/*
 * Finds out whether speech output is possible and speaks texts through one QTextToSpeech object.
 * The static checks need no engine; Start() creates it on first use and must succeed before Say()
 * is heard.
 */
#include "app/MoveSpeech.h"

#include <QLocale>
#include <QStandardPaths>
#include <QTextToSpeech>

namespace kalvoran::app {

namespace {
constexpr const char* kSpeechDispatcherEngine = "speechd";
}

MoveSpeech::MoveSpeech() = default;
MoveSpeech::~MoveSpeech() = default;

QString MoveSpeech::UnavailableReason(const QStringList& engines, bool speechDispatcher) {
  // An engine other than speechd settles the matter at once; speechd counts only with its service.
  // So {"speechd"} with false gives the first message below, an empty list the second.
  for (const QString& engine : engines)
    if (engine != kSpeechDispatcherEngine || speechDispatcher) return {};
  if (engines.contains(kSpeechDispatcherEngine))
    return QString::fromUtf8("Keine Sprachausgabe: der Sprachdienst speech-dispatcher ist nicht installiert.");
  return QString::fromUtf8("Keine Sprachausgabe: Qt findet kein Sprachmodul (Paket „qt6-speech-speechd-plugin“).");
}

QString MoveSpeech::UnavailableReason() {
  return UnavailableReason(QTextToSpeech::availableEngines(),
                           !QStandardPaths::findExecutable("speech-dispatcher").isEmpty());
}

QString MoveSpeech::Start() {
  if (!speech_) {
    speech_ = std::make_unique<QTextToSpeech>();
    // A German voice where there is one; the engine's own otherwise.
    if (speech_->availableLocales().contains(QLocale(QLocale::German, QLocale::Germany)))
      speech_->setLocale(QLocale(QLocale::German, QLocale::Germany));
  }
  if (speech_->state() == QTextToSpeech::Error) {
    // Read before the reset, which destroys the object holding it. With speech_ empty again, the
    // next Start() builds a new engine.
    const QString detail = speech_->errorString();
    speech_.reset();
    return QString::fromUtf8("Keine Sprachausgabe: der Sprachdienst antwortet nicht") +
           (detail.isEmpty() ? QString(".") : " (" + detail + ").");
  }
  return {};
}

void MoveSpeech::Say(const QString& text) {
  // Silently does nothing before Start() or after a failed one.
  if (speech_) speech_->say(text);
}

}  // namespace kalvoran::app
