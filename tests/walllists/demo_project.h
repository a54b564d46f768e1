#pragma once
// A copy of the demo edition's program folder with both servers created, the
// shared state pointed at it and a project entered through the demo action
// library, as the main window leaves it before it opens a list window.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "automation/client.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/regional.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "platform/textdoc/editor.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/ol/ol_edition.h"
#include "tests/editions/demo_wall.h"
#include "tests/program/demo_folder.h"

namespace kav::walllists::testing {

class DemoProject : public ::testing::Test {
 protected:
  std::filesystem::path root;
  ui::RecordingUi ui;
  std::unique_ptr<ui::ScopedHostUi> scope;
  FixedClock clock{CivilDate{2026, 3, 5, 10, 0, 0}};

  void SetUp() override {
    RegionalSettings::setCurrent(RegionalSettings::germany());
    Clock::setCurrent(&clock);
    root = program::testing::copyDemoData("walllists-" +
                                          std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    program::resetApp();
    resetListState();
    scope = std::make_unique<ui::ScopedHostUi>(ui);
    program::testing::pointAtDemoEdition(root);
    program::testing::createServers();
    const program::AppState& a = program::app();
    container().call("SetActionDLL", {nativePath(a.ManufacturerFolder + "OLAction.so")});
    container().call("SetdataBase", {nativePath(a.DialogDatabasePath)});
    act(-2, "ActionStart");
  }

  void TearDown() override {
    scope.reset();
    program::resetApp();
    resetListState();
    Clock::setCurrent(nullptr);
    std::filesystem::remove_all(root);
  }

  const automation::AutoRef& container() { return program::app().DialogContainer; }
  void act(int32_t dialog, const std::string& name) { container().call("Action", {1, dialog, name}); }
  void set(int32_t dialog, int32_t element, const std::string& name, const std::string& value) {
    program::SetContainerValue(0, dialog, element, name, value, false);
  }
  std::string get(int32_t dialog, int32_t element, const std::string& name, int32_t index = 0) {
    return program::GetContainerValue(0, dialog, element, name, index);
  }

  // A new wall entered in dialog 20 and accepted, as the wall configuration
  // does it; planking 0, 18 or 25 mm.
  void enterWall(int32_t type, int32_t width, int32_t height, int32_t planking, int32_t walls, const std::string& name) {
    act(20, "Action20");
    for (const editiontest::DialogEntry& e : editiontest::demoWallEntries(type, width, height, planking, walls, name))
      set(20, e.element, e.name, e.value);
    act(20, "Action206");
    act(20, "Action225");  // "Übernehmen"
  }
  void twoWalls() {
    enterWall(1, 1200, 1150, 18, 2, "Bad OG");
    enterWall(5, 2400, 2600, 25, 1, "Gäste-WC");
  }
  // The two walls and a third, a urinal wall without planking, three times.
  void threeWalls() {
    twoWalls();
    enterWall(3, 800, 1300, 0, 3, "Herren-WC");
  }
  // The price dialog as the user left it.
  void prices(const std::string& vat, const std::string& discount, const std::string& rate) {
    set(92, 1018, "Caption", vat);
    set(92, 1019, "Caption", discount);
    set(92, 1017, "Caption", rate);
    set(92, 1167, "Caption", "Preisliste2026");
  }
};

// The project's lists built through the pipeline, one kind at a time, and
// read back from the list table.
class DemoLists : public DemoProject {
 protected:
  textdoc::Editor doc;

  // The list `kind` built through its pipeline, whatever its outcome.
  LoadOutcome load(const std::string& kind) {
    doc = textdoc::Editor();
    resetListState();
    setMainText("frmListenDatei", kind);
    ListDocument pipeline(doc, {}, olEdition());
    return pipeline.load();
  }
  void build(const std::string& kind) { ASSERT_EQ(load(kind), LoadOutcome::Built) << kind; }
  std::string cell(int row, int column) { return doc.cellText(integerOf(mainText("TabellenID")), row, column); }
  // The first row whose cell in `column` reads `text`; 0 when none.
  int rowOf(int column, const std::string& text) {
    for (int r = 1; r < 200; ++r)
      if (cell(r, column) == text) return r;
    return 0;
  }
};

}  // namespace kav::walllists::testing
