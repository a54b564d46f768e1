// Every text of the demo edition's windows fits its control: the main
// window's own controls and every dialog of table Dialog, built where the
// program shows it (the main window's panel, a modal window of level 1, 2
// or 3), in the program's own font. Controls of one container do not lie
// over each other.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QPixmap>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <set>

#include "platform/base/regional.h"
#include "platform/controls/tab_strip.h"
#include "platform/ui/recording_ui.h"
#include "program/dialogengine/main_panel_engine.h"
#include "program/mainwindow/framework.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/startup.h"
#include "tests/program/demo_folder.h"
#include "tests/program/text_fit.h"

namespace kav::program::testing {
namespace {

// A dialog of the demo and where the program shows it: level 0 is the main
// window's panel; a modal level is reached over the dialogs in `over` (one
// per lower level), a tab card by clicking its tab in the window of `card`.
struct DemoDialog {
  int32_t dialog;
  int level;
  std::vector<int32_t> over = {};
  int tab = 0;  // from 1; 0: the dialog is opened itself
};

const DemoDialog kDialogs[] = {
    {10, 0}, {20, 0}, {70, 0},
    {30, 1}, {50, 1}, {52, 1, {50}, 2}, {53, 1, {50}, 3}, {80, 1}, {81, 1}, {90, 1}, {91, 1}, {92, 1}, {93, 1},
    {94, 1},
    {31, 2, {30}}, {40, 2, {92}},
    {60, 3, {92, 40}},
};

std::set<int32_t> dialogsOfTheTable(const std::filesystem::path& database) {
  std::set<int32_t> ids;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT DISTINCT DialogID FROM Dialog", -1, &s, nullptr) == SQLITE_OK) {
      while (sqlite3_step(s) == SQLITE_ROW) ids.insert(sqlite3_column_int(s, 0));
    }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return ids;
}

class TextFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("KAV_PROGRAM_DIR") ||
        !std::filesystem::exists(std::string(std::getenv("KAV_PROGRAM_DIR")) + "/OL/OL.mdb")) {
      GTEST_SKIP() << "no demo edition";
    }
    RegionalSettings::setCurrent(RegionalSettings::germany());
    root = copyDemoData("textfit");
    resetApp();
    Neighbours n;
    n.engine = std::make_shared<MainPanelEngine>();
    n.modal = modal = std::make_shared<FirstLevelModalWindow>();
    frame = std::make_unique<Framework>(n);
    frame->setReleaseServersOnTerminate(false);
    StartupOptions options;
    options.programFolder = root.string();
    ASSERT_EQ(Main(*frame, options), StartupResult::Running);
  }
  void TearDown() override {
    if (frame) frame->unload();
    frame.reset();
    resetApp();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }

  // The modal window of `depth` that is loaded, if any.
  static ModalDialog* loadedModal(int depth) {
    for (forms::Form* f : forms::Form::loadedForms()) {
      auto* m = dynamic_cast<ModalDialog*>(f);
      if (m && m->depth() == depth && m->isShownModally() && m->window()->isVisible()) return m;
    }
    return nullptr;
  }

  // Runs `open`, which shows the modal window of `depth`, runs `act` in it
  // once it is up in its loop and closes it again .
  void insideModal(int depth, const std::function<void()>& open, const std::function<void(ModalDialog&)>& act) {
    bool ran = false;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      ModalDialog* w = loadedModal(depth);
      if (!w) return;
      timer.stop();
      ran = true;
      act(*w);
      // Closed as the user closes it: Escape clicks its cancel button; a
      // window without one closes as that button would close it.
      if (w->isLoaded()) QTest::keyClick(w->window(), Qt::Key_Escape);
      if (w->isLoaded()) w->runVerb("RETCA", "", true, nullptr);
      if (w->isLoaded()) w->unload();
    });
    timer.start();
    open();
    EXPECT_TRUE(ran) << "no modal window of level " << depth;
  }

  // Shows `d` where the program shows it and measures the window.
  void measure(const DemoDialog& d) {
    AppState& a = app();
    const std::string name = "dialog " + std::to_string(d.dialog) + ": ";
    auto measureWindow = [&](QWidget* window, int32_t shownDialog) {
      EXPECT_EQ(shownDialog, d.dialog) << name << "shown instead: " << shownDialog;
      // KAV_SHOT_DIR: a picture of every window measured, to look at.
      if (const char* shots = std::getenv("KAV_SHOT_DIR")) {
        window->grab().save(QString("%1/dialog%2.png").arg(shots).arg(d.dialog));
      }
      for (const std::string& misfit : textsThatDoNotFit(window)) problems.push_back(name + misfit);
      for (const std::string& overlap : controlsOverEachOther(window)) problems.push_back(name + overlap);
    };
    if (d.level == 0) {
      a.CurrentDialogID = d.dialog;
      frame->SetDialog();
      EXPECT_FALSE(loadedModal(1)) << name;
      measureWindow(frame->window(), a.CurrentDialogID);
      return;
    }
    std::vector<int32_t> chain = d.over;
    if (d.tab == 0) chain.push_back(d.dialog);
    // Level 1 over the main window, each further level over the one below.
    std::function<void(size_t, ModalDialog*)> openLevel = [&](size_t i, ModalDialog* below) {
      auto open = [&] {
        if (!below) {
          a.CurrentDialogID = chain[i];
          frame->SetDialog();
        } else {
          below->runVerb("GOSUB " + std::to_string(chain[i]), "", true, nullptr);
        }
      };
      insideModal(static_cast<int>(i) + 1, open, [&](ModalDialog& w) {
        if (i + 1 < chain.size()) return openLevel(i + 1, &w);
        if (d.tab > 0) {
          QTabBar* tabs = w.aCard() ? w.aCard()->tabBar() : nullptr;
          ASSERT_TRUE(tabs && tabs->count() >= d.tab) << name << "no tab " << d.tab;
          QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(d.tab - 1).center());
        }
        EXPECT_EQ(w.depth(), d.level) << name;
        measureWindow(w.window(), a.CurrentDialogID);
      });
    };
    openLevel(0, nullptr);
    a.CurrentDialogID = a.MainDialogID;
    a.bInSubDialog = 0;
  }

  ui::RecordingUi ui;
  ui::ScopedHostUi scope{ui};
  std::filesystem::path root;
  std::shared_ptr<FirstLevelModalWindow> modal;
  std::unique_ptr<Framework> frame;
  std::vector<std::string> problems;
};

TEST_F(TextFitTest, EveryTextOfTheDemoWindowsFitsItsControl) {
  std::set<int32_t> listed;
  for (const DemoDialog& d : kDialogs) listed.insert(d.dialog);
  EXPECT_EQ(listed, dialogsOfTheTable(root / "OL" / "OL.mdb")) << "a dialog of table Dialog is not measured";

  for (const DemoDialog& d : kDialogs) measure(d);
  for (const std::string& p : problems) ADD_FAILURE() << p;
  EXPECT_TRUE(ui.messageTexts().empty()) << ui.messageTexts().front();
}

}  // namespace
}  // namespace kav::program::testing
