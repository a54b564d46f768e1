// The walls chosen in the project grid have one owner, the grid's
// selection: the rows it shows highlighted are the rows the action library
// holds as chosen, however the highlight came (a click, Umschalt or Strg with
// a click or a key, Strg+A, Pos1/Ende, Bild auf/ab, a press let go anywhere,
// a refresh), and a refresh that finds the rows as they were (a group node of
// the tree, "Weiter >" or "< Zurück" onto one, a window left) changes
// nothing of them. A command for the chosen walls acts on the walls shown
// chosen, checked in the saved project.
//
// Each runs with the demo library, and with a stand-in in front of it that
// keeps no more than a library is asked to (it does not remember the row
// chosen for the next refresh, as the demo library does).
//
// A seeded random walk of gestures checks the same after every step. Its
// seeds: KAV_GRID_WALK_SEEDS ("1-200", or "7,19"; four by default), its
// steps per seed: KAV_GRID_WALK_STEPS (40 by default).
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "editions/OL/action/project_file.h"
#include "platform/controls/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/ui/recording_ui.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/startup.h"
#include "tests/dialogcontainer/container_fixture.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

const char* const kDeleteQuestion = "Wollen Sie die markierte(n) Wand/Wände wirklich löschen ?";
const char* const kNoRowChosen = "Bitte markieren Sie zuerst eine Zeile.";

enum class Library { Demo, OnlyWhatIsAsked };

const char* nameOf(Library library) { return library == Library::Demo ? "demo library" : "stand-in library"; }

// The program in a fresh copy of the demo folder, with the library given;
// the delete question is answered "Ja".
class GridSession {
 public:
  explicit GridSession(Library library) {
    if (library == Library::OnlyWhatIsAsked) {
      library_ = folder_ / "OL" / "libkavstandin.so";
      fs::copy_file(container::testing::testBin("libkavstandin.so"), library_);
      execute(folder_ / "OL/OL.mdb", "UPDATE Framework SET ActionDLLName = 'libkavstandin.so'");
    }
    program_ = std::make_unique<RunningProgram>(folder_);
    EXPECT_EQ(program_->start(), program::StartupResult::Running);
    main_.emplace(program_->mainWindow());
    if (library == Library::OnlyWhatIsAsked) {
      held_ = dlopen(library_.c_str(), RTLD_NOW | RTLD_NOLOAD);
      EXPECT_NE(held_, nullptr);
      auto keepOnlyWhatIsAsked = held_ ? reinterpret_cast<void (*)(int32_t)>(dlsym(held_, "KeepOnlyWhatIsAsked")) : nullptr;
      EXPECT_NE(keepOnlyWhatIsAsked, nullptr);
      if (keepOnlyWhatIsAsked) keepOnlyWhatIsAsked(1);
    }
    ui::RecordingUi& recording = program_->ui();
    recording.onMessage([&recording](const ui::MessageRequest& r) {
      if (r.text == kDeleteQuestion) recording.queueAnswer(ui::Answer::Yes);
    });
  }
  ~GridSession() {
    program_->ui().onMessage(nullptr);
    program_.reset();
    if (held_) dlclose(held_);
  }

  Window& main() { return *main_; }
  RunningProgram& program() { return *program_; }
  const ProgramFolder& folder() const { return folder_; }

 private:
  ProgramFolder folder_;
  fs::path library_;
  void* held_ = nullptr;
  std::unique_ptr<RunningProgram> program_;
  std::optional<Window> main_;
};

controls::FlexGrid* productGrid() {
  for (forms::Form* f : forms::Form::loadedForms())
    if (auto* frame = dynamic_cast<program::Framework*>(f)) return frame->Grid();
  ADD_FAILURE() << "no main window";
  return nullptr;
}

int32_t gridElement() {
  controls::FlexGrid* grid = productGrid();
  return grid ? static_cast<int32_t>(std::strtol(grid->tag().c_str(), nullptr, 10)) : 0;
}

// The rows the grid shows highlighted (also while a document takes its
// place: as it would show them).
std::vector<int> highlighted() {
  std::vector<int> rows;
  controls::FlexGrid* grid = productGrid();
  for (int r = 1; grid && r < grid->rows(); ++r)
    if (grid->showsHighlighted(r)) rows.push_back(r);
  return rows;
}

