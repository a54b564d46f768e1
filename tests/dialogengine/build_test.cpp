// Building dialogs in the main window's panel: keys written, controls
// placed from the pools, frames, tab order, refresh, rebuild from the container.
#include <QColor>
#include <QCursor>
#include <QImage>

#include "dialogcontainer/canvas.h"

#include "platform/controls/panel.h"
#include "platform/forms/buttons.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/lists.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "program/dialogengine/dialog_panel.h"
#include "program/dialogengine/placement.h"
#include "program/startup/dialog_element.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "tests/dialogengine/engine_fixture.h"

namespace kav::program::testing {
namespace {

// Shared column list; every rows() call appends its own columns after these six, and each value
// tuple must follow that order. Left is quoted because LEFT is an SQL keyword.
const char* kGeometry = "DialogID, ControlType, \"Left\", Top, Width, Height";

TEST_F(EngineTest, ElementListFollowsTheTypeOrderOfTheTable) {
  // AUTOINCREMENT numbers the rows in insertion order, so the table IDs here are 1 Label, 2 Edit,
  // 3 aFrame and 4 Edit.
  rows(std::string(kGeometry) + ", Caption, FontBold, CaptionEdit",
       "(10, 'Label', 1, 1, 50, 10, 'L', 1, 1), (10, 'Edit', 1, 20, 50, 10, 'E1', 0, 0),"
       "(10, 'aFrame', 0, 0, 100, 100, 'F', 0, 0), (10, 'Edit', 1, 40, 50, 10, 'E2', 0, 0)");
  loadEngine();
  build(10);
  // IDs: 1 Label, 2 Edit, 3 aFrame, 4 Edit.
  EXPECT_EQ(item(10, 0, "ItemAnzahl"), "5");
  // Keys "1" to "4" of element 0 give the build order.
  std::vector<std::string> order;
  for (int k = 1; k <= 4; ++k) order.push_back(item(10, 0, std::to_string(k)));
  // The expected 3, 2, 4, 1 groups the elements by control type (frame, edits, label), not by
  // table ID, and keeps table order within a type (edit 2 before edit 4).
  EXPECT_EQ(order, (std::vector<std::string>{"3", "2", "4", "1"}));
  // Both bit columns hold 1 in the row, yet they read back in two spellings: FontBold as "-1",
  // CaptionEdit as "True".
  EXPECT_EQ(item(10, 1, "FontBold"), "-1");
  EXPECT_EQ(item(10, 1, "CaptionEdit"), "True");
  // Left is stored scaled by 15: the table value 1 becomes 15.
  EXPECT_EQ(item(10, 2, "Left"), "15");
  // WindowCaption is written to the container even when it is empty.
  EXPECT_EQ(item(10, 2, "WindowCaption"), "");
  EXPECT_EQ(app().bDialogLoading, 0);
  EXPECT_TRUE(frame->wndChild()->isVisible() || !frame->wndChild()->isHidden());
}

// The frame's Left of 10 becomes 150 and its tag is its table ID. The children keep their own
// scaled Left (edit 5 becomes 75, picture 7 becomes 105), whatever their parent is.
TEST_F(EngineTest, ChildrenGoIntoTheirFramePicturesStayOnThePanel) {
  // ID 1 is the frame; 2 an edit, 3 a label, 4 a picture, all naming frame 1.
  rows(std::string(kGeometry) + ", ContainerID, Caption",
       "(10, 'aFrame', 10, 10, 200, 100, 0, 'Rahmen'), (10, 'Edit', 5, 20, 50, 20, 1, 'x'),"
       "(10, 'Label', 6, 30, 50, 20, 1, 'Text'), (10, 'Picture', 7, 40, 50, 20, 1, 'bild')");
  loadEngine();
  build(10);
  PanelPools& p = pools();
  forms::Frame* f = p.Frame[0];
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->visible());
  EXPECT_EQ(f->caption(), "Rahmen");
  EXPECT_EQ(f->tag(), "1");
  EXPECT_EQ(f->left(), 150);
  EXPECT_EQ(p.Edit[0]->widget()->parentWidget(), f);
  EXPECT_EQ(p.Edit[0]->left(), 75);
  EXPECT_EQ(p.Edit[0]->tag(), "2");
  EXPECT_EQ(p.Label[0]->widget()->parentWidget(), f);
  // The picture names frame 1 as its container, but it is parented to the panel, not the frame.
  EXPECT_EQ(p.Pict[0]->widget()->parentWidget(), p.panel());
  EXPECT_EQ(p.Pict[0]->left(), 105);
  // The container's hWnd key for the picture is the pool member's handle, so other code can find
  // that widget from the container.
  EXPECT_EQ(item(10, 4, "hWnd"), p.Pict[0]->handle());

