// The main window's tree keeps one chosen node: the node the user chose
// last is the one the tree shows chosen, whose info line shows below it,
// for which "< Zurück" and "Weiter >" are enabled, and from which they and
// the arrow keys step on. So it is after the node's window has closed (by
// Escape, "Abbrechen" or "Übernehmen") and after a node whose function is
// not supported: the step after a refused node goes on past it.
//
// The table runs with the demo library and with the recording test library
// in its place, which shows the actions the navigation buttons send.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/ui/recording_ui.h"
#include "program/mainwindow/framework.h"
#include "program/startup/startup.h"
#include "tests/dialogcontainer/container_fixture.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

const char* const kDialogDb = "OL/OL.mdb";
const char* const kRefused = "Funktion wird noch nicht unterstützt";

// The main window's info line below the tree, without the blanks that
// align it.
std::string infoLine() {
  for (forms::Form* f : forms::Form::loadedForms()) {
    auto* frame = dynamic_cast<program::Framework*>(f);
    if (forms::Label* line = frame ? frame->pnlText()[1] : nullptr) {
      const std::string text = line->caption();
      const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
      return first == std::string::npos ? "" : text.substr(first, last - first + 1);
    }
  }
  ADD_FAILURE() << "no info line";
  return "";
}

// What the main window says of its tree: the node it shows chosen (the
// current one, highlighted), the info line, and whether "< Zurück" and
// "Weiter >" are enabled.
struct Spoken {
  std::string current;
  bool highlighted = false;
  std::string info;
  bool previous = false, next = false;
  bool operator==(const Spoken&) const = default;
};

void PrintTo(const Spoken& s, std::ostream* os) {
  *os << "current \"" << s.current << "\" (" << (s.highlighted ? "highlighted" : "not highlighted") << "), info \""
      << s.info << "\", < Zurück " << (s.previous ? "on" : "off") << ", Weiter > " << (s.next ? "on" : "off");
}

// The program started in a fresh copy of the demo folder, with the demo
// library or the recording test library, after `prepare` changed the copy.
class TreeSession {
 public:
  TreeSession(bool recording, const std::function<void(const ProgramFolder&)>& prepare) : recording_(recording) {
    if (prepare) prepare(folder_);
    if (recording_) {
      library_ = folder_ / "OL" / "libkavtestaction.so";
      fs::copy_file(container::testing::recordingLibrary(), library_);
      execute(folder_ / kDialogDb, "UPDATE Framework SET ActionDLLName = 'libkavtestaction.so'");
    }
    program_ = std::make_unique<RunningProgram>(folder_);
    EXPECT_EQ(program_->start(), program::StartupResult::Running);
    main_.emplace(program_->mainWindow());
    if (recording_) {
      // Held loaded here, the library keeps its record while the test reads it.
      held_ = dlopen(library_.c_str(), RTLD_NOW | RTLD_NOLOAD);
      EXPECT_NE(held_, nullptr);
      sent();
    }
  }
  ~TreeSession() {
    program_.reset();
    if (held_) dlclose(held_);
  }

  Window& main() { return *main_; }
  RunningProgram& program() { return *program_; }
  bool recording() const { return recording_; }

  // The navigation actions ("ActionWeiter", "ActionZurueck") the library
  // got since the last call.
  std::vector<std::string> sent() {
    std::vector<std::string> names;
    if (!recording_) return names;
    for (const std::string& line : container::testing::recordedCalls(library_.string())) {
      for (const char* name : {"ActionWeiter", "ActionZurueck"})
        if (line.rfind("Action(", 0) == 0 && line.find(std::string(", ") + name + ")") != std::string::npos)
          names.push_back(name);
    }
    container::testing::clearRecordedCalls(library_.string());
    return names;
  }

  // Every call the library got since the last call (but the database
  // path and the store handed over before each).
  std::vector<std::string> calls() {
    std::vector<std::string> lines;
    for (const std::string& line : container::testing::recordedCalls(library_.string()))
      if (line != "SetDataBase" && line != "SetDialogData") lines.push_back(line);
    container::testing::clearRecordedCalls(library_.string());
    return lines;
  }

  Spoken spoken() {
    const std::string current = main_->currentTreeNode();
    return {current, main_->treeNodeSelected(current), infoLine(), main_->find("< Zurück")->isEnabled(),
            main_->find("Weiter >")->isEnabled()};
  }

