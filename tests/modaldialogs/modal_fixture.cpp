/*
 * Builds the main window with the real main-panel engine and a first-level modal window over the
 * test dialog database, and drives code from inside modal event loops. whileOpen and openOver
 * start a zero-interval timer that polls until the window is shown modally and visible, and then
 * run their callback inside that window's own loop. The call that opens the window, SetDialog or
 * open, returns only after the window has closed, so the checks after it see the closed state.
 * whileOpenWithNested hooks showNextLevel so that a deeper level also opens through openOver. The
 * click helpers press the mouse at the centre of a tree node, grid cell or menu entry.
 */
#include "tests/modaldialogs/modal_fixture.h"

#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include "platform/controls/bar.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/tree.h"
#include "program/dialogengine/main_panel_engine.h"
#include "program/startup/app_state.h"
#include "program/startup/control_counts.h"
#include "program/startup/dialog_items.h"

namespace kav::program::testing {

// The dialog controls and framework buttons are counted before the window is built. The modal
// window is kept in window_ so that modal() can reach it after Framework takes its shared copy.
Framework& ModalTest::loadWithModal() {
  CountDialogControls();
  CountFrameworkButtons();
  window_ = std::make_shared<FirstLevelModalWindow>();
  frame = std::make_unique<Framework>(Neighbours{std::make_shared<MainPanelEngine>(), window_, {}, {}});
  frame->setReleaseServersOnTerminate(false);
  frame->load();
  return *frame;
}

void ModalTest::openableDialogs(const std::function<void()>& moreRows) {
  rows("DialogID, ControlType, \"Left\", Top, Width, Height, Caption, WindowCaption, Action, IsEdit, CaptionEdit",
       "(12, 'Label', 10, 10, 100, 20, 'Name', 'Kunde', '', -1, 0),"
       "(12, 'Edit', 10, 40, 100, 20, 'Meier', '', '', 0, -1),"
       "(12, 'Button', 10, 80, 80, 25, 'OK', '', 'RETOK', 0, 0),"
       "(12, 'Button', 100, 80, 80, 25, 'Abbruch', '', 'RETCA', 0, 0),"
       "(13, 'Edit', 100, 10, 50, 20, 'x', '', '', 0, 0)");
  if (moreRows) moreRows();
  loadWithModal();
  // As at start-up: the definitions of the dialogs of table ModalFramework.
  frame->engine().SetAllDialogsNewDefault();
  // Dialog 12 is made the current dialog, the one SetDialog will open.
  app().CurrentDialogID = 12;
}

void ModalTest::markModal(int32_t dialog, const std::string& caption, int32_t product) {
  SetContainerValue(product, dialog, 0, "ModalWindowCaption", caption, false);
}

// The timer is a local that stays alive during open() or SetDialog, because the modal loop runs
// inside that call.
void ModalTest::whileOpen(const std::function<void(ModalDialog&)>& act, const std::function<void()>& open) {
  ModalDialog& w = modal();
  bool ran = false;
  // Acts once the window is up in its own loop, not during the pending-event
  // pass of its build.
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    // Ticks during the window's build are skipped until it is both modal and visible; the timer is
    // stopped before `act` runs, so `act` runs only once.
    if (!w.isShownModally() || !w.window()->isVisible()) return;
    timer.stop();
    ran = true;
    act(w);
    if (w.isLoaded()) w.unload();
  });
  timer.start();
  if (open) {
    open();
  } else {
    frame->SetDialog();
  }
  // Fails if the window never came up modally, or if it is still loaded after its loop has ended.
  EXPECT_TRUE(ran) << "the window was not shown modally";
  EXPECT_FALSE(w.isLoaded());
}

void ModalTest::whileOpenWithNested(const std::function<void(ModalDialog&)>& act,
                                    const std::function<void(ModalDialog&)>& nested) {
  // Reset so that a run in which no nested window opens reads 0.
  nestedDialog = 0;
  whileOpen([&](ModalDialog& first) {
    first.showNextLevel = [&](ModalDialog& over) {
      ModalDialog next(over.depth() + 1);
      openOver(next, over, [&] {
        nestedDialog = app().CurrentDialogID;
        if (nested) nested(next);
        // Closed without a verb: as a closing verb would have left it.
        if (next.isLoaded()) {
          // The current dialog is set back to the nested window's return dialog before it is
          // unloaded, as a closing verb would leave it.
          app().CurrentDialogID = next.returnDialogID();
          next.unload();
        }
      });
    };
    act(first);
  });
}

void openOver(ModalDialog& next, ModalDialog& over, const std::function<void()>& whenUp) {
  QTimer timer;
  timer.setInterval(0);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!next.isShownModally() || !next.window()->isVisible()) return;
    timer.stop();
    whenUp();
  });
  timer.start();
  next.open(over);
}

void clickNode(controls::Tree& tree, const std::string& key, bool twice) {
  QTreeWidget* view = tree.view();
  QTreeWidgetItem* item = tree.node(key)->item();
  // Scrolled into view first so that the item's rectangle lies inside the viewport.
  view->scrollToItem(item);
  QPoint at = view->visualItemRect(item).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

void clickCell(controls::FlexGrid& grid, int row, int col, Qt::MouseButton button, bool twice) {
  QTableView* view = grid.view();
  // The view's rows are the grid's rows below its heading row.
  QPoint at = view->visualRect(view->model()->index(row - 1, col)).center();
  QTest::mouseClick(view->viewport(), button, {}, at);
  if (twice) QTest::mouseDClick(view->viewport(), button, {}, at);
}

void chooseTool(controls::Bar& bar, const std::string& menuTool, const std::string& entryTool) {
  QMenuBar* menus = bar.menuBar();
  QAction* opener = bar.tool(menuTool)->action();
  QTest::mouseClick(menus, Qt::LeftButton, {}, menus->actionGeometry(opener).center());
  QMenu* menu = opener->menu();
  // The entry can only be clicked once the bar's click has opened its menu.
  ASSERT_TRUE(menu && menu->isVisible());
  QAction* item = bar.tool(entryTool)->action();
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

}  // namespace kav::program::testing