  // The next build puts every control back on the panel; a dialog without
  // frames leaves its children there even with a ContainerID.
  rows(std::string(kGeometry) + ", ContainerID", "(20, 'Edit', 1, 2, 30, 10, 99)");
  // Dialog 20 has no frame, so ContainerID 99 matches nothing. The pool members that this build
  // does not use (the label, the frame) end up hidden.
  build(20);
  EXPECT_EQ(p.Edit[0]->widget()->parentWidget(), p.panel());
  EXPECT_TRUE(p.Edit[0]->visible());
  EXPECT_FALSE(p.Label[0]->visible());
  EXPECT_FALSE(f->visible());
}

// Pool members are handed out in build order, so Edit[0] and Edit[1] take rows 'a' and 'b'. A
// BackColor of 0 gives kWhite rather than black.
TEST_F(EngineTest, PoolMembersAreTakenInBuildOrderAndRestReset) {
  rows(std::string(kGeometry) + ", Caption, BackColor, MaxLength",
       "(10, 'Edit', 0, 0, 50, 10, 'a', 255, 3), (10, 'Edit', 0, 20, 50, 10, 'b', 0, 0),"
       "(20, 'Edit', 0, 0, 50, 10, 'c', 0, 0)");
  loadEngine();
  build(10);
  PanelPools& p = pools();
  EXPECT_EQ(p.Edit[0]->textValue(), "a");
  EXPECT_EQ(p.Edit[1]->textValue(), "b");
  EXPECT_EQ(p.Edit[0]->backColor(), 255);
  EXPECT_EQ(p.Edit[0]->maxLength(), 3);
  EXPECT_EQ(p.Edit[1]->backColor(), kWhite);
  // Dialog 20 reuses Edit[0]. Its BackColor and MaxLength from the earlier build must be reset to
  // white and 0, and the unused Edit[1] must be hidden.
  build(20);
  EXPECT_EQ(p.Edit[0]->textValue(), "c");
  EXPECT_EQ(p.Edit[0]->backColor(), kWhite);
  EXPECT_EQ(p.Edit[0]->maxLength(), 0);
  EXPECT_FALSE(p.Edit[1]->visible());
}

TEST_F(EngineTest, TabOrderFollowsTabIndexTheLaterElementWins) {
  // Edits carry TabIndex 2 and 0, and both buttons carry 1. The expected order is Edit[1] (0),
  // then Button[1] (1), then Edit[0] (2). For equal TabIndex values, the later button takes the
  // tab slot.
  rows(std::string(kGeometry) + ", TabIndex",
       "(10, 'Edit', 0, 0, 50, 10, 2), (10, 'Edit', 0, 20, 50, 10, 0), (10, 'Button', 0, 40, 50, 10, 1),"
       "(10, 'Button', 0, 60, 50, 10, 1)");
  loadEngine();
  build(10);
  PanelPools& p = pools();
  EXPECT_LT(p.Edit[1]->tabIndex(), p.Button[1]->tabIndex());
  EXPECT_LT(p.Button[1]->tabIndex(), p.Edit[0]->tabIndex());
  EXPECT_EQ(p.Edit[1]->tabIndex(), 0);
}

TEST_F(EngineTest, LabelCaptionRules) {
  // ID 2 is inserted before ID 1. The lookup is expected to give "eins", the row with ID 1, not
  // the first row inserted.
  sql("CREATE TABLE DLLTAB5 (ID INTEGER, Name VARCHAR(20)); INSERT INTO DLLTAB5 VALUES (2, 'zwei'), (1, 'eins');");
  rows(std::string(kGeometry) + ", Caption, Action, SpaltenName",
       "(10, 'Label', 0, 0, 50, 10, 'a', 'DLLTAB5', 'Name'), (10, 'Label', 0, 10, 50, 10, 'b', 'dlltab5', 'Name'),"
       "(10, 'Label', 0, 20, 50, 10, 'c', 'Version', ''), (10, 'Label', 0, 30, 50, 10, 'd', 'Internet', 'www.x.de'),"
       "(10, 'Label', 0, 40, 50, 10, 'e', 'DLLTAB5 WHERE 1=0; DROP TABLE Dialog', 'Name')");
  loadEngine();
  setValue("Version", "7.1");
  build(10);
  PanelPools& p = pools();
  EXPECT_EQ(p.Label[0]->caption(), "eins");
  // The looked-up text is also written back to the element's container Caption.
  EXPECT_EQ(item(10, 1, "Caption", -2), "eins");
  // Action 'dlltab5' differs only in case from the table name and is not looked up, so the row
  // caption 'b' stays.
  EXPECT_EQ(p.Label[1]->caption(), "b");
  // Action 'Version' takes the caption from the value set on the line before the build.
  EXPECT_EQ(p.Label[2]->caption(), "7.1");
  EXPECT_EQ(p.Label[3]->caption(), "d");
  // Action 'Internet' keeps the row caption and only switches the mouse pointer to the custom one.
  EXPECT_EQ(p.Label[3]->mousePointer(), forms::kPointerCustom);
  // A table name that is no plain name is not looked up.
  EXPECT_EQ(p.Label[4]->caption(), "");
  // A second build of the same dialog leaves the Internet label's caption unchanged.
  build(10);
  EXPECT_EQ(p.Label[3]->caption(), "d");
}

TEST_F(EngineTest, ButtonsCheckBoxesAndOptionButtons) {
  // This file lets button A's ButtonBmp 'ok' find a picture. Button B, with an empty name, gets
  // none.
  writeBitmapFile("bmp/ok.bmp");
  rows(std::string(kGeometry) + ", Caption, Value, ButtonDefault, ButtonCancel, ButtonBmp, Active",
       "(10, 'Button', 0, 0, 50, 10, 'A', 0, 1, 1, 'ok', -1), (10, 'Button', 0, 20, 50, 10, 'B', 0, 1, 0, '', 0),"
       "(10, 'CheckBox', 0, 40, 50, 10, 'C0', 0, 0, 0, '', -1), (10, 'CheckBox', 0, 50, 50, 10, 'C1', 1, 0, 0, '', -1),"
       "(10, 'CheckBox', 0, 60, 50, 10, 'C2', 2, 0, 0, '', -1), (10, 'Option', 0, 70, 50, 10, 'O1', -1, 0, 0, '', -1),"
       "(10, 'Option', 0, 80, 50, 10, 'O2', 1, 0, 0, '', -1)");
  loadEngine();
  build(10);
  PanelPools& p = pools();
  // Both buttons carry ButtonDefault 1, but only the later one, B, ends up as the default.
  EXPECT_FALSE(p.Button[0]->isDefault());
  EXPECT_TRUE(p.Button[1]->isDefault());
  EXPECT_TRUE(p.Button[0]->isCancel());
  EXPECT_TRUE(p.Button[0]->hasPicture());
  EXPECT_FALSE(p.Button[1]->hasPicture());
  // Active 0 disables the button; A's -1 leaves it enabled.
  EXPECT_FALSE(p.Button[1]->isEnabled());
  // A CheckBox Value passes through unchanged, including the third state 2.
  EXPECT_EQ(p.Check[0]->value(), 0);
  EXPECT_EQ(p.Check[1]->value(), 1);
  EXPECT_EQ(p.Check[2]->value(), 2);
  // Value -1 leaves option O1 unchecked, while Value 1 checks O2.
  EXPECT_FALSE(p.Options[0]->value());
  EXPECT_TRUE(p.Options[1]->value());
  EXPECT_EQ(engine().panel()->UsedOptionCount, 2);
}

TEST(CaptionSplit, EntriesBetweenBars) {
  struct Case { std::string caption; std::vector<std::string> entries; };
  // Empty pieces between bars are dropped: a trailing bar adds nothing, "|A||B" gives two entries,
  // and an empty caption gives no entry.
  for (const Case& c : std::vector<Case>{{"A|B|C", {"A", "B", "C"}}, {"A|B|", {"A", "B"}}, {"A", {"A"}},
                                         {"", {}}, {"|A||B", {"A", "B"}}}) {
    EXPECT_EQ(splitCaption(c.caption), c.entries) << c.caption;
  }
}

TEST_F(EngineTest, ComboPlacementSelectsByValue) {
  rows(kGeometry, "(10, 'Combo', 0, 0, 50, 10)");
  loadEngine();
  DialogPanel& panel = *engine().panel();
  struct Case { int32_t value; int index; };
  // For the entries A, B and C: Value 1 selects index 1 ("B"), the out-of-range 7 falls back to
  // index 0, and -1 selects nothing.
  for (const Case& c : {Case{1, 1}, Case{7, 0}, Case{-1, -1}}) {
    // restingState() resets the panel before each case, so the one combo is again placed in
    // Combo[0]. The BuildState is created fresh each time, so its combo count is 1 per case.
    panel.restingState();
    BuildState b(panel.pools, panel.frameTable, panel.UsedOptionCount, Builder::Table);
    DialogElement e;
    e.ID = 1;
    e.ControlType = "Combo";
    e.Caption = "A|B|C";
    e.Value = c.value;
    e.Active = -1;
    PlaceCombo(b, e);
    forms::ComboBox* combo = panel.pools.Combo[0];
    ASSERT_EQ(combo->listCount(), 3);
    EXPECT_EQ(combo->listIndex(), c.index) << c.value;
    EXPECT_EQ(b.count.combos, 1);
  }
}

TEST_F(EngineTest, ComboListEntriesFromALookupTable) {
  // IDs 3 'Y', 2 '' and 1 'X' are inserted in that order. The lookup list is expected to read X,
  // Y: it follows the IDs, and the empty name is left out.
  sql("CREATE TABLE DLLTAB7 (ID INTEGER, Name VARCHAR(20)); INSERT INTO DLLTAB7 VALUES (3, 'Y'), (2, ''), (1, 'X');");
  rows(std::string(kGeometry) + ", Caption, Value, Action, SpaltenName",
       "(10, 'Combo', 0, 0, 50, 10, 'A|B|C', 1, '', ''), (10, 'ComboList', 0, 60, 50, 10, '', 1, 'DLLTAB7', 'Name'),"
       "(10, 'ComboList', 0, 80, 50, 10, '', 1, 'dlltab7', 'Name')");
  loadEngine();
  build(10);
  PanelPools& p = pools();
  // The first entry replaces the lists, later ones and the common keys append.
  EXPECT_EQ(item(10, 1, "Caption"), "A");
  EXPECT_EQ(item(10, 2, "Caption", 0), "X");
  EXPECT_EQ(item(10, 2, "Caption", 1), "Y");
  EXPECT_EQ(itemCount(10, 2, "Value"), 3);
  ASSERT_EQ(p.ComboList[0]->listCount(), 2);
  EXPECT_EQ(p.ComboList[0]->list(1), "Y");
  // Value 1 on this lookup list selects index 0.
  EXPECT_EQ(p.ComboList[0]->listIndex(), 0);
  // Written in small letters the action is no lookup.
  EXPECT_EQ(p.ComboList[1]->listCount(), 0);
}

TEST_F(EngineTest, RefreshRewritesWhatActionsChange) {
  rows(std::string(kGeometry) + ", Caption",
       "(10, 'Edit', 0, 0, 50, 10, 'alt'), (10, 'Button', 0, 20, 50, 10, 'Knopf'), (10, 'Label', 0, 40, 50, 10, 'L'),"
       "(10, 'ComboList', 0, 60, 50, 10, 'A|B')");
  loadEngine();
  build(10);
  app().CurrentDialogID = 10;
  // The last argument false replaces the key's entries; true appends to them.
  SetDialogItem(1, "Caption", "neu", false);
  SetDialogItem(1, "BackColor", "65280", false);
  SetDialogItem(2, "Active", "0", false);
  SetDialogItem(3, "Caption", "anders", false);
  // The entries P, "" and R give a two-entry list, because the empty entry is dropped. Value 1
  // then selects "R".
  SetDialogItem(4, "Caption", "P", false);
  SetDialogItem(4, "Caption", "", true);
  SetDialogItem(4, "Caption", "R", true);
  SetDialogItem(4, "Value", "1", false);
  // UpdateDialog reapplies changed container values to the controls that are already placed,
  // without a full build.
  engine().UpdateDialog();
  PanelPools& p = pools();
  EXPECT_EQ(p.Edit[0]->textValue(), "neu");
  EXPECT_EQ(p.Edit[0]->backColor(), 65280);
  EXPECT_FALSE(p.Button[0]->isEnabled());
  // The refresh does not rewrite a label's caption, so "anders" is not shown.
  EXPECT_EQ(p.Label[0]->caption(), "L");
  ASSERT_EQ(p.ComboList[0]->listCount(), 2);
  EXPECT_EQ(p.ComboList[0]->textValue(), "R");
  EXPECT_EQ(app().bDialogLoading, 0);
}

TEST_F(EngineTest, RebuildFromTheContainerUsesStoredValues) {
  rows(std::string(kGeometry) + ", ContainerID, Caption, TooltipText, TabIndex",
       "(10, 'aFrame', 10, 10, 200, 100, 0, 'R', '', 0), (10, 'Edit', 5, 20, 50, 20, 1, 'x', 'Hilfe', 1),"
       "(10, 'Tree', 0, 0, 0, 0, 0, '', '', 2)");
  loadEngine();
  build(10);
  app().CurrentDialogID = 10;
  SetDialogItem(2, "Caption", "gespeichert", false);
  SetDialogItem(2, "Left", "300", false);
  // The rebuild from the container takes the stored Left of 300 as it is, without the factor of 15
  // applied to table values. It keeps the frame parenting and the tooltip from the first build.
  build(10, true);
  PanelPools& p = pools();
  EXPECT_EQ(p.Edit[0]->textValue(), "gespeichert");
  EXPECT_EQ(p.Edit[0]->left(), 300);
  EXPECT_EQ(p.Edit[0]->widget()->parentWidget(), p.Frame[0]);
  EXPECT_EQ(p.Edit[0]->toolTipText(), "Hilfe");
  EXPECT_EQ(app().bDialogLoading, 0);
}

}  // namespace
}  // namespace kav::program::testing