// The rows the library holds as chosen: the grid element's "Value" list
// (rows count from 1; 0 names none).
std::vector<int> held() {
  const int32_t dialog = program::app().MainDialogID, element = gridElement();
  std::vector<int> rows;
  for (int32_t i = 0, n = program::GetContainerValueCount(0, dialog, element, "Value"); i < n; ++i) {
    const long row = std::strtol(program::GetContainerValue(0, dialog, element, "Value", i).c_str(), nullptr, 10);
    if (row != 0) rows.push_back(static_cast<int>(row));
  }
  return rows;
}

std::vector<std::string> fieldsOf(const std::string& entry) {
  std::vector<std::string> fields;
  std::stringstream text(entry);
  for (std::string field; std::getline(text, field, ';');) fields.push_back(field);
  return fields;
}

// A wall as its row of the grid lists it ("number;code;name;count;width;..."):
// its name and width.
std::string wallOf(const std::string& caption) {
  const std::vector<std::string> fields = fieldsOf(caption);
  return fields.size() > 4 ? fields[2] + ", " + fields[4] : caption;
}

// The walls of the project as the library lists them for the grid.
std::vector<std::string> walls() {
  const int32_t dialog = program::app().MainDialogID, element = gridElement();
  std::vector<std::string> all;
  for (int32_t i = 0, n = program::GetContainerValueCount(0, dialog, element, "Caption"); i < n; ++i) {
    const std::string caption = program::GetContainerValue(0, dialog, element, "Caption", i);
    if (i == 0 && (caption.empty() || caption.rfind(";", 0) == 0)) break;
    all.push_back(wallOf(caption));
  }
  return all;
}

// The walls of the project saved into `file` with "Speichern unter...": the
// library's wall list ("number;type;planking;width;...;name;...").
std::vector<std::string> savedWalls(GridSession& s, const fs::path& file) {
  fs::remove(file);
  s.program().ui().queueFile(file.string());
  s.main().chooseMenu("Datei", "Speichern unter...");
  std::vector<ol::Store::Entry> entries;
  EXPECT_TRUE(ol::parseProject(fileText(file), &entries)) << "no project saved";
  std::vector<std::string> all;
  for (const ol::Store::Entry& e : entries) {
    if (e.dialog != "-2" || e.element != "0" || e.name != "OLWand") continue;
    for (const std::string& wall : e.values) {
      const std::vector<std::string> fields = fieldsOf(wall);
      if (fields.size() > 8) all.push_back(fields[8] + ", " + fields[3]);
    }
  }
  return all;
}

std::string rowsText(const std::vector<int>& rows) {
  std::string text;
  for (int row : rows) text += (text.empty() ? "" : ",") + std::to_string(row);
  return text.empty() ? "none" : text;
}

// `all` without the rows `rows` (from 1).
std::vector<std::string> without(const std::vector<std::string>& all, const std::vector<int>& rows) {
  std::vector<std::string> left;
  for (size_t i = 0; i < all.size(); ++i)
    if (std::find(rows.begin(), rows.end(), static_cast<int>(i) + 1) == rows.end()) left.push_back(all[i]);
  return left;
}

// A new wall of the width given, by "Neue Wand" and "Übernehmen".
void newWall(Window& main, int width) {
  inModal([&] { main.click("Neue Wand"); }, [&](Window& w) {
    w.typeOver("Wandbreite (mm):", std::to_string(width));
    w.click("Übernehmen");
  });
}

// A click on data row `row` of the grid with the keys `modifiers` held.
void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  controls::FlexGrid* grid = productGrid();
  if (!grid) return;
  QTableView* view = grid->view();
  const QRect cell = view->visualRect(view->model()->index(row - 1, 1));
  ASSERT_FALSE(cell.isEmpty()) << "the grid shows no row " << row;
  QPointer<QWidget> viewport = view->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, modifiers, cell.center());
  QCoreApplication::processEvents();
  if (viewport) QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, cell.center());
  QCoreApplication::processEvents();
}

// Chooses `command` of the menu bar's "Bearbeiten"; a greyed command leaves
// the menu open, and the user closes it with Escape.
void chooseEditMenu(Window& main, const std::string& command) {
  main.chooseMenu("Bearbeiten", command);
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) {
      QTest::keyClick(menu, Qt::Key_Escape);
      QCoreApplication::processEvents();
    }
  }
}

