// Dialogs without a window of their own, shown in the main window's panel
// by a command of the menu, the button bar or the tree. What the user enters
// there is that dialog's: shown again when the dialog comes back, kept by
// its "Übernehmen" (also as the defaults, where the button says so), saved
// with the project. The dialog's buttons lead back to the project overview.
// Building the panel anew never answers for the user: a combo box that has
// the focus when the panel is rebuilt is emptied without a word.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>

#include <functional>

#include "platform/controls/flex_grid.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"
#include "platform/ui/recording_ui.h"
#include "program/mainwindow/framework.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

const char* const kDialogDb = "OL/OL.mdb";

// The dialog `dialog` loses its window: it is shown in the panel. The UGL
// header (81) gets a command of its own in the "Extras" menu.
void inThePanel(const ProgramFolder& folder, int dialog) {
  execute(folder / kDialogDb, "UPDATE Dialog SET WindowCaption = '' WHERE DialogID = " + std::to_string(dialog) + ";");
  if (dialog != 81) return;
  execute(folder / kDialogDb,
          "INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Checked, Action,"
          " DialogID, TreeNode) VALUES (145, 130, 0, 'UGL-Kopfdaten', 'toolUglPanel', 'Extras', -1, -1, 0, 'Dialog',"
          " 81, 0);");
}

// The visible control of the window that `is` picks; nullptr for none.
QWidget* shownControl(Window& w, const std::function<bool(QWidget*)>& is) {
  for (QWidget* c : w.widget()->findChildren<QWidget*>()) {
    if (c->isVisible() && is(c)) return c;
  }
  return nullptr;
}

// The button-bar button of the price settings.
QWidget* pricesButton(Window& main) {
  return shownControl(main, [](QWidget* c) { return c->toolTip() == "Kalkulationsgrundlagen"; });
}

// The panel's own "Abbrechen", not the frame's button of that name.
QWidget* panelCancel(Window& main) {
  return shownControl(main, [](QWidget* c) {
    return c->property("text").toString() == "Abbrechen" && c->toolTip() != "Programm beenden";
  });
}

// The panel shows the project overview (the dialog with the project's walls).
bool showsTheOverview(Window& main) {
  return shownControl(main, [](QWidget* c) { return c->property("text").toString() == "Neue Wand"; });
}

// The values the saved project file holds for an element of a dialog.
std::vector<std::string> savedValues(const std::string& file, int dialog, int element, const std::string& name) {
  std::vector<std::string> values;
  const std::string text = fileText(file);
  const std::string key = std::to_string(dialog) + "\t" + std::to_string(element) + "\t" + name + "\t";
  size_t at = text.find("\n" + key);
  if (at == std::string::npos) return values;
  at += 1 + key.size();
  size_t end = text.find('\n', at);
  int count = std::stoi(text.substr(at, end - at));
  for (int i = 0; i < count && end != std::string::npos; ++i) {
    size_t next = text.find('\n', end + 1);
    values.push_back(text.substr(end + 1, next - end - 1));
    end = next;
  }
  return values;
}

