// A large project opened from its file, as a user meets it: each wall list
// of it is built with the main window's progress bar in sight, moving on
// with the walls and gone again once the list shows.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProgressBar>

#include <filesystem>
#include <memory>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "editions/OL/action/project_file.h"
#include "platform/forms/form.h"
#include "platform/textdoc/editor.h"
#include "platform/ui/recording_ui.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/print_window.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

// More walls than a hundred steps of the bar: a step of one per wall would
// leave it full long before the list is.
constexpr int kWalls = 250;

// A sealed project file of `walls` identical walls (washbasin walls of
// 1200 x 1150 mm, planked 18 mm), as a client writes one.
void writeProject(const std::filesystem::path& file, int walls) {
  std::string body = "OL-Projekt 1\n-2\t0\tOLWand\t" + std::to_string(walls) + "\n";
  for (int n = 1; n <= walls; ++n)
    body += std::to_string(n) + ";2;18;1200;1150;15,0;1120;1;Wand " + std::to_string(n) + ";0;\n";
  std::ofstream(file, std::ios::binary) << ol::withChecksum(body);
}

// Whether the user sees some of the bar: shown, and not cut off by the
// window or covered by the controls beside it.
bool inSight(const QProgressBar* bar) { return bar->isVisible() && !bar->visibleRegion().isEmpty(); }

// The walls the list being built holds so far: the rows of its table that
// begin with a wall's number ("W-1").
int wallsWritten() {
  for (forms::Form* form : forms::Form::loadedForms()) {
    auto* window = dynamic_cast<walllists::PrintWindow*>(form);
    if (!window) continue;
    const textdoc::Editor& doc = window->document();
    const int table = walllists::integerOf(walllists::mainText("TabellenID"));
    const textdoc::Table* list = doc.findTable(table);
    int walls = 0;
    for (int row = 1; list && row <= static_cast<int>(list->rows.size()); ++row)
      walls += doc.cellText(table, row, 1).rfind("W-", 0) == 0;
    return walls;
  }
  return 0;
}

struct Seen {
  int value;
  bool inSight;
  int walls;  // written when the bar took the value
};

// The program with a project of kWalls walls opened from its file, and the
// main window's progress bar.
class LargeProjectFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    program = std::make_unique<RunningProgram>(folder);
    ASSERT_EQ(program->start(), program::StartupResult::Running);
    main = std::make_unique<Window>(program->mainWindow());
    const std::filesystem::path file = folder / "Gross.qdl";
    writeProject(file, kWalls);
    program->ui().queueFile(file.string());
    main->chooseMenu("Datei", "Öffnen...");
    ASSERT_EQ(main->gridRows().size(), static_cast<size_t>(kWalls));
    bar = main->widget()->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->isVisible()) << "hidden at rest";
  }

  ProgramFolder folder;
  std::unique_ptr<RunningProgram> program;
  std::unique_ptr<Window> main;
  QProgressBar* bar = nullptr;
};

TEST_F(LargeProjectFlow, EachWallListShowsItsProgressInSightAsItsWallsAreWritten) {
  const struct {
    const char* command;
    bool byWall;  // else by group of articles
  } lists[] = {{"Ausschreibung", true}, {"Kalkulation", true}, {"Materialliste", false}, {"Detailliste", true}};
  for (const auto& list : lists) {
    SCOPED_TRACE(list.command);
    std::vector<Seen> seen;
    const QMetaObject::Connection watching =
        QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
          seen.push_back({value, inSight(bar), list.byWall ? wallsWritten() : 0});
        });
    main->chooseMenu("Listen", list.command);
    QObject::disconnect(watching);
    Window shown = listWindow();
    ASSERT_NE(shown.widget(), nullptr);
    EXPECT_FALSE(bar->isVisible()) << "the bar stays once the list shows";
    ASSERT_FALSE(seen.empty()) << "the bar never moved";
    std::set<int> values;
    for (size_t i = 0; i < seen.size(); ++i) {
      EXPECT_TRUE(seen[i].inSight) << "the value " << seen[i].value << " out of sight";
      if (i > 0) {
        EXPECT_GT(seen[i].value, seen[i - 1].value) << "the bar went back";
      }
      values.insert(seen[i].value);
    }
    EXPECT_EQ(seen.back().value, 100);
    if (!list.byWall) {
      shown.press(Qt::Key_Escape);
      continue;
    }
    // Wall by wall, the bar moves on at least every few walls, and it is
    // never ahead of the walls written.
    EXPECT_GE(values.size(), 50u);
    for (const Seen& s : seen) {
      if (s.value < 100) {
        EXPECT_LE(s.value, 100 * s.walls / kWalls + 1) << s.walls << " walls written";
      }
    }
    shown.press(Qt::Key_Escape);
  }
}

// The controls beside the bar that it lies over.
std::vector<const QWidget*> controlsUnder(const QProgressBar* bar) {
  std::vector<const QWidget*> under;
  for (const QObject* o : bar->parentWidget()->children()) {
    const auto* w = qobject_cast<const QWidget*>(o);
    if (w && w != bar && w->isVisible() && w->geometry().intersects(bar->geometry())) under.push_back(w);
  }
  return under;
}

// The main window made lower or higher than configured (by the user, or by
// a window manager on a smaller screen): while a list is built, the bar is
// in sight over the info line, which follows the window's bottom edge, as it
// lies there at the configured size, and over no other control.
TEST_F(LargeProjectFlow, TheBarLiesOverTheInfoLineAtEveryHeightOfTheWindow) {
  QWidget* w = main->widget();
  const QSize configured = w->size();
  std::vector<const QWidget*> atConfiguredSize;
  for (int higher : {0, -100, 150, 0}) {
    SCOPED_TRACE("the window " + std::to_string(higher) + " pixels higher than configured");
    w->resize(configured + QSize(0, higher));
    QCoreApplication::processEvents();
    int moves = 0, outOfSight = 0;
    std::vector<const QWidget*> under;
    const QMetaObject::Connection watching = QObject::connect(bar, &QProgressBar::valueChanged, [&](int) {
      ++moves;
      if (!inSight(bar)) ++outOfSight;
      under = controlsUnder(bar);
    });
    main->chooseMenu("Listen", "Ausschreibung");
    QObject::disconnect(watching);
    Window shown = listWindow();
    ASSERT_NE(shown.widget(), nullptr);
    EXPECT_GT(moves, 0);
    EXPECT_EQ(outOfSight, 0) << "of " << moves << " values";
    if (higher == 0 && atConfiguredSize.empty()) {
      ASSERT_EQ(under.size(), 1u) << "the bar lies over more than the info line";
      atConfiguredSize = under;
    }
    EXPECT_EQ(under, atConfiguredSize) << "the bar lies elsewhere than over the info line";
    shown.press(Qt::Key_Escape);
  }
}

}  // namespace
}  // namespace kav::flow
