// Every text of the demo edition's windows fits its control: the main
// window's own controls, every dialog of table Dialog where the program
// shows it (the main window's panel, a modal window of level 1, 2 or 3), the
// price editor and the wall-list window with its tool bar, in the program's
// own font.
// Controls of one container do not lie over each other.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QPixmap>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <cstdlib>
#include <map>
#include <set>

#include "platform/controls/bar.h"
#include "platform/controls/panel.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tab_strip.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/scroll_canvas.h"
#include "program/mainwindow/framework.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"
#include "tests/flow/text_fit.h"

namespace kav::flow {
namespace {

// A dialog of the demo and how the user reaches it: the tree node that shows
// it (in the main window's panel, level 0, or in the first modal window),
// the dialogs that open the deeper levels (a sub-dialog verb of the window
// below each), or the tab card of the window of `over`.
struct DemoDialog {
  int32_t dialog;
  int level;
  const char* node = "";
  std::vector<int32_t> deeper = {};
  int tab = 0;  // from 1; 0: no tab card
};

const DemoDialog kDialogs[] = {
    {10, 0, "Projekt"},
    {70, 0, "Gespeicherte Listen"},
    {20, 1, "Wandkonfiguration"},
    {30, 1, "Einzelartikel"},
    {50, 1, "Ausstattung"},
    {52, 1, "Ausstattung", {}, 2},
    {53, 1, "Ausstattung", {}, 3},
    {80, 1, "GAEB-Kopfdaten"},
    {81, 1, "UGL-Kopfdaten"},
    {90, 1, "Projektdaten"},
    {91, 1, "Kundendaten"},
    {92, 1, "Kalkulationsgrundlagen"},
    {93, 1, "Sachbearbeiter"},
    {94, 1, "Druckoptionen"},
    {31, 2, "Einzelartikel", {31}},
    {32, 3, "Einzelartikel", {31, 32}},
    {40, 2, "Kalkulationsgrundlagen", {40}},
    {60, 3, "Kalkulationsgrundlagen", {40, 60}},
};

std::string name(int32_t dialog) { return "dialog " + std::to_string(dialog) + ": "; }

program::Framework* framework() {
  for (forms::Form* f : forms::Form::loadedForms()) {
    if (auto* frame = dynamic_cast<program::Framework*>(f)) return frame;
  }
  return nullptr;
}

program::ModalDialog* modalOf(QWidget* window) {
  for (forms::Form* f : forms::Form::loadedForms()) {
    auto* m = dynamic_cast<program::ModalDialog*>(f);
    if (m && m->isLoaded() && m->window() == window) return m;
  }
  return nullptr;
}

class TextFitTest : public ::testing::Test {
 protected:
  // The file list is measured through the tree node the demo does not offer.
  void SetUp() override {
    addSavedListsDialog(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
  }

  // What a window shows wrongly, each line under the name of what it shows.
  void measure(QWidget* window, const std::string& what) {
    // KAV_SHOT_DIR: a picture of every window measured, to look at.
    if (const char* shots = std::getenv("KAV_SHOT_DIR")) {
      std::string file = what.substr(0, what.find(':'));
      for (char& c : file) c = c == ' ' ? '-' : c;
      window->grab().save(QString::fromStdString(std::string(shots) + "/" + file + ".png"));
    }
    for (const std::string& misfit : textsThatDoNotFit(window)) problems.push_back(what + misfit);
    for (const std::string& overlap : controlsOverEachOther(window)) problems.push_back(what + overlap);
    if (program::ModalDialog* modal = modalOf(window)) {
      measureStripBelowBar(*modal, what);
      measureBandBelowDialog(*modal, what);
    }
    measureBandsInFrames(window, what);
    if (program::Framework* frame = framework(); frame && frame->window() == window) {
      measureBandAboveStatusBar(*frame, what);
    }
  }

  // The main window ends with its status bar right below its lowest
  // control: no empty band lies between them.
  void measureBandAboveStatusBar(program::Framework& frame, const std::string& what) {
    QWidget* status = frame.sbStatus();
    if (!status || !status->isVisible()) return;
    // The controls lie on the canvas that the window scrolls.
    int lowest = -1;
    for (QObject* o : frame.canvasView()->canvas()->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && !w->isWindow() && w->isVisible()) {
        lowest = std::max(lowest, w->mapTo(frame.window(), QPoint(0, w->height() - 1)).y());
      }
    }
    const int band = status->y() - 1 - lowest;
    constexpr int kEmptyBand = 24;
    if (band >= kEmptyBand) {
      problems.push_back(what + "an empty band of " + std::to_string(band) + " px above the status bar");
    }
  }

