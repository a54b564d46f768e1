// "Abbrechen" of a window that changes the project leaves the project as the
// window found it, whatever the user did in it and in the windows over it:
// the lists bill nothing of it, the saved file holds nothing of it, and the
// project counts as changed exactly when it did before the window opened.
// One table of every such window of the demo, each cancelled by a click on
// "Abbrechen" and by Escape from the saved project, and by the tool
// "Abbrechen" of the "Dialog" menu from a project changed before: the
// material list and the file saved afterwards are those that the window
// opened and cancelled without a change leaves.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/recording_ui.h"
#include "tests/flow/demo_windows.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

// How the user leaves the window.
enum class Gesture { Click, Escape, Tool };
const char* nameOf(Gesture g) { return g == Gesture::Click ? "click" : g == Gesture::Escape ? "Escape" : "tool"; }

void cancel(Window& w, Gesture g) {
  switch (g) {
    case Gesture::Click: w.click("Abbrechen"); break;
    case Gesture::Escape: w.press(Qt::Key_Escape); break;
    case Gesture::Tool: w.chooseMenu("Dialog", "Abbrechen"); break;
  }
}

class WindowCancelFlow : public SavedProjectTest {
 protected:
  // What the user finds after the window `c` was opened, `change` made in
  // it when given, and the window cancelled by `gesture`: the material list,
  // whether the project counts as changed, and the file "Speichern" (Strg+S)
  // writes then.
  struct Found {
    std::string material;
    bool asksToSave = false;
    std::string file;
  };
  Found afterCancel(const DemoWindow& c, Gesture gesture, bool change) {
    inModal([&] { c.open(*main); }, [&](Window& w) {
      if (change) c.change(w);
      cancel(w, gesture);
      EXPECT_FALSE(w.isOpen()) << "the window stays open";
    });
    Found found;
    found.material = materialList();
    found.asksToSave = asksToSave();
    main->press(Qt::Key_S, Qt::ControlModifier);
    found.file = fileText(file);
    return found;
  }

  // What a cancelled window leaves is what the window left untouched.
  static void expectSame(const Found& cancelled, const Found& untouched) {
    EXPECT_TRUE(cancelled.material == untouched.material) << "the material list differs";
    EXPECT_EQ(differences(untouched.file, cancelled.file), std::vector<std::string>{});
    EXPECT_EQ(cancelled.material.find("OL-700.020"), std::string::npos) << "the article added is billed";
    EXPECT_NE(cancelled.material.find("OL-600.100"), std::string::npos) << "the project's article is not billed";
  }

};

// Each window from the saved project, cancelled by a click on "Abbrechen"
// and by Escape; from the project changed before (a wall added), cancelled
// by the tool "Abbrechen" of the "Dialog" menu. Each time the same window
// opened and cancelled without a change gives what the user must find.
// One test for each window, so that the sharded runs share them.
class WindowCancelTable : public WindowCancelFlow, public ::testing::WithParamInterface<size_t> {};

TEST_P(WindowCancelTable, ACancelledWindowLeavesTheProjectAsItFoundIt) {
  const DemoWindow& c = demoWindows().at(GetParam());
  SCOPED_TRACE(c.name);
  openTheProject(false);
  const Found untouched = afterCancel(c, Gesture::Click, false);
  EXPECT_FALSE(untouched.asksToSave);
  // The project is as the file has it, saved: each cancel leaves it so.
  for (Gesture g : {Gesture::Click, Gesture::Escape}) {
    SCOPED_TRACE(nameOf(g));
    const Found cancelled = afterCancel(c, g, true);
    EXPECT_FALSE(cancelled.asksToSave) << "the project counts as changed";
    expectSame(cancelled, untouched);
  }
  SCOPED_TRACE("changed before, tool");
  openTheProject(true);
  const Found changedUntouched = afterCancel(c, Gesture::Tool, false);
  openTheProject(true);
  const Found changed = afterCancel(c, Gesture::Tool, true);
  EXPECT_TRUE(changedUntouched.asksToSave);
  EXPECT_TRUE(changed.asksToSave) << "the project no longer counts as changed";
  expectSame(changed, changedUntouched);
}
INSTANTIATE_TEST_SUITE_P(EachWindow, WindowCancelTable, ::testing::Range<size_t>(0, demoWindows().size()));

// "Abbrechen" of a window over the single articles (its button, its tool)
// leaves the project as that window found it and closes it alone: what the
// user did below it stays, and "Schließen" takes it into the project.
TEST_F(WindowCancelFlow, CancellingAWindowAboveLeavesWhatWasDoneBelow) {
  const auto cancelledChoice = [](bool byTool) {
    return [byTool](Window& w) {
      w.clickGridRow(1);
      w.click("Zeile löschen");
      inModal([&] { w.doubleClickTreeNode("OL-700.020 Haltegriff-Set"); }, [&](Window& choice) {
        typeQuantity(choice, "4");
        if (byTool) {
          choice.chooseMenu("Bearbeiten", "Abbrechen");
        } else {
          choice.click("Abbrechen");
        }
      });
    };
  };
  struct Case {
    const char* name;
    std::function<void(Window&)> act;
    bool rowDeleted;  // below, in the single articles
  } const cases[] = {
      {"a row deleted, the choice cancelled by its button", cancelledChoice(false), true},
      {"a row deleted, the choice cancelled by its tool", cancelledChoice(true), true},
      {"the row deleted in the row editor, which is cancelled",
       [](Window& w) {
         inModal([&] { editRow(w, 1); }, [](Window& row) {
           row.click("Löschen");
           row.click("Abbrechen");
         });
         EXPECT_EQ(w.gridRows().size(), 1u) << "the grid does not show the row again";
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openTheProject(false);
    inModal([&] { main->clickTreeNode("Einzelartikel"); }, [&](Window& w) {
      c.act(w);
      w.click("Schließen");
    });
    const std::string material = materialList();
    EXPECT_EQ(material.find("OL-600.100") == std::string::npos, c.rowDeleted);
    EXPECT_EQ(material.find("OL-700.020"), std::string::npos) << "the article not added is billed";
    main->press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fileText(file).find("\n31;3;\n") == std::string::npos, c.rowDeleted);
  }
}

// The single article added in its window, then "Abbrechen": nothing of it
// is billed, and the project counts as unchanged: a new project asks
// nothing.
TEST_F(WindowCancelFlow, AnArticleAddedAndCancelledLeavesNoTrace) {
  const DemoWindow* added = demoWindow("single article added");
  ASSERT_NE(added, nullptr);
  inModal([&] { added->open(*main); }, [&](Window& w) {
    added->change(w);
    w.click("Abbrechen");
  });
  EXPECT_EQ(materialList().find("OL-700.020"), std::string::npos);
  const size_t before = program->messages().size();
  main->press(Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(program->messages().size(), before) << program->messages().back();
  EXPECT_EQ(main->gridRows(), (std::vector<std::vector<std::string>>{{}})) << "no new project";
}

}  // namespace
}  // namespace kav::flow

