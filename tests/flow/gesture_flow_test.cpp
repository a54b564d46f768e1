// Every control driven by each gesture a user makes with it, and the result
// checked where the user finds it: the project file after saving and opening
// it again, the database read with SQLite, the window opened again.
//
// The tables: text fields (typed into, then left by the dialog's button, its
// menu entry, its tool, Strg+Return, Enter or Escape), combo boxes (their
// arrow and the mouse, Alt+Down and the keys, typing into the edit part),
// closing a dialog and ending the program (button, menu, Escape, close box,
// "Beenden" with and without a file name), opening a project and F1. A
// control joins a table with a row; a gesture joins it with a column.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/status_bar.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

const char* const kDialogDb = "OL/OL.mdb";

// The program started in a fresh copy of the demo folder; `restart` ends it
// and starts it again in the same folder.
struct Session {
  ProgramFolder folder;
  std::unique_ptr<RunningProgram> program;
  std::optional<Window> main;

  Session() { restart(); }
  // Starts in the copy once `prepare` has changed it (a small fixture
  // beside the demo data).
  explicit Session(const std::function<void(const ProgramFolder&)>& prepare) {
    prepare(folder);
    restart();
  }
  void restart() {
    program.reset();
    program = std::make_unique<RunningProgram>(folder);
    EXPECT_EQ(program->start(), program::StartupResult::Running);
    main.emplace(program->mainWindow());
  }
  ui::RecordingUi& ui() { return program->ui(); }
};

// ---- gestures ----

// How the user ends the entry in a dialog.
enum class Leave { Button, Menu, Tool, CtrlReturn, Enter, DefaultMenu, Escape, CancelButton, CancelMenu };

struct LeaveWay {
  const char* name;
  Leave how;
};

const LeaveWay kLeaveWays[] = {
    {"button Übernehmen", Leave::Button},
    {"menu Dialog, Übernehmen", Leave::Menu},
    {"tool Übernehmen", Leave::Tool},
    {"Strg+Return", Leave::CtrlReturn},
    {"Enter", Leave::Enter},
    {"menu Dialog, Als Vorgabe speichern", Leave::DefaultMenu},
    {"Escape", Leave::Escape},
    {"button Abbrechen", Leave::CancelButton},
    {"menu Dialog, Abbrechen", Leave::CancelMenu},
};

// The tool `name` of the window's tool bar, when one shows it.
bool hasTool(Window& w, const std::string& name) {
  for (QToolBar* bar : w.widget()->findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* a : bar->actions())
      if (a->text().remove('&').trimmed().toStdString() == name) return true;
  }
  return false;
}

// Ends the entry in `w` by `how`; the focus stays where the typing left it
// until the gesture moves it. False when the window offers no such gesture.
bool leave(Window& w, Leave how) {
  switch (how) {
    case Leave::Button: w.click("Übernehmen"); return true;
    case Leave::Menu: w.chooseMenu("Dialog", "Übernehmen"); return true;
    case Leave::Tool:
      if (!hasTool(w, "Übernehmen")) return false;
      w.clickTool("Übernehmen");
      return true;
    case Leave::CtrlReturn: w.press(Qt::Key_Return, Qt::ControlModifier); return true;
    case Leave::Enter: w.press(Qt::Key_Return); return true;
    case Leave::DefaultMenu: w.chooseMenu("Dialog", "Als Vorgabe speichern"); return true;
    case Leave::Escape: w.press(Qt::Key_Escape); return true;
    case Leave::CancelButton: w.click("Abbrechen"); return true;
    case Leave::CancelMenu: w.chooseMenu("Dialog", "Abbrechen"); return true;
  }
  return false;
}

// Types `text` over the entry of the field beside `label` and stays there.
void typeAndStay(Window& w, const std::string& label, const std::string& text) {
  w.click(w.fieldBeside(label));
  w.press(Qt::Key_Home);
  w.press(Qt::Key_End, Qt::ShiftModifier);
  w.type(text);
}

// How the user picks an entry of a combo box.
enum class Pick { ArrowAndMouse, AltDownAndKeys, Typing };

struct PickWay {
  const char* name;
  Pick how;
};

const PickWay kPickWays[] = {
    {"arrow and mouse", Pick::ArrowAndMouse}, {"Alt+Down and keys", Pick::AltDownAndKeys}, {"typing", Pick::Typing}};

