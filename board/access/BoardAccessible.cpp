/*
 * Presents the board to assistive technology as an 8 × 8 table of cells. The factory, once
 * installed, makes a table object for a board widget, and the table registers its 64 cells with Qt
 * and removes them when it goes. Cells are numbered by place on the screen, row by row, and turned
 * into squares on each query with the board's current orientation. Position, keyboard focus and
 * lifted piece are read from the board as well, so nothing here has to be kept in step with the
 * game.
 */
#include "board/access/BoardAccessible.h"

#include <QAccessibleWidget>
#include <array>

#include "board/ChessBrd.h"
#include "board/access/SpokenText.h"
#include "board/view/ScreenOrder.h"

namespace kalvoran::access {

namespace {
using rules::Square;
constexpr int kSide = 8;
constexpr int kCells = kSide * kSide;

class BoardAccessible;

// One square of the board at a place on the screen; what it shows is read from the board when
// asked, so a turned board or a new position needs no new cells.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  CellAccessible(BoardAccessible& table, int index) : table_(table), index_(index) {}

  bool isValid() const override;
  // A cell is no QObject, so Qt can reach it only through the id it was registered under.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: with two base classes the table-cell part lies at another address than the
    // object itself, and the caller gets an untyped pointer.
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  int columnExtent() const override { return 1; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  // Index 10 is column 10 % 8 = 2 in row 10 / 8 = 1, both counted from 0 at the top left.
  int columnIndex() const override { return index_ % kSide; }
  int rowExtent() const override { return 1; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int rowIndex() const override { return index_ / kSide; }
  bool isSelected() const override;
  QAccessibleInterface* table() const override;

 private:
  const TChessBrd& Board() const;
  Square CellSquare() const;

  // The cell borrows its table, which therefore has to outlive it; the table's destructor sees to
  // that.
  BoardAccessible& table_;
  int index_;
};

class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit BoardAccessible(TChessBrd* board) : QAccessibleWidget(board, QAccessible::Table) {
    for (int i = 0; i < kCells; ++i) {
      auto* cell = new CellAccessible(*this, i);
      // Registering hands the cell over to Qt's accessibility cache, which owns it from then on;
      // only the id is kept here.
      cellIds_[static_cast<std::size_t>(i)] = QAccessible::registerAccessibleInterface(cell);
    }
  }
  ~BoardAccessible() override {
    // This deletes the cell objects too. Left registered, they would hold a reference to a table
    // that is gone.
    for (const QAccessible::Id id : cellIds_) QAccessible::deleteAccessibleInterface(id);
  }
  // A copy would hold the same ids and delete the cells a second time, while the cells still
  // pointed to the first table.
  BoardAccessible(const BoardAccessible&) = delete;
  BoardAccessible& operator=(const BoardAccessible&) = delete;

  // The unchecked cast relies on BoardFactory, which makes this object only for a widget that
  // qobject_cast has confirmed as a TChessBrd.
  const TChessBrd& Board() const { return *static_cast<const TChessBrd*>(object()); }
  bool Turned() const { return Board().WhiteOnTop(); }
  QAccessibleInterface* Cell(int index) const {
    return index >= 0 && index < kCells ? QAccessible::accessibleInterface(cellIds_[static_cast<std::size_t>(index)])
                                        : nullptr;
  }
  // Square to cell, the reverse of CellSquare; both must use the same orientation. No square, such
  // as when nothing is lifted, gives no cell.
  QAccessibleInterface* CellOf(Square square) const {
    return rules::IsOnBoard(square) ? Cell(view::CellIndexOfSquare(square, Turned())) : nullptr;
  }

  // --- QAccessibleInterface ---
  int childCount() const override { return kCells; }
  QAccessibleInterface* child(int index) const override { return Cell(index); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Comparing pointers is enough, since an id leads to the same cell object for as long as it is
    // registered.
    for (int i = 0; i < kCells; ++i)
      if (Cell(i) == child) return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Qt asks in screen coordinates, while SquareAtPoint works within the widget.
    const QPoint local = Board().mapFromGlobal(QPoint(x, y));
    return CellOf(Board().SquareAtPoint(local.x(), local.y()));
  }
  QAccessibleInterface* focusChild() const override {
    // The widget itself holds the keyboard focus; the cell under the keyboard square is reported
    // in its place, and none while the focus is elsewhere.
    return Board().hasFocus() ? CellOf(Board().KeyboardSquare()) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        const QString name = Board().accessibleName();
        return name.isEmpty() ? QStringLiteral("Schachbrett") : name;
      }
      case QAccessible::Description: {
        // Text set by Announce comes first, followed by the current position, so the description
        // is never just a stale message.
        const QString told = Board().accessibleDescription();
        const QString position = PositionSentence(Board().Game());
        return told.isEmpty() ? position : told + ' ' + position;
      }
      default: return QAccessibleWidget::text(t);
    }
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // --- QAccessibleTableInterface: the cells as the screen shows them; one selected cell at most ---
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    // Both bounds are checked before the index is formed: row 0, column 8 would otherwise pass as
    // index 8, the first cell of row 1.
    return row >= 0 && row < kSide && column >= 0 && column < kSide ? Cell(row * kSide + column) : nullptr;
  }
  int columnCount() const override { return kSide; }
  int rowCount() const override { return kSide; }
  // The file of a column ("a" … "h") and the rank of a row ("8" … "1").
  QString columnDescription(int column) const override {
    // Any row would do, since the file is the same all the way down a column. With White at the
    // bottom, column 2 meets row 0 at c8, and the first letter is kept.
    return QString::fromStdString(rules::SquareName(view::SquareOfCell({column, 0}, Turned()))).left(1);
  }
  QString rowDescription(int row) const override {
    return QString::fromStdString(rules::SquareName(view::SquareOfCell({0, row}, Turned()))).mid(1);
  }
  int selectedCellCount() const override { return rules::IsOnBoard(Board().LiftedSquare()) ? 1 : 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    // Selection stands for the piece picked up, so the list holds its square's cell or is empty.
    QAccessibleInterface* lifted = CellOf(Board().LiftedSquare());
    return lifted ? QList<QAccessibleInterface*>{lifted} : QList<QAccessibleInterface*>{};
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // Pieces are picked up with the keys of the board, not by assistive technology.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  // Ids in index order, so that position 10 holds the cell for row 1, column 2.
  std::array<QAccessible::Id, kCells> cellIds_{};
};

// The cell's members that use the table are defined here because they need BoardAccessible as a
// complete class.
bool CellAccessible::isValid() const { return table_.isValid(); }
QWindow* CellAccessible::window() const { return table_.window(); }
QAccessibleInterface* CellAccessible::parent() const { return &table_; }
QAccessibleInterface* CellAccessible::table() const { return &table_; }
const TChessBrd& CellAccessible::Board() const { return table_.Board(); }
Square CellAccessible::CellSquare() const { return view::SquareOfCellIndex(index_, table_.Turned()); }
// With nothing lifted this is false for each cell, as a cell's square is always on the board.
bool CellAccessible::isSelected() const { return Board().LiftedSquare() == CellSquare(); }

QString CellAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name) return {};
  const Square square = CellSquare();
  // The name is made from the square and the letter now standing on it, so it changes with a move
  // or a turn of the board.
  return CellName(square, Board().Game().PieceAt(square));
}