// ---- a refresh the user did not ask for ----

// Three walls of their own widths; the rows `chosen` chosen with the mouse.
void threeWallsChosen(Window& main, const std::vector<int>& chosen) {
  for (int width : {1000, 2000, 3000}) newWall(main, width);
  clickRow(chosen.front());
  if (chosen.size() > 1) clickRow(chosen.back(), Qt::ShiftModifier);
}

struct Refresh {
  const char* name;
  std::function<void(Window& main)> take;
};

const Refresh kRefreshes[] = {
    {"Dokumente",
     [](Window& m) {
       withoutModal([&] { m.clickTreeNode("Systemübersicht"); });
       withoutModal([&] { m.clickTreeNode("Dokumente"); });
     }},
    {"Exporte",
     [](Window& m) {
       withoutModal([&] { m.clickTreeNode("Systemübersicht"); });
       withoutModal([&] { m.clickTreeNode("Exporte"); });
     }},
    {"< Zurück onto Exporte",
     [](Window& m) {
       withoutModal([&] { m.clickTreeNode("Systemübersicht"); });
       inModal([&] { m.clickTreeNode("Sachbearbeiter"); }, [](Window& w) { w.press(Qt::Key_Escape); });
       withoutModal([&] { m.click("< Zurück"); });
       EXPECT_EQ(m.currentTreeNode(), "Exporte");
     }},
    {"Weiter > onto Dokumente",
     [](Window& m) {
       withoutModal([&] { m.clickTreeNode("Bilder"); });
       withoutModal([&] { m.click("Weiter >"); });
       EXPECT_EQ(m.currentTreeNode(), "Dokumente");
     }},
};

const std::vector<int> kChoices[] = {{2}, {1, 2}, {2, 3}};

class RefreshTable : public ::testing::TestWithParam<std::tuple<size_t, size_t, Library>> {};

TEST_P(RefreshTable, ARefreshOfTheSameRowsKeepsTheChosenWallsForTheDeleteKey) {
  const auto& [refreshIndex, choiceIndex, library] = GetParam();
  const Refresh& refresh = kRefreshes[refreshIndex];
  const std::vector<int>& chosen = kChoices[choiceIndex];
  SCOPED_TRACE(std::string(refresh.name) + ", rows " + std::to_string(chosen.front()) + "-" +
               std::to_string(chosen.back()) + ", " + nameOf(library));
  GridSession s(library);
  Window& main = s.main();
  threeWallsChosen(main, chosen);
  const std::vector<std::string> before = walls();
  ASSERT_EQ(before.size(), 3u);
  std::vector<int> rows;
  for (int r = chosen.front(); r <= chosen.back(); ++r) rows.push_back(r);
  ASSERT_EQ(highlighted(), rows);
  ASSERT_EQ(held(), rows);

  refresh.take(main);
  EXPECT_EQ(highlighted(), rows);
  EXPECT_EQ(held(), rows);
  s.program().ui().clear();
  withoutModal([&] { main.press(Qt::Key_Delete); });
  EXPECT_EQ(s.program().messages(), std::vector<std::string>{kDeleteQuestion});
  EXPECT_EQ(savedWalls(s, s.folder() / "Projekt.qdl"), without(before, rows));
}

INSTANTIATE_TEST_SUITE_P(GridChoiceFlow, RefreshTable,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kRefreshes)),
                                            ::testing::Range<size_t>(0, std::size(kChoices)),
                                            ::testing::Values(Library::Demo, Library::OnlyWhatIsAsked)));

// ---- every highlight told ----

struct Highlight {
  const char* name;
  std::function<void(Window& main)> make;
  std::vector<int> rows;  // highlighted then (empty: whatever the keys highlight)
};

