// The window from tables Framework, FrameworkButton and Version: what it
// publishes in the container, its frame elements and its geometry.

#include "platform/controls/panel.h"
#include "platform/controls/status_bar.h"
#include "platform/forms/buttons.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "program/startup/app_state.h"
#include "tests/mainwindow/frame_fixture.h"

namespace kav::program::testing {
namespace {

TEST_F(FrameTest, LoadingPublishesTheFrameKeys) {
  // Loads the frame from the rows of kSchema, then checks key by key what it published in the main
  // container and how its controls ended up.
  Framework& f = load();
  const AppState& a = app();
  EXPECT_EQ(f.caption(), "Planer - Unbenannt");
  EXPECT_EQ(a.MessageBoxTitle, "Planer");
  EXPECT_EQ(a.GridTableName, "Grid");
  // -1 is the tables' true: NavigationButton and SachbearbeiterDaten are both -1 in the Framework
  // row.
  EXPECT_EQ(a.bNavigationButtons, -1);
  EXPECT_EQ(a.bSachbearbeiterDaten, -1);
  // Element 0 is the window itself. Elements 1 and up are the BtnIndex of the FrameworkButton row
  // of that kind. Bar button 3 has BtnVisible 0, so its DialogID 9 is never published.
  struct Key { const char* name; int element; const char* value; } keys[] = {
      {"FrameworkCaptionUnbenannt", 0, "Planer - Unbenannt"},
      {"HelpFileName", 0, "hilfe.chm"},
      {"wndChildLeft", 0, "3"}, {"wndChildTop", 0, "40"}, {"wndChildHeight", 0, "400"}, {"wndChildWidth", 0, "700"},
      {"Version", 0, "2.4.1"},
      {"cmdButtonBarDialogID", 1, "0"}, {"cmdButtonBarDialogID", 2, "7"},
      {"cmdButtonBarButtonDisabled", 1, "0"}, {"cmdButtonBarStatusbarText", 1, "Neues Projekt"},
      {"TextFeldZusatz", 2, "www.example.com"}, {"DruckFormular", 2, "Material"},
      // A hidden bar button writes nothing.
      {"cmdButtonBarDialogID", 3, ""},
      {"cmdButtonDialogID", 1, "0"}, {"cmdButton_ButtonDisabled", 2, "0"},
      {"cmdButtonCheckButtonValue", 1, "1"}, {"cmdButtonCheckButtonDisabled", 1, "-1"},
      {"frmBitmapName", 1, "bmp\\logo.bmp"}, {"frmBitmapVisible", 1, "-1"}, {"frmBitmapResize", 1, "-1"},
      {"frmBitmapName", 2, "bmp\\fehlt.bmp"}, {"frmBitmapVisible", 2, "0"}, {"frmBitmapAction", 2, "info.rtf"},
      {"frmBitmapResize", 2, "0"},
  };
  // The streamed name and element show which row failed.
  for (const auto& k : keys) EXPECT_EQ(value(k.name, k.element), k.value) << k.name << " " << k.element;

  EXPECT_EQ(f.lblVersion()->caption(), "2.4.1");
  EXPECT_TRUE(f.lblVersion()->isHidden());
  EXPECT_EQ(f.cmdButtonBar()[1]->caption(), "Neu");  // the lower-case "buttonbar" row changes nothing
  EXPECT_TRUE(f.cmdButtonBar()[3]->isHidden());
  // Bitmap 2 has BtnVisible 0 yet is expected to be shown. The fixture never writes bmp/fehlt.bmp,
  // so no picture loads, while its name, action and resize flag are still published.
  EXPECT_FALSE(f.frmBitmap()[2]->isHidden());        // shown, without its picture
  EXPECT_FALSE(f.frmBitmap()[2]->hasPicture());
  EXPECT_EQ(f.pnlText()[1]->caption(), "Bereit  ");
  EXPECT_EQ(f.sbStatus()->panel(1)->text(), "Start");
  EXPECT_TRUE(messages().empty());
}

TEST_F(FrameTest, GeometryInTwipsFromTableFramework) {
  struct Case {
    float scaleX, scaleY;
    int width, height, left, top, center, dialogLeft;
    int16_t sizeW, sizeH, areaLeft;
    // First case: 800 px × 1.25 × 15 twips = 15000 and 600 × 1.5 × 15 = 13500. DialogLeft 3 × 1.25
    // = 3.75 rounds to 4. Left and top are unscaled: 10 × 15 = 150 and 20 × 15 = 300.
    int expectLeft, expectTop;  // -1: centred
  } cases[] = {
      {1.25f, 1.5f, 800, 600, 10, 20, 0, 3, 15000, 13500, 4, 150, 300},
      {1.5f, 1.0f, 800, 600, 10, 20, 0, 3, 18000, 9000, 4, 150, 300},  // 4.5 goes to 4
      {1.0f, 1.0f, 640, 480, 10, 20, -1, 2, 9600, 7200, 2, -1, -1},
      {1.0f, 1.0f, 3000, 480, 0, 0, 0, 2, 0, 7200, 2, 0, 0},  // too wide for 16 bits: kept at 0
  };
  for (const auto& c : cases) {
    sql("UPDATE Framework SET WindowWidth = " + std::to_string(c.width) + ", WindowHeight = " +
        std::to_string(c.height) + ", WindowLeft = " + std::to_string(c.left) + ", WindowTop = " +
        std::to_string(c.top) + ", CenterWindow = " + std::to_string(c.center) + ", DialogLeft = " +
        std::to_string(c.dialogLeft));
    // Cleared each round so that a width that does not fit (3000 × 15 = 45000, above 32767) reads
    // as 0 rather than as the previous case's value.
    app().WindowSize = {};
    app().ScaleX = c.scaleX;
    app().ScaleY = c.scaleY;
    Framework& f = load();
    const AppState& a = app();
    EXPECT_EQ(a.WindowSize.Width, c.sizeW) << c.width;
    EXPECT_EQ(a.WindowSize.Height, c.sizeH) << c.width;
    EXPECT_EQ(a.DialogArea.Left, c.areaLeft) << c.width;
    // The frame's width is only compared when a size was stored.
    if (c.sizeW > 0) { EXPECT_EQ(f.width(), c.sizeW); }
    if (c.expectLeft >= 0) {
      EXPECT_EQ(f.left(), c.expectLeft);
      EXPECT_EQ(f.top(), c.expectTop);
    }
    // Unloaded so the next load() builds a fresh frame from the updated row.
    frame->unload();
  }
}

TEST_F(FrameTest, SystemColoursOnlyForMinusOne) {
  for (int systemColours : {-1, 0, 1}) {
    sql("UPDATE Framework SET Systemfarben = " + std::to_string(systemColours) + ", WindowBackColor = 255");
    Framework& f = load();
    // Colour 255 must appear exactly when Systemfarben is not -1.
    EXPECT_EQ(f.backColor() == 255, systemColours != -1) << systemColours;
    frame->unload();
  }
}

TEST_F(FrameTest, ModalFrameFromTableModalFramework) {
  load();
  AppState& a = app();
  a.ScaleX = 1.5f;
  a.CurrentDialogID = 12;
  frame->SetModalFramework();
  // Row 12 has ResizeDialog 0, so both values are scaled: 500 × 1.5 × 15 = 11250 twips, and dialog
  // width 480 × 1.5 = 720.
  EXPECT_EQ(a.ModalWindowSize.Width, 11250);
  EXPECT_EQ(a.ModalDialogArea.Width, 720);
  a.CurrentDialogID = 13;  // ResizeDialog: the design's pixels
  frame->SetModalFramework();
  // Row 13 keeps 500 × 15 = 7500 and the unscaled 480, and leaves ScaleX itself at 1.5.
  EXPECT_EQ(a.ModalWindowSize.Width, 7500);
  EXPECT_EQ(a.ModalDialogArea.Width, 480);
  EXPECT_FLOAT_EQ(a.ScaleX, 1.5f);
  // Cleared first, so a call that changes nothing reads as width 0.
  a.ModalDialogArea = {};
  a.CurrentDialogID = 99;  // no row: nothing changes
  frame->SetModalFramework();
  EXPECT_EQ(a.ModalDialogArea.Width, 0);
}

}  // namespace
}  // namespace kav::program::testing
