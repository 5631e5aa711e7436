// Feeds arbitrary text to the board's stored-form reader: any properties, values, bitmaps and
// nesting. A refused form must say why and leave the board as it was; an accepted one is written
// back and read again: once the writers have settled their own adjustments (a square size that
// does not fit the stored width, say), a written form reads back to itself.
#include <QApplication>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "board/ChessBrd.h"

namespace {
using kalvoran::platform::ComponentState::Designing;

// The board is a widget: one application for the whole run, without a screen.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "fuzz-storedform";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication application(argc, argv);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  EnsureApplication();
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TChessBrd board(nullptr, Designing);
  const QString before = board.StoredForm();
  QString error;
  const bool read = board.ReadStoredForm(text, &error);
  if (board.IsLoading()) std::abort();
  if (!read) {
    if (error.isEmpty() || board.StoredForm() != before) std::abort();
    return 0;
  }
  if (!error.isEmpty()) std::abort();
  // The same board reads its own forms: every value the writer stores is read over the one it
  // came from, so what differs at the second pass is the reader's fault.
  if (!board.ReadStoredForm(board.StoredForm())) std::abort();
  const QString written = board.StoredForm();
  if (!board.ReadStoredForm(written) || board.StoredForm() != written) std::abort();
  return 0;
}
