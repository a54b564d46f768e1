#include "platform/controls/flex_grid_view.h"

#include <utility>

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include "platform/controls/input_codes.h"
#include "platform/forms/control.h"
#include "platform/forms/units.h"

namespace kav::controls {

namespace {

// A key that only changes what the next key or click means.
bool isModifierKey(int key) {
  switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock: return true;
    default: return false;
  }
}

}  // namespace

FlexGrid::View::View(FlexGrid* grid) : QTableView(grid), grid_(grid) {
  // The caption row's presses are the grid's too.
  horizontalHeader()->viewport()->installEventFilter(this);
}

// The grid holds one range of rows and no rows apart: Strg, which would
// add a row to the others or take it out of them, means nothing, so a
// click or key with it chooses as one without it (Strg+click chooses the
// row clicked alone). Umschalt widens the range, also with Strg (a key
// with Strg still moves as far as Strg takes it: Strg+Umschalt+Ende widens
// the range to the last row).
QItemSelectionModel::SelectionFlags FlexGrid::View::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
  const auto* input = dynamic_cast<const QInputEvent*>(event);
  const Qt::KeyboardModifiers modifiers = input ? input->modifiers() : QGuiApplication::keyboardModifiers();
  if (!(modifiers & Qt::ControlModifier)) return QTableView::selectionCommand(index, event);
  const Qt::KeyboardModifiers without = modifiers & ~Qt::ControlModifier;
  if (const auto* mouse = dynamic_cast<const QMouseEvent*>(event)) {
    const QMouseEvent plain(mouse->type(), mouse->position(), mouse->scenePosition(), mouse->globalPosition(),
                            mouse->button(), mouse->buttons(), without, mouse->pointingDevice());
    return QTableView::selectionCommand(index, &plain);
  }
  if (const auto* key = dynamic_cast<const QKeyEvent*>(event)) {
    const QKeyEvent plain(key->type(), key->key(), without, key->text(), key->isAutoRepeat(),
                          static_cast<quint16>(key->count()));
    return QTableView::selectionCommand(index, &plain);
  }
  // Without a mouse or key event of its own, the view would read the keys
  // held.
  const QKeyEvent plain(QEvent::KeyPress, Qt::Key_unknown, without);
  return QTableView::selectionCommand(index, &plain);
}

void FlexGrid::View::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) return rightPress(e);
  tellMouseDown(e);
  if (e->button() != Qt::LeftButton) return;
  // A press whose release never came (a window opened in between, as the
  // row's window a double click opens) is over.
  pressRefused_ = pressBeside_ = changedByPress_ = pressOnRow_ = pressEnded_ = afterDoubleClick_ = false;
  forms::letGoPress(this);
  // The field that the click leaves stores its entry before a row is
  // chosen; one that refused its entry keeps the focus, and the click
  // does nothing.
  QPointer<View> alive = this;
  if (!forms::settleInputBeforeClick(grid_) || !alive) {
    if (alive) pressRefused_ = true;
    return;
  }
  // A press beside the rows chooses none: the rows chosen stay chosen.
  if (!indexAt(e->position().toPoint()).isValid()) {
    pressBeside_ = true;
    return;
  }
  // The press chooses rows as the view shows them (a press inside the
  // chosen rows chooses nothing yet); the handlers hear of the choice
  // when the gesture ends, with the button let go wherever it is, or
  // when a command comes while the button is held.
  QTableView::mousePressEvent(e);
  if (!alive) return;
  pressedRow_ = indexAt(e->position().toPoint());
  pressOnRow_ = true;
  changedByPress_ = grid_->syncFromView(false);
  forms::holdPress(this, [this] { endHeldPress(); });
}

// A click, key or command while the left button is still held ends the
// press: the handlers hear of the rows it shows chosen (a press inside the
// chosen rows has chosen none yet: they stay), and the rest of the gesture
// (a drag, the release) chooses nothing more.
void FlexGrid::View::endHeldPress() {
  // A double click has acted on its row: its release tells the rest.
  if (!pressOnRow_ || pressEnded_ || afterDoubleClick_) return;
  pressEnded_ = true;
  forms::letGoPress(this);
  stopAutoScroll();
  setState(NoState);
  const bool changed = grid_->syncFromView(false) || std::exchange(changedByPress_, false);
  if (changed) tellChoice(true, true);
}

// SelChange where rows were chosen anew, then (with `click`) Click.
void FlexGrid::View::tellChoice(bool chosenAnew, bool click) {
  QPointer<View> alive = this;
  if (chosenAnew && grid_->onSelChange_) grid_->onSelChange_();
  if (alive && click && grid_->onClick_) grid_->onClick_();
}

// A right click on a row outside the chosen rows chooses that row first,
// as a left click on it does, with the same events; on a chosen row (one
// of several) it keeps the rows chosen and makes that row the current
// one; beside the rows it keeps the rows chosen. Then the mouse event of
// the right button, for the context menu. A click that the field it
// leaves refused chooses nothing and shows no menu.
void FlexGrid::View::rightPress(QMouseEvent* e) {
  // The left button still held: its press is over first.
  QPointer<View> held = this;
  endHeldPress();
  if (!held) return;
  const QModelIndex index = indexAt(e->position().toPoint());
  const int row = index.row() + grid_->headerRows();
  if (index.isValid() && grid_->rowChosen(row)) grid_->makeCurrentWithinRange(row);
  if (index.isValid() && !grid_->rowChosen(row)) {
    QPointer<View> alive = this;
    // No left release of a double click is to come.
    afterDoubleClick_ = false;
    QMouseEvent press(QEvent::MouseButtonPress, e->position(), e->scenePosition(), e->globalPosition(),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier, e->pointingDevice());
    mousePressEvent(&press);
    if (!alive) return;
    const bool refused = pressRefused_;
    QMouseEvent release(QEvent::MouseButtonRelease, e->position(), e->scenePosition(), e->globalPosition(),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier, e->pointingDevice());
    mouseReleaseEvent(&release);
    if (!alive || refused) return;
  }
  tellMouseDown(e);
}