const Highlight kHighlights[] = {
    {"row 2, Strg+A",
     [](Window& m) {
       clickRow(2);
       m.press(Qt::Key_A, Qt::ControlModifier);
     },
     {1, 2, 3}},
    {"row 1, Umschalt+Ende",
     [](Window& m) {
       clickRow(1);
       m.press(Qt::Key_End, Qt::ShiftModifier);
     },
     {}},
    {"row 2, Umschalt+Runter",
     [](Window& m) {
       clickRow(2);
       m.press(Qt::Key_Down, Qt::ShiftModifier);
     },
     {2, 3}},
    {"row 1, Strg+Umschalt+Ende",
     [](Window& m) {
       clickRow(1);
       m.press(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
     },
     {1, 2, 3}},
    {"row 1, Umschalt+Bild ab",
     [](Window& m) {
       clickRow(1);
       m.press(Qt::Key_PageDown, Qt::ShiftModifier);
     },
     {1, 2, 3}},
    {"row 3, Strg+Umschalt+Pos1",
     [](Window& m) {
       clickRow(3);
       m.press(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
     },
     {1, 2, 3}},
    {"rows 1-2, a right click on row 2, Escape, Strg+A",
     [](Window& m) {
       clickRow(1);
       clickRow(2, Qt::ShiftModifier);
       EXPECT_TRUE(m.chooseRowMenu(2, ""));
       m.press(Qt::Key_A, Qt::ControlModifier);
     },
     {1, 2, 3}},
    {"rows 2-3, a right click on row 2, Escape, Umschalt+Hoch",
     [](Window& m) {
       clickRow(2);
       clickRow(3, Qt::ShiftModifier);
       EXPECT_TRUE(m.chooseRowMenu(2, ""));
       m.press(Qt::Key_Up, Qt::ShiftModifier);
     },
     {}},
};

class HighlightTable : public ::testing::TestWithParam<std::tuple<size_t, Library>> {};

TEST_P(HighlightTable, TheLibraryHoldsEveryRowHighlightedAndTheDeleteActsOnThem) {
  const auto& [index, library] = GetParam();
  const Highlight& highlight = kHighlights[index];
  SCOPED_TRACE(std::string(highlight.name) + ", " + nameOf(library));
  GridSession s(library);
  Window& main = s.main();
  for (int width : {1000, 2000, 3000}) newWall(main, width);
  const std::vector<std::string> before = walls();
  withoutModal([&] { highlight.make(main); });
  const std::vector<int> rows = highlighted();
  if (!highlight.rows.empty()) {
    EXPECT_EQ(rows, highlight.rows);
  }
  EXPECT_EQ(held(), rows);
  s.program().ui().clear();
  withoutModal([&] { main.click("Wand löschen"); });
  EXPECT_EQ(s.program().messages(), std::vector<std::string>{kDeleteQuestion});
  EXPECT_EQ(savedWalls(s, s.folder() / "Projekt.qdl"), without(before, rows));
}

INSTANTIATE_TEST_SUITE_P(GridChoiceFlow, HighlightTable,
                         ::testing::Combine(::testing::Range<size_t>(0, std::size(kHighlights)),
                                            ::testing::Values(Library::Demo, Library::OnlyWhatIsAsked)));

// ---- the random walk ----

// The seeds to walk: KAV_GRID_WALK_SEEDS as "first-last" or "a,b,c".
std::vector<unsigned> walkSeeds() {
  const char* given = std::getenv("KAV_GRID_WALK_SEEDS");
  // By default seeds whose walks met each fault this test was written for.
  std::string text = given && *given ? given : "6,7,9,11";
  std::vector<unsigned> seeds;
  if (const size_t dash = text.find('-'); dash != std::string::npos) {
    const unsigned first = static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 10));
    const unsigned last = static_cast<unsigned>(std::strtoul(text.c_str() + dash + 1, nullptr, 10));
    for (unsigned seed = first; seed <= last; ++seed) seeds.push_back(seed);
    return seeds;
  }
  std::stringstream list(text);
  for (std::string seed; std::getline(list, seed, ',');)
    if (!seed.empty()) seeds.push_back(static_cast<unsigned>(std::strtoul(seed.c_str(), nullptr, 10)));
  return seeds;
}

int walkSteps() {
  const char* given = std::getenv("KAV_GRID_WALK_STEPS");
  const int steps = given ? std::atoi(given) : 0;
  return steps > 0 ? steps : 40;
}

// One walk: the gestures, each checked as it ends.
class Walk {
 public:
  Walk(GridSession& s, unsigned seed) : s_(s), random_(seed) {}

