// The help viewer: one at a time; a second request brings the running one to the front; a
// viewer the user closed is started again; the window's end ends the viewer.
#include <QFile>
#include <QFileInfo>

#include "tests/app/WindowFixture.h"

namespace kalvoran::app::testing {
namespace {

class HelpViewerTest : public WindowTest {
 protected:
  QByteArray savedPath = qgetenv("PATH");

  void SetUp() override {
    WindowTest::SetUp();
    // Stand-ins for the viewer and for xdotool that write down how they were started.
    Script("xdotool", "echo \"$@\" >> '%1/raise-requests'\n");
    qputenv("PATH", programDir.path().toUtf8() + ":" + savedPath);
  }
  void TearDown() override {
    WindowTest::TearDown();
    qputenv("PATH", savedPath);
  }
  void Script(const QString& name, const QString& body) {
    QFile file(programDir.path() + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("#!/bin/sh\n" + body.arg(programDir.path())).toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // One line per run of the stand-in, in the order they happened.
  QStringList Lines(const QString& name) const {
    QFile file(programDir.path() + "/" + name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }
};

TEST_F(HelpViewerTest, SecondRequestRaisesTheRunningViewerAndClosingEndsIt) {
  Script("xchm", "echo $$ >> '%1/viewer-starts'\nexec sleep 60\n");
  Create();
  form->Hilfe1Click();
  ASSERT_TRUE(WaitUntil([&] { return Lines("viewer-starts").size() == 1; }, 10000));
  const QString pid = Lines("viewer-starts")[0];
  form->Hilfe1Click();
  ASSERT_TRUE(WaitUntil([&] { return !Lines("raise-requests").isEmpty(); }, 10000));
  EXPECT_EQ(Lines("raise-requests"), QStringList{"search --onlyvisible --pid " + pid + " windowactivate"});
  EXPECT_EQ(Lines("viewer-starts").size(), 1);
  ASSERT_TRUE(QFileInfo::exists("/proc/" + pid));
  form.reset();
  EXPECT_FALSE(QFileInfo::exists("/proc/" + pid));
}

TEST_F(HelpViewerTest, ViewerClosedByTheUserIsStartedAgain) {
  Script("xchm", "echo $$ >> '%1/viewer-starts'\n");
  Create();
  form->Hilfe1Click();
  ASSERT_TRUE(WaitUntil([&] { return Lines("viewer-starts").size() == 1; }, 10000));
  // Asked again until the end of the first viewer has been noticed.
  EXPECT_TRUE(WaitUntil(
      [&] {
        if (Lines("viewer-starts").size() < 2) form->Hilfe1Click();
        return Lines("viewer-starts").size() == 2;
      },
      10000));
}

}  // namespace
}  // namespace kalvoran::app::testing