void FlexGrid::View::tellMouseDown(QMouseEvent* e) { tellMouseDown(e, e->position()); }

void FlexGrid::View::tellMouseDown(QMouseEvent* e, QPointF p) {
  if (!grid_->onMouseDown_) return;
  grid_->onMouseDown_(mouseButtonFromQt(e->button()), shiftStateFromQt(e->modifiers()),
                      forms::pixelsToTwips(p.x()), forms::pixelsToTwips(p.y()));
}

// A press on the caption row is a mouse event of the grid too (a right
// press shows the context menu); it chooses no row.
bool FlexGrid::View::eventFilter(QObject* watched, QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
  if (!press || watched != horizontalHeader()->viewport()) return QTableView::eventFilter(watched, event);
  auto* e = static_cast<QMouseEvent*>(event);
  tellMouseDown(e, viewport()->mapFromGlobal(e->globalPosition()));
  // The left button goes on to the caption, whose column edges it drags.
  return e->button() != Qt::LeftButton;
}

// While the button is held the selection follows the mouse; the handlers
// hear of the range once, when the button is let go.
void FlexGrid::View::mouseMoveEvent(QMouseEvent* e) {
  if (pressBeside_ || pressRefused_ || (pressEnded_ && (e->buttons() & Qt::LeftButton))) return;
  QTableView::mouseMoveEvent(e);
  if (e->buttons() & Qt::LeftButton) changedByPress_ = grid_->syncFromView(false) || changedByPress_;
}

void FlexGrid::View::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // The release of a click that chose nothing.
  const bool choseNothing = std::exchange(pressRefused_, false) | std::exchange(pressBeside_, false);
  if (choseNothing) {
    afterDoubleClick_ = false;
    return;
  }
  const bool afterDouble = std::exchange(afterDoubleClick_, false);
  // A press a command has ended has been told already.
  const bool onRow = std::exchange(pressOnRow_, false);
  if (std::exchange(pressEnded_, false)) return;
  forms::letGoPress(this);
  // Let go beside the rows (below them, or outside the grid), the press
  // ends as on the row it began on: a press inside the chosen rows then
  // chooses that row alone, as a click on it does.
  const QPersistentModelIndex pressed = std::exchange(pressedRow_, QPersistentModelIndex());
  if (!indexAt(e->position().toPoint()).isValid() && pressed.isValid()) {
    const QPointF at = visualRect(pressed).center();
    QMouseEvent onPressedRow(QEvent::MouseButtonRelease, at, viewport()->mapToGlobal(at), e->button(), e->buttons(),
                             e->modifiers(), e->pointingDevice());
    QTableView::mouseReleaseEvent(&onPressedRow);
  } else {
    QTableView::mouseReleaseEvent(e);
  }
  const bool changed = grid_->syncFromView(false) || std::exchange(changedByPress_, false);
  // The gesture began on a row: it is a click wherever it ends.
  tellChoice(changed, onRow && !afterDouble);
}

// The second press of a double click: on a row it activates the row
// (after choosing it, as any press does); beside the rows it is a press.
void FlexGrid::View::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) return rightPress(e);
  if (e->button() != Qt::LeftButton || !indexAt(e->position().toPoint()).isValid()) return mousePressEvent(e);
  QTableView::mouseDoubleClickEvent(e);
  // A press whose field refused its entry activates nothing.
  if (pressRefused_) return;
  grid_->syncFromView();
  afterDoubleClick_ = true;
  forms::letGoPress(this);
  if (grid_->onRowActivate_) grid_->onRowActivate_();
}

// The key moves the current row first: the key handler reads the row the
// user now sees highlighted.
void FlexGrid::View::keyPressEvent(QKeyEvent* e) {
  // A key that acts ends a press still held (Shift alone does not).
  if (!isModifierKey(e->key())) {
    QPointer<View> alive = this;
    endHeldPress();
    if (!alive) return;
  }
  const int key = virtualKeyFromQt(e->key()), shift = shiftStateFromQt(e->modifiers());
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  // A grid without row activation leaves Enter to its window, whose
  // default button it clicks.
  if (enter && !grid_->onRowActivate_) {
    e->ignore();
    return;
  }
  if (enter) {
    QPointer<View> alive = this;
    if (!forms::settleInputBeforeClick(grid_) || !alive) return;
    if (grid_->onKeyDown_) grid_->onKeyDown_(key, shift);
    grid_->onRowActivate_();
    return;
  }
  QTableView::keyPressEvent(e);
  grid_->syncFromView();
  if (grid_->onKeyDown_) grid_->onKeyDown_(key, shift);
}

void FlexGrid::View::focusOutEvent(QFocusEvent* e) {
  QTableView::focusOutEvent(e);
  if (grid_->onLostFocus_) grid_->onLostFocus_();
}

void FlexGrid::View::showEvent(QShowEvent* e) {
  QTableView::showEvent(e);
  if (pendingTop >= 0) {
    updateGeometries();
    verticalScrollBar()->setValue(pendingTop);
    pendingTop = -1;
  }
  if (pendingLeft >= 0) {
    updateGeometries();
    horizontalScrollBar()->setValue(pendingLeft);
    pendingLeft = -1;
  }
}

}  // namespace kav::controls