// The UGL header from the "Extras" menu, in the panel: typed and chosen
// entries are the dialog's, "Übernehmen" (RETOK) leads back to the overview,
// the dialog shows them again and the project file keeps them. A tree node
// chosen while it is shown leaves it too, with what was typed.
TEST(PanelDialogFlow, AMenuDialogInThePanelKeepsWhatTheUserEnters) {
  ProgramFolder folder;
  inThePanel(folder, 81);
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  withoutModal([&] { main.chooseMenu("Extras", "UGL-Kopfdaten"); });
  ASSERT_FALSE(showsTheOverview(main));
  main.typeOver("Auftragstext:", "Bestellung Nord");
  inModal([&] { main.clickTreeNode("Kundendaten"); }, [](Window& w) { w.click("Abbrechen"); });
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
  withoutModal([&] { main.chooseMenu("Extras", "UGL-Kopfdaten"); });
  EXPECT_EQ(Window::text(main.fieldBeside("Auftragstext:")), "Bestellung Nord");
  main.typeOver("Auftragstext:", "Bestellung Halle Ost");
  main.choose(main.fieldBeside("Anfrageart:"), "BE");
  main.click("Übernehmen");
  EXPECT_TRUE(showsTheOverview(main)) << "the panel did not go back to the project";

  withoutModal([&] { main.chooseMenu("Extras", "UGL-Kopfdaten"); });
  const std::string order = Window::text(main.fieldBeside("Auftragstext:"));
  const std::string kind = Window::text(main.fieldBeside("Anfrageart:"));
  main.click("Übernehmen");
  EXPECT_EQ(order, "Bestellung Halle Ost");
  EXPECT_EQ(kind, "BE");

  const std::string file = (folder / "Halle.qdl").string();
  program.ui().queueFile(file);
  main.chooseMenu("Datei", "Speichern unter...");
  EXPECT_EQ(savedValues(file, 81, 1856, "Caption"), std::vector<std::string>{"Bestellung Halle Ost"});
  EXPECT_EQ(savedValues(file, 81, 1846, "Caption"), std::vector<std::string>{"BE"});
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// The price settings from the button bar, in the panel: "Übernehmen"
// (RETDB) keeps the hourly rate typed, also as the default of the next
// project, and leads back; "Abbrechen" (RETCA) leads back too.
TEST(PanelDialogFlow, AButtonBarDialogInThePanelAcceptsAndCancels) {
  ProgramFolder folder;
  inThePanel(folder, 92);
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  QWidget* prices = pricesButton(main);
  ASSERT_NE(prices, nullptr);
  withoutModal([&] { main.click(prices); });
  main.typeOver("Stundensatz (EUR):", "60");
  main.click("Übernehmen");
  EXPECT_TRUE(showsTheOverview(main)) << "\"Übernehmen\" did not go back to the project";
  EXPECT_EQ(queryValue(folder / kDialogDb, "SELECT Caption FROM Dialog WHERE ID = 1017"), "60");

  withoutModal([&] { main.click(prices); });
  const std::string rate = Window::text(main.fieldBeside("Stundensatz (EUR):"));
  QWidget* cancel = panelCancel(main);
  ASSERT_NE(cancel, nullptr);
  main.click(cancel);
  EXPECT_EQ(rate, "60");
  EXPECT_TRUE(showsTheOverview(main)) << "\"Abbrechen\" did not go back to the project";
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// A dialog of the tree shown in the panel, and a window opened over it and
// closed: what the user types next is still the panel's dialog's.
TEST(PanelDialogFlow, WhatIsTypedAfterAWindowClosedOverThePanelIsTheShownDialogs) {
  ProgramFolder folder;
  inThePanel(folder, 81);
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  main.clickTreeNode("UGL-Kopfdaten");
  inModal([&] { main.clickTreeNode("Druckoptionen"); }, [&](Window& w) { w.click("Übernehmen"); });
  main.typeOver("Auftragstext:", "Bestellung Halle Ost");
  main.clickTreeNode("Projekt");
  main.clickTreeNode("UGL-Kopfdaten");
  EXPECT_EQ(Window::text(main.fieldBeside("Auftragstext:")), "Bestellung Halle Ost");
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// The document the tree shows in the panel ("Dokumente → Systemübersicht")
// stays shown after a first-level window opened from the menu closes, left
// by any way: the panel shows what the tree names.
TEST(PanelDialogFlow, ADocumentShownInThePanelStaysShownAfterAWindowFromTheMenu) {
  const struct {
    const char* name;
    std::function<void(Window&)> leave;
  } ways[] = {{"Übernehmen", [](Window& w) { w.click("Übernehmen"); }},
              {"Abbrechen", [](Window& w) { w.click("Abbrechen"); }},
              {"Escape", [](Window& w) { w.press(Qt::Key_Escape); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    FreshProgram fresh;
    Window& main = fresh.main;
    program::Framework* frame = nullptr;
    for (forms::Form* f : forms::Form::loadedForms())
      if (auto* found = dynamic_cast<program::Framework*>(f)) frame = found;
    ASSERT_NE(frame, nullptr);
    withoutModal([&] { main.clickTreeNode("Systemübersicht"); });
    ASSERT_NE(frame->rtfText(), nullptr);
    ASSERT_TRUE(frame->rtfText()->isVisible()) << "the tree shows no document";
    inModal([&] { main.chooseMenu("Extras", "Kalkulationsgrundlagen"); }, way.leave);
    EXPECT_TRUE(main.treeNodeSelected("Systemübersicht"));
    EXPECT_TRUE(frame->rtfText()->isVisible()) << "the document the tree names is gone";
    EXPECT_FALSE(showsTheOverview(main)) << "the panel shows the project in the document's place";
    EXPECT_FALSE(frame->Grid() && frame->Grid()->isVisible()) << "the wall grid lies over the document";
    EXPECT_EQ(fresh.program.messages(), std::vector<std::string>{});
  }
}

// A combo box of the panel that has the focus while the panel is built anew
// (a new project by its shortcut; Enter on the dialog's "Übernehmen"): the
// program empties it, and nobody is asked to complete it. The choice is a
// change of the project: the new project asks only whether to save it.
TEST(PanelDialogFlow, ARebuildWhileAComboBoxHasTheFocusAsksNothing) {
  struct Case {
    const char* name;
    std::function<void(Window&)> show, rebuild;
    std::vector<std::string> asked;
  } cases[] = {
      {"new project",
       [](Window& main) { main.clickTreeNode("UGL-Kopfdaten"); },
       [](Window& main) { main.press(Qt::Key_N, Qt::ControlModifier); },
       {"Wollen Sie die Änderungen am aktuellen Projekt speichern ?"}},
      {"Enter",
       [](Window& main) { withoutModal([&] { main.chooseMenu("Extras", "UGL-Kopfdaten"); }); },
       [](Window& main) { main.press(Qt::Key_Return); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    inThePanel(folder, 81);
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    c.show(main);
    QWidget* kind = main.fieldBeside("Anfrageart:");
    main.choose(kind, "BE");
    ASSERT_TRUE(kind && kind->isAncestorOf(QApplication::focusWidget())) << "the combo box has not the focus";
    program.ui().queueAnswer(ui::Answer::No);
    c.rebuild(main);
    EXPECT_TRUE(showsTheOverview(main));
    EXPECT_EQ(program.messages(), c.asked);
  }
}

// The notes (dialog 95: a label and a text field that takes what is typed,
// no button) shown in the panel by a command of the "Extras" menu.
void addNotesDialog(const ProgramFolder& folder) {
  execute(folder / kDialogDb,
          "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, TabIndex, IsEdit,"
          " CaptionEdit) VALUES (9501, 95, 'Label', 8, 8, 160, 20, 'Notiz:', 0, 0, 0),"
          " (9502, 95, 'Edit', 180, 8, 200, 22, '', 1, -1, -1);"
          "INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, Category, Visible, Enabled, Checked,"
          " Action, DialogID, TreeNode) VALUES (147, 130, 0, 'Notizen', 'toolNotizen', 'Extras', -1, -1, 0,"
          " 'Dialog', 95, 0);");
}

// A dialog in the panel without a button that leads back: a tree node, a
// menu command or a button of the button bar chosen there stores what was
// typed (still pending in its text field), leaves the dialog and does what
// it does. The dialog shows the entry again, the saved project holds it.
TEST(PanelDialogFlow, ADialogWithoutAReturnButtonIsLeftByTheNextCommand) {
  struct Case {
    const char* name;
    std::function<void(RunningProgram&, Window&)> choose;
  } cases[] = {
      {"tree node", [](RunningProgram&, Window& main) { main.clickTreeNode("Projekt"); }},
      {"menu command",
       [](RunningProgram&, Window& main) { withoutModal([&] { main.chooseMenu("Extras", "UGL-Kopfdaten"); }); }},
      {"button bar",
       [](RunningProgram&, Window& main) {
         QWidget* prices = pricesButton(main);
         ASSERT_NE(prices, nullptr);
         inModal([&] { main.click(prices); }, [](Window& w) { w.click("Abbrechen"); });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    inThePanel(folder, 81);
    addNotesDialog(folder);
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    withoutModal([&] { main.chooseMenu("Extras", "Notizen"); });
    main.click(main.fieldBeside("Notiz:"));
    main.type("Halle Ost");
    c.choose(program, main);
    EXPECT_EQ(program.messages(), std::vector<std::string>{});
    EXPECT_EQ(shownControl(main, [](QWidget* w) { return w->property("text").toString() == "Notiz:"; }), nullptr)
        << "the notes stayed";
    withoutModal([&] { main.chooseMenu("Extras", "Notizen"); });
    EXPECT_EQ(Window::text(main.fieldBeside("Notiz:")), "Halle Ost");
    const std::string file = (folder / "Notizen.qdl").string();
    program.ui().queueFile(file);
    main.chooseMenu("Datei", "Speichern unter...");
    EXPECT_EQ(savedValues(file, 95, 9502, "Caption"), std::vector<std::string>{"Halle Ost"});
    EXPECT_EQ(program.messages(), std::vector<std::string>{});
  }
}

// What the overview's picture (element 109) shows on the screen.
QImage overviewPicture(Window& main) {
  for (QWidget* c : main.widget()->findChildren<QWidget*>()) {
    auto* box = dynamic_cast<forms::PictureBox*>(c);
    if (box && box->isVisible() && box->tag() == "109") return box->grab().toImage();
  }
  ADD_FAILURE() << "no overview picture";
  return {};
}

// A dialog in the panel left by the button bar's "Einfügen", the wall it
// plans changed and cancelled: the overview shows its picture as before,
// not the sketch of the cancelled wall.
TEST(PanelDialogFlow, AWallCancelledAfterLeavingAPanelDialogLeavesTheOverviewsPicture) {
  ProgramFolder folder;
  inThePanel(folder, 81);
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  const QImage before = overviewPicture(main);
  ASSERT_FALSE(before.isNull());
  withoutModal([&] { main.chooseMenu("Extras", "UGL-Kopfdaten"); });
  ASSERT_FALSE(showsTheOverview(main));
  QWidget* insert = shownControl(main, [](QWidget* c) { return c->toolTip().startsWith("Einfügen"); });
  ASSERT_NE(insert, nullptr);
  inModal([&] { main.click(insert); },
          [&](Window& w) {
            EXPECT_EQ(w.caption(), "Wandkonfiguration");
            w.typeOver("Wandbreite (mm):", "2400");
            w.click("Abbrechen");
          });
  EXPECT_TRUE(showsTheOverview(main));
  EXPECT_EQ(main.gridRows(), Rows{{}});
  EXPECT_TRUE(overviewPicture(main) == before) << "the overview's picture changed";
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

// A drop-down list with an item list in the panel (the price databases of
// dialog 92) lists each item once, however often the dialog is shown, and
// the item chosen there is the one its action takes.
TEST(PanelDialogFlow, AnItemListInThePanelShowsEachItemOnce) {
  ProgramFolder folder;
  inThePanel(folder, 92);
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  for (int shown = 1; shown <= 2; ++shown) {
    SCOPED_TRACE(shown);
    QWidget* prices = pricesButton(main);
    ASSERT_NE(prices, nullptr);
    withoutModal([&] { main.click(prices); });
    auto* list = qobject_cast<QComboBox*>(main.fieldBeside("Preisdatenbank:"));
    ASSERT_NE(list, nullptr);
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->itemText(i).toStdString());
    EXPECT_EQ(items, (std::vector<std::string>{"Preisliste2026", "Preisliste2025"}));
    // The item chosen is the one the action takes.
    main.choose(list, "Preisliste2025");
    EXPECT_EQ(Window::text(main.fieldBeside("aktuelle Datenbank:")), "Preisliste2025");
    QWidget* cancel = panelCancel(main);
    ASSERT_NE(cancel, nullptr);
    main.click(cancel);
    EXPECT_TRUE(showsTheOverview(main));
  }
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::flow
