// The controls whose click or pick acts (a tree node, a grid row, a tab
// card, a tool) let the field being left store its entry first, however
// quickly the mouse comes up: the click's press and release here come back
// to back, before the window system lets any focus handler run.
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls/bar.h"
#include "platform/controls/flex_grid.h"
#include "platform/controls/tab_strip.h"
#include "platform/controls/tree.h"
#include "platform/controls/tree_node.h"
#include "platform/forms/form.h"
#include "platform/forms/text_box.h"

namespace kav::controls {
namespace {

using Log = std::vector<std::string>;

// A window that notes when it is asked to commit typed input, and refuses
// when told to.
class Window : public forms::Form {
 public:
  Window() : Form("Window") {}
  Log* log = nullptr;
  bool refuse = false;

  bool commitTypedInput(QWidget* /*actor*/) override {
    log->push_back("commit");
    return !refuse;
  }
};

// One acting control placed in the window: where the user clicks it, and
// what it shows chosen (to see that a refused click chose nothing).
struct Placed {
  QWidget* target;
  QPoint at;
  std::function<std::string()> chosen;
};

struct Kind {
  const char* name;
  // Whether the click takes the focus from the field (a tool does not).
  bool takesFocus;
  std::function<Placed(QWidget* window, Log& log)> place;
};

const Kind kKinds[] = {
    {"tree node", true,
     [](QWidget* window, Log& log) {
       auto* tree = new Tree(window);
       tree->setGeometry(0, 40, 200, 100);
       tree->addNode("", NodeRelation::Last, "A", "a");
       TreeNode* b = tree->addNode("", NodeRelation::Last, "B", "b");
       tree->setOnNodeSelect([&log](TreeNode&) { log.push_back("click"); });
       tree->show();
       QTreeWidget* view = tree->view();
       return Placed{view->viewport(), view->visualItemRect(b->item()).center(), [view] {
                       return view->currentItem() ? view->currentItem()->text(0).toStdString() : std::string();
                     }};
     }},
    {"grid row", true,
     [](QWidget* window, Log& log) {
       auto* grid = new FlexGrid(window);
       grid->setGeometry(0, 40, 200, 100);
       grid->setCols(2);
       grid->setRows(3);
       grid->setFixedRows(1);
       grid->setOnClick([&log] { log.push_back("click"); });
       grid->show();
       QTableView* view = grid->view();
       return Placed{view->viewport(), view->visualRect(view->model()->index(1, 1)).center(),
                     [grid] { return std::to_string(grid->row()); }};
     }},
    {"tab card", true,
     [](QWidget* window, Log& log) {
       auto* strip = new TabStrip(window);
       strip->setGeometry(0, 40, 200, 100);
       strip->setTabWidth(60);
       strip->setCaption(1, "eins");
       strip->insertTab(2, "zwei");
       strip->setOnClick([&log] { log.push_back("click"); });
       strip->show();
       return Placed{strip->tabBar(), strip->tabBar()->tabRect(1).center(),
                     [strip] { return std::to_string(strip->selectedIndex()); }};
     }},
    {"tool", false,
     [](QWidget* window, Log& log) {
       auto* bar = new Bar(window);
       bar->setGeometry(0, 40, 200, 40);
       BarTool* tool = bar->addTool(1, "tbDo");
       tool->setCaption("Tun");
       bar->addBand("Standard", BandKind::ToolBar)->appendTool(tool);
       bar->setOnCommand([&log](BarTool&) { log.push_back("click"); });
       bar->recalcLayout();
       bar->show();
       QWidget* button = bar->toolBars()[0]->widgetForAction(tool->action());
       return Placed{button, button->rect().center(), [] { return std::string(); }};
     }},
};

TEST(SettleInput, ATreeNodeAGridRowATabCardAndAToolActOnlyOnceTheFieldBeingLeftHasStoredItsEntry) {
  for (const Kind& kind : kKinds) {
    for (bool refused : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (refused ? ", entry refused" : ""));
      Log log;
      Window window;
      window.log = &log;
      // A tool leaves the field its focus: the window itself refuses then.
      window.refuse = refused && !kind.takesFocus;
      window.window()->resize(300, 200);
      auto* field = new forms::TextBox(window.window());
      field->events().lostFocus = [&] {
        log.push_back("lost");
        if (refused) field->setFocus();
      };
      Placed placed = kind.place(window.window(), log);
      window.window()->show();
      window.window()->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window.window()));
      field->setFocus();
      QCoreApplication::processEvents();
      const std::string before = placed.chosen();
      QTest::mouseClick(placed.target, Qt::LeftButton, Qt::NoModifier, placed.at);
      QCoreApplication::processEvents();
      Log expected = kind.takesFocus ? Log{"lost", "commit", "click"} : Log{"commit", "click"};
      if (refused) expected = kind.takesFocus ? Log{"lost"} : Log{"commit"};
      EXPECT_EQ(log, expected);
      if (refused) {
        EXPECT_EQ(placed.chosen(), before) << "the refused click chose something";
        EXPECT_TRUE(field->hasFocus());
      }
      window.unload();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

}  // namespace
}  // namespace kav::controls