  void run(int steps) {
    for (int width : {1000, 2000, 3000}) newWall(main(), nextWidth(width));
    for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
      s_.program().ui().clear();
      before_ = walls();
      chosen_ = highlighted();
      std::string name;
      takeStep(name);
      SCOPED_TRACE("step " + std::to_string(step) + ": " + name);
      log_.push_back(name + " (highlighted " + rowsText(highlighted()) + ", held " + rowsText(held()) + ")");
      check();
    }
    if (!::testing::Test::HasFailure()) {
      EXPECT_EQ(savedWalls(s_, s_.folder() / "Projekt.qdl"), walls()) << "the saved project lists other walls";
    }
    if (::testing::Test::HasFailure()) {
      std::string steps;
      for (const std::string& l : log_) steps += "\n  " + l;
      ADD_FAILURE() << "the steps:" << steps;
    }
  }

 private:
  Window& main() { return s_.main(); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  int rows() const { return static_cast<int>(before_.size()); }
  int anyRow() { return pick(rows()) + 1; }
  int nextWidth(int width = 0) { return width ? width : 4000 + 10 * ++widths_; }
  // The panel with the grid and its buttons is shown (not a document).
  bool panelShown() {
    controls::FlexGrid* grid = productGrid();
    return grid && grid->isVisible();
  }
  bool gridFocused() {
    controls::FlexGrid* grid = productGrid();
    return grid && grid->view()->hasFocus();
  }

  // What a command for the chosen walls must do: the rows it acts on.
  void expectDeleted(const std::vector<int>& rows) {
    EXPECT_EQ(walls(), without(before_, rows)) << "not the walls shown chosen were deleted";
  }
  void expectDeleteOfChosen() {
    if (chosen_.empty()) {
      // Told, or greyed where there is no wall.
      if (!before_.empty()) {
        EXPECT_EQ(s_.program().messages(), std::vector<std::string>{kNoRowChosen});
      }
      EXPECT_EQ(walls(), before_);
      return;
    }
    EXPECT_EQ(s_.program().messages(), std::vector<std::string>{kDeleteQuestion});
    expectDeleted(chosen_);
  }

  // A wall window opened for the chosen wall: its width is a chosen wall's.
  // Then it is left by one of the ways out.
  void leaveWallWindow(Window& w) {
    const std::string width = Window::text(w.fieldBeside("Wandbreite (mm):"));
    const controls::FlexGrid* grid = productGrid();
    const int current = grid ? grid->row() : 0;
    EXPECT_NE(std::find(chosen_.begin(), chosen_.end(), current), chosen_.end()) << "opened a wall not chosen";
    if (current >= 1 && current <= rows()) {
      EXPECT_NE(before_[static_cast<size_t>(current - 1)].find(width), std::string::npos)
          << "the window shows another wall";
    }
    switch (pick(3)) {
      case 0: w.press(Qt::Key_Escape); break;
      case 1: w.click("Abbrechen"); break;
      default: w.click("Übernehmen"); break;
    }
  }

  enum Gesture {
    kTreeNode, kStep, kMenuDelete, kMenuEdit, kDeleteKey,  // wherever the panel is
    kNewWall, kStandardWall, kDeleteButton, kEditButton, kCopyButton,  // the panel's buttons
    kClick, kModifiedClick, kPress, kKey, kKey2, kSelectAll, kRowMenu, kDoubleClick,  // on the rows
  };

  void takeStep(std::string& name) {
    std::vector<Gesture> offered = {kTreeNode, kTreeNode, kStep, kMenuDelete, kMenuEdit, kDeleteKey};
    if (panelShown()) {
      for (Gesture g : {kNewWall, kStandardWall, kDeleteButton, kEditButton, kCopyButton}) offered.push_back(g);
      if (rows() > 0)
        for (Gesture g : {kClick, kClick, kModifiedClick, kModifiedClick, kPress, kKey, kKey2, kSelectAll, kRowMenu,
                          kDoubleClick})
          offered.push_back(g);
    }
    switch (offered[static_cast<size_t>(pick(static_cast<int>(offered.size())))]) {
      case kTreeNode: {
        name = "tree node";
        const char* const nodes[] = {"Projekt", "Wandplanung", "Dokumente", "Exporte", "Systemübersicht", "Bilder"};
        const char* node = nodes[pick(6)];
        name += std::string(" ") + node;
        withoutModal([&] { main().clickTreeNode(node); });
        return;
      }
      case kStep: {
        const bool next = pick(2) == 0;
        name = next ? "Weiter >" : "< Zurück";
        if (!main().find(name)->isEnabled()) return;
        inModal([&] { main().click(name); }, [](Window& w) { w.press(Qt::Key_Escape); }, ModalWindow::MayOpen);
        return;
      }
      case kNewWall: {
        name = "Neue Wand";
        if (rows() >= 8) return;
        const bool accept = pick(3) != 0;
        name += accept ? ", Übernehmen" : ", Escape";
        inModal([&] { main().click("Neue Wand"); }, [&](Window& w) {
          if (!accept) return w.press(Qt::Key_Escape);
          w.typeOver("Wandbreite (mm):", std::to_string(nextWidth()));
          w.click("Übernehmen");
        });
        if (accept) {
          EXPECT_EQ(walls().size(), before_.size() + 1);
        }
        return;
      }
      case kStandardWall: {
        name = "Standardwand";
        if (rows() >= 8) return;
        withoutModal([&] { main().click("Standardwand"); });
        EXPECT_EQ(walls().size(), before_.size() + 1);
        return;
      }
      case kMenuDelete: {
        name = "menu Bearbeiten, Wand löschen";
        withoutModal([&] { chooseEditMenu(main(), "Wand löschen"); });
        expectDeleteOfChosen();
        return;
      }
      case kMenuEdit: {
        name = "menu Bearbeiten, Wand bearbeiten";
        if (chosen_.empty() || rows() == 0) {
          withoutModal([&] { chooseEditMenu(main(), "Wand bearbeiten"); });
          if (rows() > 0) {
            EXPECT_EQ(s_.program().messages(), std::vector<std::string>{kNoRowChosen});
          }
          return;
        }
        inModal([&] { chooseEditMenu(main(), "Wand bearbeiten"); },
                [&](Window& w) { leaveWallWindow(w); });
        return;
      }
      case kDeleteButton: {
        name = "Wand löschen";
        withoutModal([&] { main().click("Wand löschen"); });
        expectDeleteOfChosen();
        return;
      }
      case kEditButton: {
        name = "Wand bearbeiten";
        if (chosen_.empty() || rows() == 0) {
          withoutModal([&] { main().click("Wand bearbeiten"); });
          if (rows() > 0) {
            EXPECT_EQ(s_.program().messages(), std::vector<std::string>{kNoRowChosen});
          }
          return;
        }
        inModal([&] { main().click("Wand bearbeiten"); }, [&](Window& w) { leaveWallWindow(w); });
        return;
      }
      case kClick: {
        const int row = anyRow();
        name = "click row " + std::to_string(row);
        clickRow(row);
        return;
      }
      case kModifiedClick: {
        const int row = anyRow();
        const bool shift = pick(2) == 0;
        name = std::string(shift ? "Umschalt" : "Strg") + "+click row " + std::to_string(row);
        clickRow(row, shift ? Qt::ShiftModifier : Qt::ControlModifier);
        return;
      }
      case kPress: {
        const int row = anyRow();
        name = "press row " + std::to_string(row);
        main().pressGridRow(row);
        switch (pick(3)) {
          case 0: {
            const int other = anyRow();
            name += ", let go on row " + std::to_string(other);
            // The press moves over the rows to where it is let go.
            controls::FlexGrid* g = productGrid();
            const QRect cell = g->view()->visualRect(g->view()->model()->index(other - 1, 1));
            QTest::mouseMove(g->view()->viewport(), cell.center());
            QCoreApplication::processEvents();
            main().releaseGridRow(other);
            break;
          }
          case 1:
            name += ", let go below the rows";
            main().releaseBelowGridRows();
            break;
          default:
            name += ", let go outside the grid";
            main().releaseOutsideGrid();
            break;
        }
        return;
      }
      case kKey:
      case kKey2: {
        if (!gridFocused()) {
          name = "click row 1 (for the keys)";
          clickRow(1);
          return;
        }
        const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
        const char* const names[] = {"Hoch", "Runter", "Pos1", "Ende", "Bild auf", "Bild ab"};
        const int k = pick(6);
        const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                   Qt::ShiftModifier | Qt::ControlModifier};
        const char* const modifierNames[] = {"", "Umschalt+", "Strg+", "Strg+Umschalt+"};
        const int m = pick(4);
        name = std::string(modifierNames[m]) + names[k];
        withoutModal([&] { main().press(keys[k], modifiers[m]); });
        return;
      }
      case kSelectAll: {
        if (!gridFocused()) {
          name = "click row 1 (for Strg+A)";
          clickRow(1);
          return;
        }
        name = "Strg+A";
        withoutModal([&] { main().press(Qt::Key_A, Qt::ControlModifier); });
        return;
      }
      case kDeleteKey: {
        // The menu's shortcut "Wand löschen", wherever the focus is.
        name = "Entf";
        withoutModal([&] { main().press(Qt::Key_Delete); });
        expectDeleteOfChosen();
        return;
      }
      case kRowMenu: {
        const int row = anyRow();
        const char* const entries[] = {"", "Wand löschen", "Wand bearbeiten", "Wand kopieren"};
        const std::string entry = entries[pick(4)];
        name = "right click row " + std::to_string(row) + ", " + (entry.empty() ? "Escape" : entry);
        // A right click outside the chosen rows chooses its row first.
        const bool inside = std::find(chosen_.begin(), chosen_.end(), row) != chosen_.end();
        if (entry == "Wand bearbeiten") {
          inModal([&] { main().chooseRowMenu(row, entry); }, [&](Window& w) {
            if (!inside) chosen_ = {row};
            leaveWallWindow(w);
          });
          return;
        }
        if (entry == "Wand kopieren" && rows() >= 8) return;
        withoutModal([&] { EXPECT_TRUE(main().chooseRowMenu(row, entry)); });
        if (!inside) chosen_ = {row};
        if (entry == "Wand löschen") expectDeleteOfChosen();
        if (entry == "Wand kopieren") expectCopyOfChosen();
        return;
      }
      case kCopyButton: {
        name = "Wand kopieren";
        if (rows() >= 8) return;
        withoutModal([&] { main().click("Wand kopieren"); });
        expectCopyOfChosen();
        return;
      }
      case kDoubleClick: {
        const int row = anyRow();
        name = "double click row " + std::to_string(row);
        inModal([&] { main().clickGridRow(row, true); }, [&](Window& w) {
          chosen_ = {row};
          leaveWallWindow(w);
        });
        return;
      }
    }
  }

  // A copy of the chosen wall follows the walls.
  void expectCopyOfChosen() {
    if (chosen_.empty()) {
      EXPECT_EQ(walls(), before_);
      return;
    }
    const std::vector<std::string> now = walls();
    ASSERT_EQ(now.size(), before_.size() + 1);
    const std::string copy = now.back();
    bool ofChosen = false;
    for (int r : chosen_) ofChosen = ofChosen || before_[static_cast<size_t>(r - 1)] == copy;
    EXPECT_TRUE(ofChosen) << "the copy is of a wall not chosen: " << copy;
  }

  // The rows highlighted are the rows the library holds.
  void check() {
    const std::vector<int> shown = highlighted();
    const std::vector<int> holds = held();
    if (walls().empty()) {
      EXPECT_EQ(shown, std::vector<int>{});
      return;
    }
    EXPECT_EQ(shown, holds) << "the library holds other rows than the grid highlights";
  }

  GridSession& s_;
  std::mt19937 random_;
  std::vector<std::string> before_;
  std::vector<int> chosen_;
  std::vector<std::string> log_;
  int widths_ = 0;
};

class RandomWalk : public ::testing::TestWithParam<std::tuple<unsigned, Library>> {};

TEST_P(RandomWalk, TheRowsHighlightedAreTheRowsTheLibraryHoldsAfterEveryGesture) {
  const auto& [seed, library] = GetParam();
  SCOPED_TRACE("seed " + std::to_string(seed) + ", " + nameOf(library));
  GridSession s(library);
  Walk(s, seed).run(walkSteps());
}

INSTANTIATE_TEST_SUITE_P(GridChoiceFlow, RandomWalk,
                         ::testing::Combine(::testing::ValuesIn(walkSeeds()),
                                            ::testing::Values(Library::OnlyWhatIsAsked, Library::Demo)));

}  // namespace
}  // namespace kav::flow