// Waits until the list of `combo` has opened (a failure when it does not).
bool listOpens(QComboBox* combo) {
  if (QTest::qWaitFor([&] { return combo->view()->isVisible(); }, kEventWaitMs)) return true;
  ADD_FAILURE() << "the list did not open";
  return false;
}

void pick(Window& w, QWidget* field, const std::string& item, Pick how) {
  auto* combo = qobject_cast<QComboBox*>(field);
  ASSERT_NE(combo, nullptr) << "not a combo box";
  const int index = combo->findText(QString::fromStdString(item));
  ASSERT_GE(index, 0) << "the list has no entry " << item;
  QAbstractItemView* view = combo->view();
  switch (how) {
    case Pick::ArrowAndMouse: {
      // The arrow at the right end of the box, where the user clicks it.
      QStyleOptionComboBox option;
      option.initFrom(combo);
      option.editable = combo->isEditable();
      option.subControls = QStyle::SC_All;
      QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
      if (arrow.isEmpty()) arrow = QRect(combo->width() - 12, 0, 12, combo->height());
      w.click(combo, arrow.center());
      if (!listOpens(combo)) return;
      QRect r = view->visualRect(combo->model()->index(index, 0));
      // A release too soon after the list opened counts as the opening click's.
      QTest::qWait(QApplication::doubleClickInterval() + 20);
      QTest::mouseMove(view->viewport(), r.center());
      QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
      break;
    }
    case Pick::AltDownAndKeys: {
      w.click(combo);
      w.press(Qt::Key_Down, Qt::AltModifier);
      if (!listOpens(combo)) return;
      for (int i = 0; i < combo->count() && view->currentIndex().row() != index; ++i) {
        QTest::keyClick(view, view->currentIndex().row() < index ? Qt::Key_Down : Qt::Key_Up);
      }
      QTest::keyClick(view, Qt::Key_Return);
      break;
    }
    case Pick::Typing:
      w.click(combo);
      w.press(Qt::Key_Home);
      w.press(Qt::Key_End, Qt::ShiftModifier);
      w.type(item);
      break;
  }
  QCoreApplication::processEvents();
  if (view->isVisible()) {
    ADD_FAILURE() << "the list stayed open";
    combo->hidePopup();
  }
}

// ---- where the user looks ----

// The project saved with "Speichern unter..." into `file`.
void saveAs(Session& s, const fs::path& file) {
  s.ui().queueFile(file.string());
  s.main->chooseMenu("Datei", "Speichern unter...");
}

// The project file `file` opened with "Öffnen..." after a restart: the
// project grid's rows.
std::vector<std::vector<std::string>> reopenedRows(Session& s, const fs::path& file) {
  s.restart();
  s.ui().queueFile(file.string());
  s.main->chooseMenu("Datei", "Öffnen...");
  return s.main->gridRows();
}

// Column of the wall width in the project grid.
constexpr size_t kWidthColumn = 5;

std::string firstWallWidth(const std::vector<std::vector<std::string>>& rows) {
  return !rows.empty() && rows[0].size() > kWidthColumn ? rows[0][kWidthColumn] : "";
}

// The value of the field beside `label` of the dialog that `open` opens,
// read in the window and closed again with "Abbrechen".
std::string shownAgain(Window& main, const std::function<void(Window&)>& open, const std::string& label) {
  std::string shown;
  inModal([&] { open(main); },
          [&](Window& w) {
            shown = Window::text(w.fieldBeside(label));
            w.click("Abbrechen");
          });
  return shown;
}

std::string tableCaption(const ProgramFolder& folder, int element) {
  return queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = " + std::to_string(element));
}

void openNewWall(Window& main) { main.click("Neue Wand"); }
void openPriceSettings(Window& main) { main.clickTreeNode("Kalkulationsgrundlagen"); }
void openEquipment(Window& main) {
  main.clickGridRow(1);
  main.clickTreeNode("Ausstattung");
}
void editWall(Window& main) {
  main.clickGridRow(1);
  main.click("Wand bearbeiten");
}

// ---- text fields ----

// A text field of a dialog: the dialog `open` opens (after `prepare`), the
// field beside `label`, what the user types, the gestures that keep it, and
// what the user then finds (`found`; before the dialog opened the same shows
// the earlier entry).
struct TextFieldRow {
  const char* name;
  std::function<void(Session&)> prepare;
  std::function<void(Window&)> open;
  const char* label;
  const char* typed;
  std::vector<Leave> keptBy;
  std::function<std::string(Session&)> found;
};