  // A frame is as high as its controls: no empty band of it lies below its
  // lowest control. Frames side by side (same top and height) end together,
  // at the foot of the row's taller frame.
  void measureBandsInFrames(QWidget* window, const std::string& what) {
    std::map<QGroupBox*, int> bands;
    for (auto* frame : window->findChildren<QGroupBox*>()) {
      if (!frame->isVisibleTo(window)) continue;
      int lowest = -1;
      for (QObject* o : frame->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow() && w->isVisibleTo(frame)) lowest = std::max(lowest, w->geometry().bottom());
      }
      if (lowest >= 0) bands[frame] = frame->height() - 1 - lowest;
    }
    for (auto [frame, band] : bands) {
      for (auto [beside, besideBand] : bands) {
        if (beside->parentWidget() == frame->parentWidget() && beside->y() == frame->y() &&
            beside->height() == frame->height()) {
          band = std::min(band, besideBand);
        }
      }
      constexpr int kEmptyBand = 24;
      if (band >= kEmptyBand) {
        problems.push_back(what + "an empty band of " + std::to_string(band) + " px in frame \"" +
                           frame->title().toStdString() + "\" below its last control");
      }
    }
  }

  // The modal window's dialog panel: the panel that no other panel holds.
  static QWidget* dialogPanel(program::ModalDialog& modal) {
    QWidget* panel = nullptr;
    for (QWidget* w : modal.window()->findChildren<QWidget*>()) {
      if (dynamic_cast<controls::Panel*>(w) && !dynamic_cast<controls::Panel*>(w->parentWidget())) panel = w;
    }
    return panel;
  }

  // A modal window is as high as its dialog: no empty band of the panel
  // lies below the dialog's lowest control.
  void measureBandBelowDialog(program::ModalDialog& modal, const std::string& what) {
    QWidget* panel = dialogPanel(modal);
    if (!panel || !panel->isVisible()) return;
    int lowest = -1;
    for (QObject* o : panel->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (w && !w->isWindow() && w->isVisibleTo(panel)) lowest = std::max(lowest, w->geometry().bottom());
    }
    // Buttons shown at the foot of a scrolling window count at their places
    // in the dialog.
    for (auto* canvas : modal.window()->findChildren<forms::ScrollCanvas*>()) {
      for (QWidget* w : modal.window()->findChildren<QWidget*>()) {
        const QRect place = canvas->placeOf(w, panel);
        if (!place.isEmpty() && !w->isHidden()) lowest = std::max(lowest, place.bottom());
      }
    }
    if (lowest < 0) return;
    const int band = panel->mapTo(modal.window(), QPoint(0, panel->height())).y() - 1 -
                     panel->mapTo(modal.window(), QPoint(0, lowest)).y();
    constexpr int kEmptyBand = 24;
    if (band >= kEmptyBand) {
      problems.push_back(what + "an empty band of " + std::to_string(band) + " px below the dialog's last control");
    }
  }

  // A modal window's dialog begins right under its action bar: no empty
  // band of the window lies between them.
  void measureStripBelowBar(program::ModalDialog& modal, const std::string& what) {
    auto* bar = modal.window()->findChild<controls::Bar*>();
    QWidget* panel = dialogPanel(modal);
    if (!bar || !bar->isVisible() || !panel || !panel->isVisible()) return;
    const int barBottom = bar->mapTo(modal.window(), QPoint(0, bar->height())).y();
    const int panelTop = panel->mapTo(modal.window(), QPoint(0, 0)).y();
    // The tab strip of a dialog with tab cards lies in that band.
    for (QWidget* w : modal.window()->findChildren<QWidget*>()) {
      if (dynamic_cast<controls::TabStrip*>(w) && w->isVisible()) return;
    }
    constexpr int kEmptyBand = 8;
    if (panelTop - barBottom >= kEmptyBand) {
      problems.push_back(what + "an empty band of " + std::to_string(panelTop - barBottom) +
                         " px between the action bar and the dialog");
    }
  }

  // The window's tree, each node chosen in turn: the Info panel shows the
  // node's text.
  void measureTreeNodes(Window& w, const DemoDialog& d) {
    auto* tree = w.widget()->findChild<QTreeWidget*>();
    if (!tree || !tree->isVisible()) return;
    std::vector<std::string> nodes;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) nodes.push_back((*it)->text(0).toStdString());
    for (const std::string& node : nodes) {
      w.clickTreeNode(node);
      for (const std::string& misfit : textsThatDoNotFit(w.widget())) {
        problems.push_back(name(d.dialog) + "node \"" + node + "\": " + misfit);
      }
    }
  }

  // Closes a modal window as the user does: Escape clicks its cancel
  // button; a window without one closes as that button would close it.
  static void close(program::ModalDialog& w) {
    if (w.isLoaded()) QTest::keyClick(w.window(), Qt::Key_Escape);
    if (w.isLoaded()) w.runVerb("RETCA", "", true, nullptr);
  }

