/*
 * Test fixture that runs the real main-panel engine inside the framework window, on a fresh Dialog
 * table created by the constructor. Tests insert rows with rows(), then call loadEngine() to count
 * the pools and load the window with a new MainPanelEngine. After that they call build(), which
 * sets the current dialog and builds it from the table or from the container. item() and
 * itemCount() read back what the engine wrote to the container.
 */
#include "tests/dialogengine/engine_fixture.h"

#include <QImage>
#include <filesystem>

#include "program/startup/app_state.h"
#include "program/startup/control_counts.h"
#include "program/startup/dialog_items.h"

namespace kav::program::testing {
namespace {

// ID is AUTOINCREMENT, so rows added in one statement get the IDs 1, 2, … in order, and tests
// address elements by those IDs. With the defaults a row can list only some columns; Active and
// IsVisible default to -1.
const char* kDialogTable = R"SQL(
CREATE TABLE Dialog (ID INTEGER PRIMARY KEY AUTOINCREMENT, DialogID INTEGER NOT NULL DEFAULT 0,
  ContainerID INTEGER NOT NULL DEFAULT 0, ControlType VARCHAR(20) COLLATE NOCASE NOT NULL DEFAULT '',
  "Left" INTEGER NOT NULL DEFAULT 0, Top INTEGER NOT NULL DEFAULT 0, Width INTEGER NOT NULL DEFAULT 0,
  Height INTEGER NOT NULL DEFAULT 0, Caption LONGTEXT COLLATE NOCASE NOT NULL DEFAULT '',
  Active SMALLINT NOT NULL DEFAULT -1, Value INTEGER NOT NULL DEFAULT 0,
  WindowCaption VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '', ButtonCancel BIT NOT NULL DEFAULT 0,
  ButtonDefault BIT NOT NULL DEFAULT 0, ButtonBmp VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '',
  FontBold BIT NOT NULL DEFAULT 0, BackColor INTEGER NOT NULL DEFAULT 0,
  ButtonToolTip VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '', ButtonMove BIT NOT NULL DEFAULT 0,
  MaxLength INTEGER NOT NULL DEFAULT 0, bChange BIT NOT NULL DEFAULT 0, CaptionEdit BIT NOT NULL DEFAULT 0,
  ShareData BIT NOT NULL DEFAULT 0, bList BIT NOT NULL DEFAULT 0, IsEdit BIT NOT NULL DEFAULT 0,
  ZOrder SMALLINT NOT NULL DEFAULT 0, GotFocus BIT NOT NULL DEFAULT 0, IsVisible BIT NOT NULL DEFAULT -1,
  TooltipText VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '', ErrorMsg VARCHAR(255) COLLATE NOCASE NOT NULL DEFAULT '',
  FrameVisible SMALLINT NOT NULL DEFAULT 0, TabIndex SMALLINT NOT NULL DEFAULT 0,
  Action VARCHAR(100) COLLATE NOCASE NOT NULL DEFAULT '', SpaltenName VARCHAR(64) COLLATE NOCASE NOT NULL DEFAULT '',
  IsNumeric BIT NOT NULL DEFAULT 0, IsDouble BIT NOT NULL DEFAULT 0, IsNegative BIT NOT NULL DEFAULT 0,
  "Limit" BIT NOT NULL DEFAULT 0, LimitOben DOUBLE NOT NULL DEFAULT 0, LimitUnten DOUBLE NOT NULL DEFAULT 0,
  TabCardAnzahl SMALLINT NOT NULL DEFAULT 0);
)SQL";

}  // namespace

// The table exists before any test or derived SetUp inserts rows.
EngineTest::EngineTest() { sql(kDialogTable); }

void EngineTest::rows(const std::string& columns, const std::string& values) {
  // The values are pasted into the SQL unchanged, so the caller writes them as SQL tuples matching
  // the column list.
  sql("INSERT INTO Dialog (" + columns + ") VALUES " + values + ";");
}

Framework& EngineTest::loadEngine() {
  // The counts come first, before the engine and the window are created and loaded.
  CountDialogControls();
  CountFrameworkButtons();
  auto engine = std::make_shared<MainPanelEngine>();
  engine_ = engine.get();
  // The framework owns the engine through the shared pointer. engine_ is only a view that stays
  // valid while frame lives, and a second call replaces both.
  frame = std::make_unique<Framework>(Neighbours{engine, {}, {}, {}});
  frame->setReleaseServersOnTerminate(false);
  frame->load();
  return *frame;
}

void EngineTest::build(int32_t dialog, bool fromMemory) {
  // Both build methods take the dialog from the app state, so it is set before either call.
  app().CurrentDialogID = dialog;
  if (fromMemory) {
    engine_->SetDialogFromMemory();
  } else {
    engine_->SetDialogFromDatabase();
  }
}

void EngineTest::writeBitmapFile(const std::string& relative) {
  // The path is built by string concatenation, so folder must already end with a separator.
  std::filesystem::path path = folder + relative;
  std::filesystem::create_directories(path.parent_path());
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::blue);
  image.save(QString::fromStdString(path.string()), "BMP");
}

std::string EngineTest::item(int32_t dialog, int32_t element, const std::string& name, int32_t index) {
  // Reads through the container with 0 as the first argument. index picks one entry of a
  // multi-entry key.
  return GetContainerValue(0, dialog, element, name, index);
}

int32_t EngineTest::itemCount(int32_t dialog, int32_t element, const std::string& name) {
  // Asks the container directly for the number of entries stored under the key.
  return app().DialogContainer.call("GetDialogDataCount", {0, dialog, element, name}).toInt();
}

}  // namespace kav::program::testing