void oneStandardWall(Session& s) { withoutModal([&] { s.main->click("Standardwand"); }); }

// The wall as the project file holds it after saving and opening it after
// a restart.
std::string savedWallWidth(Session& s) {
  const fs::path file = s.folder / "Projekt.qdl";
  saveAs(s, file);
  return firstWallWidth(reopenedRows(s, file));
}

void openClientData(Window& main) { main.clickTreeNode("Kundendaten"); }

// The accepting gestures. "Als Vorgabe speichern" closes without the
// dialog's action: a wall is not added by it.
const std::vector<Leave> kAccepting = {Leave::Button, Leave::Menu, Leave::Tool, Leave::CtrlReturn, Leave::Enter};

const TextFieldRow kTextFields[] = {
    // Dialog 20, the wall configuration, for a new wall and for a planned one.
    {"wall width", nullptr, openNewWall, "Wandbreite (mm):", "1500", kAccepting, savedWallWidth},
    {"width of a planned wall", oneStandardWall, editWall, "Wandbreite (mm):", "1500", kAccepting, savedWallWidth},
    // Dialog 91, the client's data: the project file keeps them.
    {"client name", nullptr, openClientData, "Name:", "Firma Jäger",
     {Leave::Button, Leave::Menu, Leave::Tool, Leave::CtrlReturn, Leave::Enter, Leave::DefaultMenu},
     [](Session& s) {
       const fs::path file = s.folder / "Projekt.qdl";
       saveAs(s, file);
       reopenedRows(s, file);
       return shownAgain(*s.main, openClientData, "Name:");
     }},
    // Dialog 92, the price settings, which the database keeps: its button
    // "Übernehmen" and "Als Vorgabe speichern" write them back, the menu's
    // "Übernehmen" accepts them for the session only.
    {"hourly rate", nullptr, openPriceSettings, "Stundensatz (EUR):", "75",
     {Leave::Button, Leave::Enter, Leave::DefaultMenu},
     [](Session& s) {
       s.restart();
       return tableCaption(s.folder, 1017) + " / " + shownAgain(*s.main, openPriceSettings, "Stundensatz (EUR):");
     }},
};

// One test for each field of the table, so that the sharded runs share them.
class GestureTable : public ::testing::TestWithParam<size_t> {};

