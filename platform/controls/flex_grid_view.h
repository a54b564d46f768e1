// The flex grid's table view: the mouse and key gestures on its rows. Seen
// by the grid's own sources only.
#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

#include "platform/controls/flex_grid.h"

namespace kav::controls {

// The table view, reporting the user's gestures to the grid after Qt has
// handled them, so that the grid reads a finished selection.
class FlexGrid::View : public QTableView {
 public:
  explicit View(FlexGrid* grid);
  // Scroll values that wait for the view to be shown (-1: none).
  int pendingTop = -1, pendingLeft = -1;
  void refreshGeometries() { updateGeometries(); }

 protected:
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void endHeldPress();
  void tellChoice(bool chosenAnew, bool click);
  void rightPress(QMouseEvent* e);
  // The grid's MouseDown event for the press `e` at `p` of the viewport.
  void tellMouseDown(QMouseEvent* e);
  void tellMouseDown(QMouseEvent* e, QPointF p);

  FlexGrid* grid_;
  bool afterDoubleClick_ = false;
  // The press or the drag of the gesture under way changed the rows chosen.
  bool changedByPress_ = false;
  bool pressRefused_ = false;
  bool pressBeside_ = false;
  // A left press under way began on a row (`pressedRow_`); a command ended it
  // before the button was let go.
  bool pressOnRow_ = false;
  bool pressEnded_ = false;
  QPersistentModelIndex pressedRow_;
};

}  // namespace kav::controls