  // Opens the levels of `d` from `level` on over the window `below` and
  // measures the deepest.
  void openDeeper(const DemoDialog& d, program::ModalDialog& below, size_t level) {
    inModal([&] { below.runVerb("GOSUB " + std::to_string(d.deeper[level]), "", true, nullptr); },
            [&](Window& w) {
              program::ModalDialog* modal = modalOf(w.widget());
              ASSERT_NE(modal, nullptr);
              if (level + 1 < d.deeper.size()) {
                openDeeper(d, *modal, level + 1);
              } else {
                EXPECT_EQ(modal->depth(), d.level) << name(d.dialog);
                EXPECT_EQ(program::app().CurrentDialogID, d.dialog) << name(d.dialog);
                measure(w.widget(), name(d.dialog));
              }
              close(*modal);
            });
  }

  void show(const DemoDialog& d) {
    Window main = program.mainWindow();
    if (d.level == 0) {
      withoutModal([&] { main.clickTreeNode(d.node); });
      EXPECT_EQ(program::app().CurrentDialogID, d.dialog) << name(d.dialog);
      measure(main.widget(), name(d.dialog));
      return;
    }
    inModal([&] { main.clickTreeNode(d.node); },
            [&](Window& w) {
              program::ModalDialog* modal = modalOf(w.widget());
              ASSERT_NE(modal, nullptr);
              if (!d.deeper.empty()) {
                openDeeper(d, *modal, 0);
              } else {
                if (d.tab > 0) {
                  QTabBar* tabs = modal->aCard() ? modal->aCard()->tabBar() : nullptr;
                  ASSERT_TRUE(tabs && tabs->count() >= d.tab) << name(d.dialog) << "no tab " << d.tab;
                  w.click(tabs, tabs->tabRect(d.tab - 1).center());
                }
                EXPECT_EQ(modal->depth(), 1) << name(d.dialog);
                EXPECT_EQ(program::app().CurrentDialogID, d.dialog) << name(d.dialog);
                measure(w.widget(), name(d.dialog));
                measureTreeNodes(w, d);
              }
              close(*modal);
            });
  }

  ProgramFolder folder;
  RunningProgram program{folder};
  std::vector<std::string> problems;
};

TEST_F(TextFitTest, EveryTextOfTheDemoWindowsFitsItsControl) {
  std::set<int32_t> listed;
  for (const DemoDialog& d : kDialogs) listed.insert(d.dialog);
  std::set<int32_t> inTable;
  for (const auto& row : query(folder / "OL/OL.mdb", "SELECT DISTINCT DialogID FROM Dialog")) {
    inTable.insert(std::stoi(row.at(0)));
  }
  EXPECT_EQ(listed, inTable) << "a dialog of table Dialog is not measured";

  for (const DemoDialog& d : kDialogs) show(d);

  // The price editor, opened from the price settings, with the price list's
  // rows: every column and every value whole, without a sideways scroll.
  inModal([&] { program.mainWindow().clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
    inModal([&] { settings.click("Preiseditor..."); }, [&](Window& editor) {
      for (const std::string& misfit : textsThatDoNotFit(editor.widget())) {
        problems.push_back("price editor: " + misfit);
      }
      for (const std::string& overlap : controlsOverEachOther(editor.widget())) {
        problems.push_back("price editor: " + overlap);
      }
      editor.click("Beenden");
    });
    settings.click("Abbrechen");
  });

  // The project overview with walls of the longest type and of long names:
  // each wall's row reads whole.
  Window overview = program.mainWindow();
  overview.clickTreeNode("Projekt");
  for (const char* wallName : {"Gaeste-WC Erdgeschoss Nord", "Gaeste-WC Obergeschoss Sued"}) {
    inModal([&] { overview.click("Neue Wand"); },
            [&](Window& w) {
              for (QWidget* f : w.fields()) {
                auto* types = qobject_cast<QComboBox*>(f);
                if (types && types->findText("W01  WC-Vorwand") >= 0) {
                  w.choose(types, "W05  WC- und Waschtisch-Vorwand, raumhoch");
                }
              }
              w.typeOver("Bezeichnung der Wand:", wallName);
              w.click("Übernehmen");
            });
  }
  measure(overview.widget(), "project overview with walls: ");

  // The wall-list window of a project with a wall, opened from the button
  // bar, with its tool bar above the tender.
  Window main = program.mainWindow();
  main.clickTreeNode("Projekt");
  main.click("Standardwand");
  program::Framework* frame = framework();
  ASSERT_NE(frame, nullptr);
  main.click(frame->cmdButtonBar()[4]);
  forms::Form* list = nullptr;
  for (forms::Form* f : forms::Form::loadedForms()) {
    if (f->name() == "frmListenOL") list = f;
  }
  ASSERT_NE(list, nullptr) << "no wall-list window";
  measure(list->window(), "wall-list window: ");
  auto* bars = list->window()->findChild<controls::Bar*>();
  ASSERT_NE(bars, nullptr);
  ASSERT_EQ(bars->toolBars().size(), 1u);
  EXPECT_TRUE(bars->toolBars()[0]->isVisible());
  EXPECT_GT(bars->toolBars()[0]->height(), 0);

  for (const std::string& p : problems) ADD_FAILURE() << p;
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::flow
