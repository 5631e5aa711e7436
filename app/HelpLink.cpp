#include "app/HelpLink.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace kalvoran::app {

namespace {
constexpr const char* kViewer = "xchm";

// Raises the viewer's window where the desktop lets one program activate another's window
// (X11 with a window manager that honours _NET_ACTIVE_WINDOW, through xdotool). Elsewhere,
// or without xdotool, the viewer is left as it is.
void BringToFront(const QProcess& viewer) {
  const QString xdotool = QStandardPaths::findExecutable("xdotool");
  if (xdotool.isEmpty()) return;
  QProcess raise;
  raise.setProgram(xdotool);
  raise.setArguments({"search", "--onlyvisible", "--pid", QString::number(viewer.processId()), "windowactivate"});
  raise.setStandardOutputFile(QProcess::nullDevice());
  raise.setStandardErrorFile(QProcess::nullDevice());
  raise.startDetached();
}
}  // namespace

QString ProgramDir() { return QCoreApplication::applicationDirPath(); }

QString HelpPathIn(const QString& programDir) { return programDir + "/Hilfe/KVHilfe.chm"; }

HelpLink::HelpLink(QString helpFile, QObject* parent) : QObject(parent), helpFile_(std::move(helpFile)) {}

HelpLink::~HelpLink() { CloseAll(); }

bool HelpLink::ViewerInstalled() { return !QStandardPaths::findExecutable(kViewer).isEmpty(); }

bool HelpLink::ShowTopic(int context) {
  if (viewer_ && viewer_->state() == QProcess::Running) {
    BringToFront(*viewer_);
    return true;
  }
  const QString viewer = QStandardPaths::findExecutable(kViewer);
  if (viewer.isEmpty()) return false;
  auto* process = new QProcess(this);
  // Program and arguments go straight to exec: the file name is never seen by a shell.
  process->setProgram(viewer);
  process->setArguments({"-c", QString::number(context), helpFile_});
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, this, [this, process] {
    if (viewer_ == process) viewer_ = nullptr;
    process->deleteLater();
  });
  process->start();
  if (!process->waitForStarted(3000)) {
    delete process;
    return false;
  }
  viewer_ = process;
  return true;
}

void HelpLink::CloseAll() {
  QProcess* process = viewer_;
  viewer_ = nullptr;
  if (!process) return;
  process->disconnect(this);
  process->terminate();
  if (!process->waitForFinished(1000)) {
    process->kill();
    process->waitForFinished(1000);
  }
  delete process;
}

}  // namespace kalvoran::app
