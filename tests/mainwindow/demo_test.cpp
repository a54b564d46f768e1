// The demo edition's main window against its own tables: what the window
// shows and publishes is what the dialog database says.

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

#include "automation/client.h"
#include "platform/controls/bar.h"
#include "platform/controls/image_list.h"
#include "platform/controls/tree.h"
#include "platform/forms/units.h"
#include "platform/ui/recording_ui.h"
#include "program/mainwindow/framework.h"
#include "program/startup/app_state.h"
#include "program/startup/control_counts.h"
#include "program/startup/dialog_items.h"
#include "program/startup/startup.h"
#include "tests/mainwindow/frame_fixture.h"
#include "tests/program/demo_servers.h"

namespace kav::program::testing {
namespace {

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("KAV_PROGRAM_DIR");
    database = std::string(dir ? dir : "") + "/OL/OL.mdb";
    if (!std::filesystem::exists(database)) GTEST_SKIP() << "no demo edition in " << database;
    resetApp();
    ASSERT_TRUE(startDemoServers(dir));
    CountFrameworkButtons();
    frame = std::make_unique<Framework>();
    frame->setReleaseServersOnTerminate(false);
    frame->load();
  }
  void TearDown() override {
    if (frame) frame->unload();
    frame.reset();
    resetApp();
  }

  // The first column of the first row of a query on the demo database.
  std::string single(const std::string& query) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v2(db, query.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
        if (auto* text = sqlite3_column_text(s, 0)) result = reinterpret_cast<const char*>(text);
      }
      sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return result;
  }

  std::string mainValue(const std::string& name, int element = 0) {
    return GetContainerValue(0, -2, element, name, 0);
  }

  // Runs the menu tool with `key` as a click would.
  void runTool(const std::string& key) {
    controls::Bar* bar = frame->ActiveBar21();
    for (int i = 0; i < bar->toolCount(); ++i) {
      if (bar->toolAt(i)->commandKey() == key) return frame->ActiveBar21_Command(*bar->toolAt(i));
    }
    ADD_FAILURE() << "no tool " << key;
  }

  std::string database;
  ui::RecordingUi ui;
  ui::ScopedHostUi scope{ui};
  std::unique_ptr<Framework> frame;
};

TEST_F(DemoTest, TheWindowIsWhatItsTablesSay) {
  EXPECT_EQ(frame->caption(), single("SELECT WindowCaption FROM Framework"));
  EXPECT_EQ(mainValue("FrameworkCaptionUnbenannt"), frame->caption());
  EXPECT_EQ(mainValue("Version"), single("SELECT Nummer FROM Version"));
  EXPECT_EQ(mainValue("HelpFileName"), single("SELECT HelpFileName FROM Framework"));
  EXPECT_EQ(app().MessageBoxTitle, single("SELECT Titelzeile_Messagebox FROM Framework"));
  for (const char* key : {"wndChildLeft", "wndChildTop", "wndChildHeight", "wndChildWidth"}) {
    EXPECT_FALSE(mainValue(key).empty()) << key;
  }
  // Every visible bar button publishes its dialog number.
  int buttons = std::stoi(single("SELECT COUNT(*) FROM FrameworkButton WHERE Name = 'ButtonBar' AND BtnVisible <> 0"));
  for (int i = 1; i <= buttons; ++i) {
    std::string dialog = single("SELECT DialogID FROM FrameworkButton WHERE Name = 'ButtonBar' AND BtnVisible <> 0 "
                                "AND BtnIndex = " + std::to_string(i));
    if (!dialog.empty()) { EXPECT_EQ(mainValue("cmdButtonBarDialogID", i), dialog) << i; }
  }

  // The tree: top-level rows and rows whose parent is in the tree.
  int nodes = std::stoi(single(
      "SELECT COUNT(*) FROM Tree WHERE Parent = 0 OR (Parent > 0 AND Parent < 1000 AND Parent IN (SELECT ID FROM Tree))"));
  EXPECT_EQ(frame->trvDialogSS()->nodeCount(), nodes);
  int pictures = std::stoi(single("SELECT (SELECT COUNT(*) FROM Tree WHERE BMPFilename <> '') + "
                                  "(SELECT COUNT(*) FROM Tree WHERE BMPFilenameEx <> '')"));
  EXPECT_EQ(frame->ilsTree()->count(), pictures);

  // The menu bar: the visible top-level rows of the main window.
  int menus = std::stoi(single("SELECT COUNT(*) FROM MenuBar WHERE Parent = 0 AND Zuordnung = 0 AND Visible <> 0 "
                               "AND Action <> 'KontextMenu'"));
  controls::BarBand* main = frame->ActiveBar21()->band("mnuMain");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->toolCount(), menus);
  EXPECT_TRUE(ui.messageTexts().empty());
}

// The demo library writes the project file and says whether it did; a
// cancelled file choice is no save and no error.
TEST_F(DemoTest, SaveAsAndLoadThroughTheDemoLibrary) {
  const std::string untitled = frame->caption();
  const std::string file = std::filesystem::temp_directory_path() / "kav_mainwindow_demo.qdl";
  std::filesystem::remove(file);
  AppState& a = app();

  a.bProjectModified = -1;
  size_t messagesBefore = ui.messageTexts().size();
  runTool("SpeichernUnter");  // the file choice is cancelled: no save, and no error
  EXPECT_EQ(a.bProjectModified, -1);
  EXPECT_EQ(frame->caption(), untitled);
  EXPECT_EQ(ui.messageTexts().size(), messagesBefore);

  ui.queueFile(file);
  runTool("SpeichernUnter");
  EXPECT_EQ(a.bProjectModified, 0);
  EXPECT_TRUE(std::filesystem::exists(file));
  std::string named = untitled.substr(0, untitled.find('-') + 1) + " [" + file + "]";
  EXPECT_EQ(frame->caption(), named);

  runTool("Neu");
  EXPECT_EQ(frame->caption(), untitled);
  ui.queueFile(file);
  runTool("Laden");
  EXPECT_EQ(frame->caption(), named);
  EXPECT_EQ(a.bProjectModified, 0);

  // Closing a changed untitled project whose save is cancelled keeps the
  // window.
  runTool("Neu");
  a.bProjectModified = -1;
  ui.queueAnswer(ui::Answer::Yes);
  EXPECT_FALSE(frame->QueryUnload());
  EXPECT_TRUE(frame->isLoaded());
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace kav::program::testing
