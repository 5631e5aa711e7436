#include "app/HelpLink.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace kalvoran::app {

namespace {
constexpr const char* kViewer = "xchm";
}

QString ProgramDir() { return QCoreApplication::applicationDirPath(); }

QString HelpPathIn(const QString& programDir) { return programDir + "/Hilfe/KVHilfe.chm"; }

HelpLink::HelpLink(QString helpFile, QObject* parent) : QObject(parent), helpFile_(std::move(helpFile)) {}

HelpLink::~HelpLink() { CloseAll(); }

bool HelpLink::ViewerInstalled() { return !QStandardPaths::findExecutable(kViewer).isEmpty(); }

bool HelpLink::ShowTopic(int context) {
  const QString viewer = QStandardPaths::findExecutable(kViewer);
  if (viewer.isEmpty()) return false;
  auto* process = new QProcess(this);
  // Program and arguments go straight to exec: the file name is never seen by a shell.
  process->setProgram(viewer);
  process->setArguments({"-c", QString::number(context), helpFile_});
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QObject::connect(process, &QProcess::finished, this, [this, process] {
    viewers_.removeAll(process);
    process->deleteLater();
  });
  process->start();
  if (!process->waitForStarted(3000)) {
    delete process;
    return false;
  }
  viewers_.append(process);
  return true;
}

void HelpLink::CloseAll() {
  const QList<QProcess*> open = viewers_;
  viewers_.clear();
  for (QProcess* process : open) {
    process->disconnect(this);
    process->terminate();
    if (!process->waitForFinished(1000)) {
      process->kill();
      process->waitForFinished(1000);
    }
    delete process;
  }
}

}  // namespace kalvoran::app