namespace kav::program::testing {
namespace {

TEST_F(EngineTest, TheActionLibraryDrawsOnThePictureBoxes) {
  rows(std::string(kGeometry), "(10, 'Picture', 0, 0, 40, 30)");
  loadEngine();
  build(10);
  container::CanvasProvider* provider = container::canvasProvider();
  ASSERT_TRUE(provider);
  // The provider opens a canvas by handle string. "0" names no picture box and yields none.
  EXPECT_FALSE(provider->open("0"));
  std::unique_ptr<container::Canvas> canvas = provider->open(item(10, 1, "hWnd"));
  ASSERT_TRUE(canvas);
  // The canvas width equals the row's Width of 40.
  EXPECT_EQ(canvas->width(), 40);
  canvas->setBrush(0x0000FF, 0);  // red
  canvas->setPen(0x0000FF, 1, 0);
  canvas->rectangle(0, 0, 10, 10);
  canvas->finish();
  // The low byte of the colour value is red: 0x0000FF fills the 10×10 rectangle, and pixel (5, 5)
  // inside it reads pure red.
  EXPECT_EQ(pools().Pict[0]->canvas().pixelColor(5, 5), QColor(255, 0, 0));
}

}  // namespace
}  // namespace kav::program::testing

namespace kav::program::testing {
namespace {

TEST_F(EngineTest, ThePanelShowsTheMainDialogWhileAModalWindowShowsTheChosenOne) {
  rows(std::string(kGeometry) + ", Caption", "(12, 'Label', 0, 0, 40, 30, 'Haupt'), (40, 'Label', 0, 0, 40, 30, 'Modal')");
  loadEngine();
  AppState& a = app();
  // When a modal window is showing and a main dialog is set, a build of dialog 40 puts the main
  // dialog 12 on the panel and makes 12 current.
  a.bWndChildVisible = -1;
  a.bDialogIsModal = -1;
  a.MainDialogID = 12;
  build(40);
  EXPECT_EQ(a.CurrentDialogID, 12);
  EXPECT_EQ(pools().Label[0]->caption(), "Haupt");
  // With no main dialog set, the same build shows dialog 40 itself.
  a.MainDialogID = 0;
  build(40);
  EXPECT_EQ(pools().Label[0]->caption(), "Modal");
}

TEST_F(EngineTest, LoadedPictureBoxesLeaveTheirHandlesForTheActionLibrary) {
  rows(std::string(kGeometry), "(10, 'Picture', 0, 0, 4, 3), (10, 'Picture', 0, 0, 4, 3), (10, 'Picture', 0, 0, 4, 3)");
  // This runs with no build at all: loading alone fills the keys "Handle" 1 and 2 with the handles
  // of pool members 1 and 2.
  loadEngine();
  EXPECT_EQ(value("Handle", 1), pools().Pict[1]->handle());
  EXPECT_EQ(value("Handle", 2), pools().Pict[2]->handle());
  // Key 0 and key 3 stay empty.
  EXPECT_EQ(value("Handle", 0), "");
  EXPECT_EQ(value("Handle", 3), "");
}

}  // namespace
}  // namespace kav::program::testing