TEST_P(GestureTable, ATypedEntryIsKeptByEachAcceptingGestureAndDroppedByEachOther) {
  const TextFieldRow& row = kTextFields[GetParam()];
  for (const LeaveWay& way : kLeaveWays) {
    SCOPED_TRACE(std::string(row.name) + " left by " + way.name);
    Session s;
    if (row.prepare) row.prepare(s);
    const std::string before = row.found(s);
    s.restart();
    if (row.prepare) row.prepare(s);
    bool offered = true;
    inModal([&] { row.open(*s.main); },
            [&](Window& w) {
              typeAndStay(w, row.label, row.typed);
              offered = leave(w, way.how);
              if (!offered) leave(w, Leave::CancelButton);
              EXPECT_FALSE(w.isOpen()) << "the gesture left the window open";
            });
    if (!offered) continue;
    EXPECT_EQ(s.program->messages(), std::vector<std::string>{});
    const bool kept = std::find(row.keptBy.begin(), row.keptBy.end(), way.how) != row.keptBy.end();
    const std::string after = row.found(s);
    if (kept) {
      EXPECT_NE(after, before);
      EXPECT_NE(after.find(row.typed), std::string::npos) << after;
    } else {
      EXPECT_EQ(after, before);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(EachField, GestureTable, ::testing::Range<size_t>(0, std::size(kTextFields)));

// ---- combo boxes ----

// A combo box: the dialog `open` opens (after `prepare`), the box beside
// `label`, the entry picked, and how the user leaves the box before
// accepting the dialog with its button.
struct ComboRow {
  const char* name;
  std::function<void(Session&)> prepare;
  std::function<void(Window&)> open;
  const char* label;
  const char* item;
  const char* clickedAfter;  // a field clicked after the pick, or nullptr
  std::function<void(Window&)> reopen;
};

const ComboRow kCombos[] = {
    {"element height", nullptr, openNewWall, "Bauhöhe Element (mm):", "980", "Wandhöhe (mm):", editWall},
    {"actuator plate", oneStandardWall, openEquipment, "Betätigungsplatte:", "Betätigungsplatte Duo, schwarz",
     nullptr, openEquipment},
};

TEST(GestureFlow, AComboPickIsKeptWhicheverWayTheUserPicks) {
  for (const ComboRow& row : kCombos) {
    for (const PickWay& way : kPickWays) {
      SCOPED_TRACE(std::string(row.name) + " picked by " + way.name);
      Session s;
      if (row.prepare) row.prepare(s);
      inModal([&] { row.open(*s.main); },
              [&](Window& w) {
                pick(w, w.fieldBeside(row.label), row.item, way.how);
                if (row.clickedAfter) w.click(w.fieldBeside(row.clickedAfter));
                w.click("Übernehmen");
                EXPECT_FALSE(w.isOpen());
              });
      EXPECT_EQ(s.program->messages(), std::vector<std::string>{});
      EXPECT_EQ(shownAgain(*s.main, row.reopen, row.label), row.item);
    }
  }
}

// ---- closing and ending ----

// Whether ending the program asks about the changes: "Datei", "Beenden",
// answered No, which keeps the program running.
bool endingAsks(Session& s) {
  s.ui().clear();
  s.ui().queueAnswer(ui::Answer::No);
  s.main->chooseMenu("Datei", "Beenden");
  const bool asked = !s.program->messages().empty();
  if (!asked) return false;
  EXPECT_TRUE(s.program->mainWindowLoaded()) << "the answer No ended the program";
  return true;
}

// A dialog closed without accepting leaves the project changed as it was.
TEST(GestureFlow, ADialogClosedWithoutAcceptingLeavesTheProjectChanged) {
  struct Dialog {
    const char* name;
    std::function<void(Window&)> open;
  } dialogs[] = {{"Kundendaten", [](Window& m) { m.clickTreeNode("Kundendaten"); }},
                 {"Neue Wand", openNewWall},
                 {"Kalkulationsgrundlagen", openPriceSettings}};
  const LeaveWay closings[] = {
      {"button Abbrechen", Leave::CancelButton}, {"Escape", Leave::Escape}, {"menu Dialog, Abbrechen", Leave::CancelMenu}};
  Session s;
  oneStandardWall(s);
  ASSERT_TRUE(endingAsks(s));
  for (const Dialog& d : dialogs) {
    for (const LeaveWay& closing : closings) {
      SCOPED_TRACE(std::string(d.name) + " closed by " + closing.name);
      inModal([&] { d.open(*s.main); }, [&](Window& w) { leave(w, closing.how); });
      EXPECT_TRUE(endingAsks(s)) << "the program would end without asking; the wall would be lost";
      if (!s.program->mainWindowLoaded()) {
        s.restart();
        oneStandardWall(s);
      }
    }
  }
}

// A wall accepted from the menu or with Strg+Return is a change of the
// project as one accepted with the button is.
TEST(GestureFlow, AWallAcceptedByAnyGestureIsAChangeToSave) {
  for (const LeaveWay& way : kLeaveWays) {
    if (way.how != Leave::Button && way.how != Leave::Menu && way.how != Leave::CtrlReturn && way.how != Leave::Enter)
      continue;
    SCOPED_TRACE(way.name);
    Session s;
    inModal([&] { openNewWall(*s.main); }, [&](Window& w) { leave(w, way.how); });
    EXPECT_EQ(s.main->gridRows().size(), 1u);
    EXPECT_FALSE(s.main->gridRows()[0].empty()) << "no wall was added";
    EXPECT_TRUE(endingAsks(s));
  }
}

// The texts the main window shows in its status bar.
std::vector<std::string> statusTexts(Window& main) {
  std::vector<std::string> texts;
  for (QWidget* w : main.widget()->findChildren<QWidget*>())
    if (auto* bar = dynamic_cast<controls::StatusBar*>(w))
      for (int i = 0; i < bar->panelCount(); ++i)
        if (controls::StatusPanel* p = bar->panel(i)) texts.push_back(p->text());
  return texts;
}

// What the main window tells the user: its status bar and its info panel.
std::vector<std::string> toldTexts(Window& main) {
  std::vector<std::string> texts = statusTexts(main);
  texts.push_back(main.infoText());
  return texts;
}

// "Öffnen" whose file choice is cancelled changes nothing: the walls stay,
// the status line says that no project was loaded, and ending still asks.
TEST(GestureFlow, ACancelledOpenChangesNothing) {
  struct Opening {
    const char* name;
    std::function<void(Window&)> open;
  } openings[] = {{"Strg+O", [](Window& m) { m.press(Qt::Key_O, Qt::ControlModifier); }},
                  {"menu Datei, Öffnen...", [](Window& m) { m.chooseMenu("Datei", "Öffnen..."); }}};
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.name);
    Session s;
    oneStandardWall(s);
    oneStandardWall(s);
    const auto rows = s.main->gridRows();
    ASSERT_EQ(rows.size(), 2u);
    auto told = toldTexts(*s.main);
    told[0] = "Es wurde kein Projekt geladen.";
    s.ui().queueAnswer(ui::Answer::No);
    s.ui().queueFile(std::nullopt);
    o.open(*s.main);
    EXPECT_EQ(s.program->messages().size(), 1u) << "the save question was not asked";
    EXPECT_EQ(s.main->gridRows(), rows);
    EXPECT_EQ(toldTexts(*s.main), told) << "the window does not say that nothing was loaded";
    EXPECT_TRUE(endingAsks(s)) << "the changes would be lost";
  }
}

// After a step that failed or was refused the window says what holds now:
// the status line tells of a cancelled "Öffnen" only until "Speichern
// unter" saves the project, and a tree node whose function is not supported
// is the node chosen (the main tree keeps one chosen node).
TEST(GestureFlow, AfterARefusedStepTheWindowSaysWhatHoldsNow) {
  const std::string notLoaded = "Es wurde kein Projekt geladen.";
  auto tells = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  Session s;
  oneStandardWall(s);
  s.ui().queueAnswer(ui::Answer::No);
  s.ui().queueFile(std::nullopt);
  s.main->chooseMenu("Datei", "Öffnen...");
  ASSERT_TRUE(tells(statusTexts(*s.main), notLoaded));
  saveAs(s, s.folder / "Projekt.qdl");
  EXPECT_FALSE(tells(statusTexts(*s.main), notLoaded)) << "the project was saved";

  s.main->clickTreeNode("Bilder");
  s.ui().clear();
  s.main->clickTreeNode("Raumplanung");
  EXPECT_EQ(s.program->messages(), std::vector<std::string>{"Funktion wird noch nicht unterstützt"});
  EXPECT_FALSE(s.main->treeNodeSelected("Bilder"));
  EXPECT_TRUE(s.main->treeNodeSelected("Raumplanung"));
}

// ---- F1 and the pictures ----

bool helpOpened(Session& s) {
  for (const ui::UiEvent& e : s.ui().events())
    if (e.kind == ui::UiEvent::Kind::Shell && e.shell.target.find("Hilfe.pdf") != std::string::npos) return true;
  return false;
}

TEST(GestureFlow, F1OpensTheHelpFromTheTreeTheGridAndTheMenuBar) {
  struct Place {
    const char* name;
    std::function<void(Session&)> focus;
  } places[] = {
      {"tree at start", [](Session&) {}},
      {"tree node", [](Session& s) { s.main->clickTreeNode("Projekt"); }},
      {"grid",
       [](Session& s) {
         oneStandardWall(s);
         s.main->clickGridRow(1);
       }},
      {"open menu", [](Session& s) { s.main->openMenu("Datei"); }},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    Session s;
    p.focus(s);
    s.ui().clear();
    s.main->press(Qt::Key_F1);
    EXPECT_TRUE(helpOpened(s)) << "F1 did not open the help";
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
}

// The pictures of the node "Bilder" belong to it: a left click on one opens
// nothing and says nothing.
TEST(GestureFlow, ALeftClickOnANodesPictureShowsNoMessage) {
  Session s;
  s.main->clickTreeNode("Bilder");
  forms::ImageBox* picture = nullptr;
  for (QWidget* w : s.main->widget()->findChildren<QWidget*>())
    if (auto* box = dynamic_cast<forms::ImageBox*>(w); box && box->isVisible() && box->tag() == "N10") picture = box;
  ASSERT_NE(picture, nullptr) << "the node shows no picture";
  s.ui().clear();
  s.main->click(picture);
  EXPECT_EQ(s.program->messages(), std::vector<std::string>{});
  EXPECT_EQ(s.ui().eventKinds(), std::vector<ui::UiEvent::Kind>{});
}

}  // namespace
}  // namespace kav::flow