QRect CellAccessible::rect() const {
  const TChessBrd& board = Board();
  const int side = board.SizeOfSquare();
  return {board.mapToGlobal(board.SquareTopLeft(CellSquare())), QSize(side, side)};
}

QAccessible::State CellAccessible::state() const {
  QAccessible::State state;
  state.focusable = true;
  state.selectable = true;
  // The same two conditions as in focusChild; they have to agree, or the table and the cell would
  // report different focus.
  state.focused = Board().hasFocus() && Board().KeyboardSquare() == CellSquare();
  state.selected = isSelected();
  return state;
}

QAccessibleInterface* BoardFactory(const QString& className, QObject* object) {
  // Null tells Qt to go on to other factories. Qt also asks with the names of base classes, so a
  // class derived from the board is served too.
  if (className != QLatin1String("TChessBrd")) return nullptr;
  auto* board = qobject_cast<TChessBrd*>(object);
  return board ? new BoardAccessible(board) : nullptr;
}
}  // namespace

void InstallBoardAccessibility() {
  // The static initializer runs once, so repeated calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(BoardFactory);
    return true;
  }();
  (void)installed;
}

// The text stays in the description until the next call replaces it.
void Announce(TChessBrd& board, const QString& text) { board.setAccessibleDescription(text); }

}  // namespace kalvoran::access