  // What the window says of the chosen node `node` (its info from the
  // dialog database), with the navigation buttons as given.
  Spoken of(const std::string& node, bool previous, bool next) {
    return {node, true, queryValue(folder_ / kDialogDb, "SELECT Info FROM Tree WHERE Caption = '" + node + "'"),
            previous, next};
  }

 private:
  bool recording_;
  ProgramFolder folder_;
  fs::path library_;
  void* held_ = nullptr;
  std::unique_ptr<RunningProgram> program_;
  std::optional<Window> main_;
};

// "Projektdaten", between the overview and "Kundendaten", refused as
// "Raumplanung" is.
void refuseProjectData(const ProgramFolder& f) { execute(f / kDialogDb, "UPDATE Tree SET DialogID = -1 WHERE ID = 2"); }

// How the user leaves a node: its window closed, or the node refused.
struct Leaving {
  const char* name;
  std::function<void(const ProgramFolder&)> prepare;
  const char* node;
  bool previous, next;  // the navigation buttons the node enables
  // The window the node opens, and how it is closed; none for a refused node.
  std::function<void(Window& w)> close;
};

const Leaving kLeavings[] = {
    {"Kundendaten, Escape", nullptr, "Kundendaten", true, true, [](Window& w) { w.press(Qt::Key_Escape); }},
    {"Kundendaten, Abbrechen", nullptr, "Kundendaten", true, true, [](Window& w) { w.click("Abbrechen"); }},
    {"Kundendaten, Übernehmen", nullptr, "Kundendaten", true, true, [](Window& w) { w.click("Übernehmen"); }},
    {"Raumplanung refused", nullptr, "Raumplanung", true, false, nullptr},
    {"Projektdaten refused", refuseProjectData, "Projektdaten", true, true, nullptr},
};

// A step through the tree from the node left.
struct Step {
  const char* name;
  std::function<void(Window& main)> take;
  const char* sends;  // the action the step sends when it acts ("" none)
};

const Step kSteps[] = {
    {"Weiter >", [](Window& m) { m.click("Weiter >"); }, "ActionWeiter"},
    {"< Zurück", [](Window& m) { m.click("< Zurück"); }, "ActionZurueck"},
    {"Down", [](Window& m) { m.press(Qt::Key_Down); }, ""},
    {"Up", [](Window& m) { m.press(Qt::Key_Up); }, ""},
};

// Where a step from a node leads: the node reached (the same node when the
// step goes nowhere), whether its dialog opens in a window, and the
// navigation buttons it enables.
struct Reached {
  const char* node;
  bool window;
  bool previous, next;
};

Reached reached(const std::string& from, const std::string& step) {
  const bool forwards = step == "Weiter >" || step == "Down";
  if (from == "Kundendaten") return forwards ? Reached{"Wandplanung", false, true, true} : Reached{"Projektdaten", true, true, true};
  if (from == "Raumplanung") return forwards ? Reached{"Raumplanung", false, true, false} : Reached{"Sachbearbeiter", true, true, true};
  // "Projektdaten" refused.
  return forwards ? Reached{"Kundendaten", true, true, true} : Reached{"Projekt", false, false, true};
}

TEST(TreeStepsFlow, TheNodeChosenLastIsChosenSpokenOfAndSteppedOnFrom) {
  for (const bool recording : {false, true}) {
    for (const Leaving& leaving : kLeavings) {
      for (const Step& step : kSteps) {
        SCOPED_TRACE(std::string(recording ? "recording library" : "demo library") + ", " + leaving.name + ", " +
                     step.name);
        TreeSession s(recording, leaving.prepare);
        Window& main = s.main();
        if (leaving.close) {
          inModal([&] { main.clickTreeNode(leaving.node); },
                  [&](Window& w) {
                    EXPECT_EQ(w.caption(), leaving.node);
                    leaving.close(w);
                  });
          EXPECT_EQ(s.program().messages(), std::vector<std::string>{});
        } else {
          withoutModal([&] { main.clickTreeNode(leaving.node); });
          EXPECT_EQ(s.program().messages(), std::vector<std::string>{kRefused});
        }
        EXPECT_EQ(s.spoken(), s.of(leaving.node, leaving.previous, leaving.next));
        s.program().ui().clear();
        s.sent();

        const Reached to = reached(leaving.node, step.name);
        if (to.window) {
          inModal([&] { step.take(main); },
                  [&](Window& w) {
                    EXPECT_EQ(w.caption(), to.node);
                    w.press(Qt::Key_Escape);
                  });
        } else {
          withoutModal([&] { step.take(main); });
        }
        EXPECT_EQ(s.program().messages(), std::vector<std::string>{});
        EXPECT_EQ(s.spoken(), s.of(to.node, to.previous, to.next));
        // A button sends its action when it acts; a greyed one cannot be
        // clicked and sends nothing.
        const bool acts = std::string(step.sends).empty() ? false
                          : std::string(step.name) == "Weiter >" ? leaving.next
                                                                 : leaving.previous;
        if (s.recording()) {
          EXPECT_EQ(s.sent(), acts ? std::vector<std::string>{step.sends} : std::vector<std::string>{});
        }
      }
    }
  }
}

