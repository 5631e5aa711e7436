#pragma once
// The connection to the help file: where it lives, whether a viewer is installed, and
// opening a topic by its context number in the viewer, started directly (never via a shell).
// One viewer at a time: while the one we started runs, a help request brings it to the front.

#include <QObject>
#include <QString>

class QProcess;

namespace kalvoran::app {

inline constexpr int kHelpContext = 4970;

// The folder of the executable, without a trailing separator. The executable's path has its
// symbolic links resolved, so a program started through a link finds the folder it lives in.
QString ProgramDir();
// The help file below a program folder: programDir + "/Hilfe/KVHilfe.chm".
QString HelpPathIn(const QString& programDir);

class HelpLink : public QObject {
 public:
  explicit HelpLink(QString helpFile, QObject* parent = nullptr);
  ~HelpLink() override;

  static bool ViewerInstalled();
  // Opens the topic with this context number, or brings the running viewer to the front;
  // false when the viewer could not be started.
  bool ShowTopic(int context);
  // Closes the help window this program opened.
  void CloseAll();

  const QString& HelpFile() const { return helpFile_; }
  void SetHelpFile(const QString& file) { helpFile_ = file; }

 private:
  QString helpFile_;
  QProcess* viewer_ = nullptr;  // the viewer we started, while it runs
};

}  // namespace kalvoran::app