// A step by "Weiter >" or the Down arrow from "Sachbearbeiter", whose
// window has closed, onto "Raumplanung", the demo's last node, which is
// refused: that node is the one chosen and spoken of. A second step
// forwards goes nowhere ("Weiter >" is greyed, the Down arrow finds no node
// below); the Up arrow goes back to "Sachbearbeiter".
TEST(TreeStepsFlow, AStepOntoTheRefusedLastNodeGoesNoFurther) {
  const struct {
    const char* name;
    std::function<void(Window& main)> forward, back;
  } ways[] = {
      {"Weiter >", [](Window& m) { m.click("Weiter >"); }, nullptr},
      {"arrow keys", [](Window& m) { m.press(Qt::Key_Down); }, [](Window& m) { m.press(Qt::Key_Up); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    TreeSession s(true, nullptr);
    inModal([&] { s.main().clickTreeNode("Sachbearbeiter"); }, [](Window& w) { w.press(Qt::Key_Escape); });
    EXPECT_EQ(s.spoken(), s.of("Sachbearbeiter", true, true));
    for (int step = 1; step <= 2; ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      s.program().ui().clear();
      s.sent();
      withoutModal([&] { way.forward(s.main()); });
      EXPECT_EQ(s.program().messages(), step == 1 ? std::vector<std::string>{kRefused} : std::vector<std::string>{});
      EXPECT_EQ(s.spoken(), s.of("Raumplanung", true, false));
      const bool sends = step == 1 && std::string(way.name) == "Weiter >";
      EXPECT_EQ(s.sent(), sends ? std::vector<std::string>{"ActionWeiter"} : std::vector<std::string>{});
    }
    if (!way.back) continue;
    inModal([&] { way.back(s.main()); },
            [](Window& w) {
              EXPECT_EQ(w.caption(), "Sachbearbeiter");
              w.press(Qt::Key_Escape);
            });
    EXPECT_EQ(s.spoken(), s.of("Sachbearbeiter", true, true));
  }
}

// A window that is not a tree node's (a wall edited over the started
// program, "Neue Wand") or that takes the tree keys for its own dialogs and
// trees (the price settings open the price editor, the single articles
// choose among their own tree's nodes): once it has closed, by any button,
// the main window speaks of the node chosen last.
TEST(TreeStepsFlow, AfterAWindowTheWindowSpeaksOfTheNodeChosenLast) {
  const struct {
    const char* name;
    std::function<void(Window& main)> open;
    std::function<void(Window& over)> inside;
    const char* close;
    const char* chosen;
    bool previous, next;
  } windows[] = {
      {"Wand bearbeiten, Abbrechen",
       [](Window& m) {
         m.clickGridRow(1);
         m.click("Wand bearbeiten");
       },
       [](Window&) {}, "Abbrechen", "Projekt", false, true},
      {"Neue Wand, Abbrechen", [](Window& m) { m.click("Neue Wand"); }, [](Window&) {}, "Abbrechen", "Projekt", false,
       true},
      {"Neue Wand, Übernehmen", [](Window& m) { m.click("Neue Wand"); }, [](Window&) {}, "Übernehmen", "Projekt",
       false, true},
      {"price settings after the price editor", [](Window& m) { m.clickTreeNode("Kalkulationsgrundlagen"); },
       [](Window& w) { inModal([&] { w.click("Preiseditor..."); }, [](Window& editor) { editor.click("Beenden"); }); },
       "Abbrechen", "Kalkulationsgrundlagen", true, true},
      {"single articles after a node of their tree", [](Window& m) { m.clickTreeNode("Einzelartikel"); },
       [](Window& w) { w.clickTreeNode("OL-600.100 Wannenträger"); }, "Schließen", "Einzelartikel", true, false},
  };
  TreeSession s(false, nullptr);
  withoutModal([&] { s.main().click("Standardwand"); });
  for (const auto& window : windows) {
    SCOPED_TRACE(window.name);
    withoutModal([&] { s.main().clickTreeNode("Projekt"); });
    EXPECT_EQ(s.spoken(), s.of("Projekt", false, true));
    inModal([&] { window.open(s.main()); },
            [&](Window& w) {
              window.inside(w);
              w.click(window.close);
            });
    EXPECT_EQ(s.spoken(), s.of(window.chosen, window.previous, window.next));
    EXPECT_EQ(s.program().messages(), std::vector<std::string>{});
  }
}

// A tree node whose dialog opens in a window of its own, whatever node was
// chosen before: once the window has closed, by Escape, by its "Abbrechen"
// or by its "Übernehmen", the node is the one chosen and spoken of, and the
// Down arrow opens the node below it.
TEST(TreeStepsFlow, AfterATreeNodesWindowClosesItIsTheNodeChosen) {
  const char* const chosenBefore[] = {"Projekt", "Bilder"};
  const struct {
    const char* node;
    bool previous;
    const char* below;
  } windows[] = {{"Projektdaten", true, "Kundendaten"},
                 {"Kalkulationsgrundlagen", true, "Druckoptionen"},
                 {"GAEB-Kopfdaten", false, "UGL-Kopfdaten"}};
  const struct {
    const char* name;
    std::function<void(Window& w)> close;
  } closings[] = {
      {"Escape", [](Window& w) { w.press(Qt::Key_Escape); }},
      {"Abbrechen", [](Window& w) { w.click("Abbrechen"); }},
      {"Übernehmen", [](Window& w) { w.click("Übernehmen"); }},
  };
  TreeSession s(false, nullptr);
  for (const char* before : chosenBefore) {
    for (const auto& window : windows) {
      for (const auto& closing : closings) {
        SCOPED_TRACE(std::string(before) + ", " + window.node + ", " + closing.name);
        withoutModal([&] { s.main().clickTreeNode(before); });
        inModal([&] { s.main().clickTreeNode(window.node); }, closing.close);
        EXPECT_EQ(s.spoken(), s.of(window.node, window.previous, true));
        inModal([&] { s.main().press(Qt::Key_Down); },
                [&](Window& w) {
                  EXPECT_EQ(w.caption(), window.below);
                  w.press(Qt::Key_Escape);
                });
        EXPECT_EQ(s.spoken().current, window.below);
        EXPECT_EQ(s.program().messages(), std::vector<std::string>{});
      }
    }
  }
}

// The branch closed over the chosen node (its window closed by Escape)
// chooses the branch's node, as a click on it does: that node is the one
// the tree shows chosen and the info line speaks of, the one it shows
// chosen once the branch opens again, and the one "Weiter >", "< Zurück"
// and the arrow keys step on from.
TEST(TreeStepsFlow, ABranchClosedOverTheChosenNodeChoosesTheBranchsNode) {
  const struct {
    const char* branch;
    const char* chosen;
    const char* after;   // the node below the closed branch
    bool afterWindow;
    const char* before;  // the node above it
    bool beforeWindow;
  } branches[] = {
      {"Wandplanung", "Ausstattung", "Kalkulationsgrundlagen", true, "Kundendaten", true},
      {"Exporte", "GAEB-Kopfdaten", "Sachbearbeiter", true, "Dokumente", false},
  };
  const struct {
    const char* name;
    bool forwards;
    std::function<void(Window& main)> take;
  } steps[] = {
      {"Weiter >", true, [](Window& m) { m.click("Weiter >"); }},
      {"< Zurück", false, [](Window& m) { m.click("< Zurück"); }},
      {"Down", true, [](Window& m) { m.press(Qt::Key_Down); }},
      {"Up", false, [](Window& m) { m.press(Qt::Key_Up); }},
      {"the branch opened again", false, nullptr},
  };
  for (const auto& branch : branches) {
    for (const auto& step : steps) {
      SCOPED_TRACE(std::string(branch.branch) + ", " + branch.chosen + ", " + step.name);
      TreeSession s(false, nullptr);
      Window& main = s.main();
      withoutModal([&] { main.click("Standardwand"); });
      inModal([&] { main.clickTreeNode(branch.chosen); }, [](Window& w) { w.press(Qt::Key_Escape); });
      EXPECT_EQ(s.spoken().current, branch.chosen);
      withoutModal([&] { main.clickTreeBranch(branch.branch); });
      EXPECT_EQ(s.program().messages(), std::vector<std::string>{});
      EXPECT_EQ(s.spoken(), s.of(branch.branch, true, true));
      if (!step.take) {
        withoutModal([&] { main.clickTreeBranch(branch.branch); });
        EXPECT_EQ(s.spoken(), s.of(branch.branch, true, true));
        EXPECT_FALSE(main.treeNodeSelected(branch.chosen));
        continue;
      }
      const char* to = step.forwards ? branch.after : branch.before;
      if (step.forwards ? branch.afterWindow : branch.beforeWindow) {
        inModal([&] { step.take(main); },
                [&](Window& w) {
                  EXPECT_EQ(w.caption(), to);
                  w.press(Qt::Key_Escape);
                });
      } else {
        withoutModal([&] { step.take(main); });
      }
      EXPECT_EQ(s.spoken().current, to);
      EXPECT_EQ(s.spoken().info, s.of(to, true, true).info);
      EXPECT_EQ(s.program().messages(), std::vector<std::string>{});
    }
  }
}

// What the library receives for a branch closed over the chosen node is
// what it receives for a click on the branch's node, and nothing more.
TEST(TreeStepsFlow, ABranchClosedOverTheChosenNodeSendsWhatAClickOnItSends) {
  const struct {
    const char* branch;
    const char* chosen;
  } branches[] = {{"Exporte", "GAEB-Kopfdaten"}, {"Wandplanung", "Wandkonfiguration"}};
  for (const auto& branch : branches) {
    std::vector<std::string> sent[2];
    Spoken spoken[2];
    for (const bool byClick : {false, true}) {
      SCOPED_TRACE(std::string(branch.branch) + (byClick ? " clicked" : " closed"));
      TreeSession s(true, nullptr);
      Window& main = s.main();
      inModal([&] { main.clickTreeNode(branch.chosen); }, [](Window& w) { w.press(Qt::Key_Escape); });
      s.calls();
      withoutModal([&] { byClick ? main.clickTreeNode(branch.branch) : main.clickTreeBranch(branch.branch); });
      sent[byClick] = s.calls();
      spoken[byClick] = s.spoken();
    }
    EXPECT_EQ(sent[0], sent[1]) << branch.branch;
    EXPECT_EQ(spoken[0], spoken[1]) << branch.branch;
  }
}

// "Extras", "Zur Wandplanung" brings the user to the wall planning, also
// while a wall list's window lies over the tree and the panel: the list
// window goes, and the main window shows the node "Wandplanung" chosen and
// the project grid with the wall chosen before.
TEST(TreeStepsFlow, ZurWandplanungBringsTheUserToTheWallPlanningFromAListWindow) {
  for (const bool list : {false, true}) {
    SCOPED_TRACE(list ? "a list window shown" : "no list window");
    TreeSession s(false, nullptr);
    Window& main = s.main();
    for (int i = 0; i < 3; ++i) withoutModal([&] { main.click("Standardwand"); });
    main.clickGridRow(1);
    if (list) {
      withoutModal([&] { main.chooseMenu("Listen", "Ausschreibung"); });
      ASSERT_TRUE(listWindow().isOpen());
    }
    withoutModal([&] { main.chooseMenu("Extras", "Zur Wandplanung"); });
    for (forms::Form* f : forms::Form::loadedForms())
      EXPECT_FALSE(f->name() == "frmListenOL" && f->isLoaded()) << "the list window stays over the wall planning";
    EXPECT_EQ(s.spoken().current, "Wandplanung");
    EXPECT_EQ(main.gridRows().size(), 3u);
    EXPECT_EQ(main.highlightedGridRows(), std::vector<int>{1});
    EXPECT_EQ(s.program().messages(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kav::flow
