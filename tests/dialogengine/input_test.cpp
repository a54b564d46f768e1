// Input in the main panel: key filters, range checks, values stored,
// actions run, and the commands of the panel's buttons.
#include <QWidget>

#include "platform/base/clock.h"
#include "platform/forms/buttons.h"
#include "platform/forms/frame.h"
#include "platform/forms/lists.h"
#include "platform/forms/text_box.h"
#include "platform/base/regional.h"
#include "program/dialogengine/panel_input.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "tests/dialogengine/engine_fixture.h"

namespace kav::program::testing {
namespace {

const std::string kColumns = "DialogID, ControlType, \"Left\", Top, Width, Height, Caption, ";

// The comma key enters a decimal point and the point passes, whatever the
// user's regional settings: the action library reads "2.5". A field for
// whole numbers shows both as typed, so that "2,5" is refused whole and
// never read as 25.
TEST(KeyFilter, NumericFieldsLetThroughDigitsBackspaceTheirSignsAndTheDecimalPoint) {
  struct Case { int key; bool isDouble, minus; int result; };
  for (const RegionalSettings& settings : {RegionalSettings::germany(), RegionalSettings::unitedStates()}) {
    RegionalSettings::setCurrent(settings);
    for (const Case& c : std::vector<Case>{{'7', false, false, '7'}, {8, false, false, 8}, {'.', false, false, '.'},
                                           {',', false, false, ','}, {'-', false, false, 0}, {'-', false, true, '-'},
                                           {'.', true, false, '.'}, {',', true, false, '.'}, {'a', true, true, 0},
                                           {13, true, true, 0}, {22, true, true, 0}}) {
      EXPECT_EQ(filterNumericKey(c.key, c.isDouble, c.minus), c.result)
          << c.key << " with the decimal separator " << settings.decimalSeparator;
    }
  }
  RegionalSettings::setCurrent(RegionalSettings::germany());
}

class InputTest : public EngineTest {
 protected:
  void SetUp() override { loadRecordingLibrary(); }
  // The user types `text` into a control: its Change runs outside a build.
  template <class T>
  void type(T* control, const std::string& text) {
    ASSERT_TRUE(control);
    control->setTextValue(text);
  }
  std::vector<std::string> beepsAndMessages() {
    std::vector<std::string> out;
    for (const auto& e : ui.events()) {
      if (e.kind == ui::UiEvent::Kind::Beep) out.push_back("beep");
      if (e.kind == ui::UiEvent::Kind::Message) out.push_back(e.text);
    }
    ui.clear();
    return out;
  }
};

TEST_F(InputTest, TextFieldStoresOnChangeOnlyWithBChange) {
  rows(kColumns + "IsEdit, bChange", "(10, 'Edit', 0, 0, 50, 10, 'a', -1, -1), (10, 'Edit', 0, 20, 50, 10, 'b', -1, 0)");
  loadEngine();
  build(10);
  libraryCalls();
  type(pools().Edit[0], "neu");
  EXPECT_EQ(item(10, 1, "Caption"), "neu");
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 10, Action1)"}));
  std::string before = item(10, 2, "Caption");
  type(pools().Edit[1], "wartet");
  EXPECT_EQ(item(10, 2, "Caption"), before);
  EXPECT_TRUE(libraryCalls().empty());
  EXPECT_EQ(app().PendingEditIndex, 1);
}

TEST_F(InputTest, TextFieldThatIsNotEditableTakesBackItsCaption) {
  rows(kColumns + "IsEdit, bChange", "(10, 'Edit', 0, 0, 50, 10, 'fest', 0, -1)");
  loadEngine();
  build(10);
  type(pools().Edit[0], "x");
  EXPECT_EQ(pools().Edit[0]->textValue(), "fest");
  EXPECT_EQ(item(10, 1, "Caption"), "fest");
}

// Above its upper bound while the user types, an entry stays as typed,
// untold and unstored (also with bChange): no bound is put in for the user.
// The forward button's commit refuses it as typed, with the range message
// (the bounds read with "." for ","), the field marked; within the range it
// is stored.
TEST_F(InputTest, TextFieldAboveItsUpperBoundIsRefusedAsTyped) {
  rows(kColumns + "IsEdit, bChange, IsNumeric, \"Limit\", LimitUnten, LimitOben, ErrorMsg",
       "(10, 'Edit', 0, 0, 50, 10, '', -1, -1, -1, -1, 1.5, 10, ''),"
       "(10, 'Edit', 0, 20, 50, 10, '', -1, 0, -1, -1, 1.5, 10, 'Breite')");
  loadEngine();
  build(10);
  PanelInput& input = *engine().input();
  struct Case {
    int index;
    const char* typed;
    bool stored;
    const char* message;
  } cases[] = {{0, "12", false, "Wertebereich für dieses Feld: 1.5 < = X <= 10"},
               {0, "2", true, ""},
               {1, "99", false, "Breite 1.5 <= x <= 10"},
               {1, "10", true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string before = item(10, c.index + 1, "Caption");
    ui.clear();
    libraryCalls();
    type(pools().Edit[c.index], c.typed);
    EXPECT_EQ(pools().Edit[c.index]->textValue(), c.typed);
    EXPECT_EQ(app().PendingEditIndex, c.index);
    EXPECT_EQ(app().PendingLowerLimit, "1.5");
    // bChange stores an entry within the range at once.
    const bool atOnce = c.index == 0 && c.stored;
    EXPECT_EQ(item(10, c.index + 1, "Caption"), atOnce ? c.typed : before);
    EXPECT_EQ(beepsAndMessages(), std::vector<std::string>{});
    libraryCalls();
    EXPECT_EQ(input.commitPending(false, c.index), c.stored);
    EXPECT_EQ(pools().Edit[c.index]->textValue(), c.typed);
    EXPECT_EQ(item(10, c.index + 1, "Caption"), c.stored ? c.typed : before);
    if (c.stored) {
      EXPECT_EQ(beepsAndMessages(), std::vector<std::string>{});
      EXPECT_EQ(libraryCalls(), std::vector<std::string>{"Action(0, 10, Action" + std::to_string(c.index + 1) + ")"});
    } else {
      EXPECT_EQ(beepsAndMessages(), (std::vector<std::string>{"beep", c.message}));
      EXPECT_EQ(pools().Edit[c.index]->selText(), c.typed);
      EXPECT_TRUE(libraryCalls().empty());
      EXPECT_EQ(app().PendingEditIndex, c.index);
    }
  }
}

// The forward button's commit: a field whose range is checked refuses an
// entry that is empty or below its lower bound as typed (told, with the
// focus; no bound is put in, nothing stored or acted on); any other field
// keeps its entry, whatever bound another field read last.
TEST_F(InputTest, TheForwardCommitRefusesAnEntryBelowTheFieldsOwnRange) {
  rows(kColumns + "IsEdit, bChange, IsNumeric, IsDouble, \"Limit\", LimitUnten, LimitOben",
       "(10, 'Edit', 0, 0, 50, 10, '', -1, 0, -1, -1, -1, 10.2, 100),"
       " (10, 'Edit', 0, 20, 50, 10, '', -1, 0, 0, 0, 0, 0, 0), (10, 'Edit', 0, 40, 50, 10, '', -1, 0, -1, 0, 0, 0, 0)");
  loadEngine();
  build(10);
  PanelInput& input = *engine().input();
  const char* const refused = "Wertebereich für dieses Feld: 10.2 < = X <= 100";
  struct Case { int index; const char* typed; bool stored; } cases[] = {
      {0, "5", false}, {0, "", false}, {0, "12", true}, {0, "10,1", false},
      // An entry stored with a decimal comma reads as its number.
      {0, "10,5", true},
      {1, "Bad OG", true}, {1, "", true}, {2, "3", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " \"" + c.typed + "\"");
    type(pools().Edit[0], "50");  // the bound of the first field is the one last read
    input.commitPending(false, 0);
    type(pools().Edit[c.index], c.typed);
    libraryCalls();
    ui.clear();
    EXPECT_EQ(input.commitPending(false, c.index), c.stored);
    EXPECT_EQ(pools().Edit[c.index]->textValue(), c.typed);
    EXPECT_EQ(item(10, c.index + 1, "Caption"), c.stored ? c.typed : "50");
    const std::vector<std::string> acted{"Action(0, 10, Action" + std::to_string(c.index + 1) + ")"};
    const std::vector<std::string> told{"beep", refused};
    EXPECT_EQ(libraryCalls(), c.stored ? acted : std::vector<std::string>{});
    EXPECT_EQ(beepsAndMessages(), c.stored ? std::vector<std::string>{} : told);
    EXPECT_EQ(app().PendingEditIndex, c.stored ? -1 : c.index);
  }
}

// An entry of a number field that is not one number ("12.5.0", "1-2", a
// lone "-") is stored nowhere and reaches no action: typed into a field with
// bChange it stays pending, the forward button's commit tells it and gives
// the field the focus back, and a combo box left with it keeps it, told. A
// number with its sign in front and an empty entry are stored as before.
TEST_F(InputTest, AnEntryThatIsNoNumberIsToldAndStoredNowhere) {
  rows(kColumns + "IsEdit, bChange, IsNumeric, IsDouble, IsNegative",
       "(10, 'Edit', 0, 0, 50, 10, '5', -1, -1, -1, -1, -1), (10, 'Combo', 0, 20, 50, 10, '5', -1, 0, -1, -1, -1)");
  loadEngine();
  build(10);
  PanelInput& input = *engine().input();
  const std::string told = "ist keine gültige Zahl.";
  struct Case { const char* typed; bool number; } cases[] = {
      {"12.5.0", false}, {"1-2", false}, {"-", false}, {"1000abc", false}, {"-2.5", true}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    for (bool combo : {false, true}) {
      SCOPED_TRACE(combo ? "combo box" : "text field");
      const int element = combo ? 2 : 1;
      SetDialogItem(element, "Caption", "5", false);
      engine().UpdateDialog();
      libraryCalls();
      ui.clear();
      if (combo) {
        type(pools().Combo[0], c.typed);
      } else {
        type(pools().Edit[0], c.typed);
      }
      if (c.number) {
        // The text field with bChange stores it as it is typed.
        if (!combo) EXPECT_EQ(item(10, 1, "Caption"), c.typed);
      } else {
        EXPECT_EQ(item(10, element, "Caption"), "5");
        EXPECT_TRUE(libraryCalls().empty());
        EXPECT_TRUE(beepsAndMessages().empty()) << "told while typing";
      }
      if (combo) {
        input.Combo_LostFocus(0);
      } else {
        EXPECT_EQ(input.commitPending(false, 0), c.number);
      }
      const std::vector<std::string> heard = beepsAndMessages();
      if (c.number) {
        EXPECT_EQ(item(10, element, "Caption"), c.typed);
        EXPECT_TRUE(heard.empty());
        continue;
      }
      EXPECT_EQ(item(10, element, "Caption"), "5");
      EXPECT_TRUE(libraryCalls().empty());
      ASSERT_EQ(heard.size(), 2u);
      EXPECT_EQ(heard[0], "beep");
      EXPECT_EQ(heard[1], std::string("„") + c.typed + "“ " + told +
                              " Eine Zahl hat höchstens ein Dezimalzeichen, keine Tausenderpunkte und ein "
                              "Minuszeichen nur am Anfang.");
      EXPECT_EQ(combo ? pools().Combo[0]->textValue() : pools().Edit[0]->textValue(), c.typed);
      EXPECT_EQ(combo ? app().PendingComboIndex : app().PendingEditIndex, 0);
    }
  }
}

// A stored entry longer than the field's limit is shown and committed
// whole: the limit applies to what the user types.
TEST_F(InputTest, AStoredTextLongerThanTheLimitIsShownAndCommittedWhole) {
  rows(kColumns + "IsEdit, MaxLength", "(10, 'Edit', 0, 0, 50, 10, 'Meier', -1, 3)");
  loadEngine();
  build(10);
  EXPECT_EQ(pools().Edit[0]->textValue(), "Meier");
  SetDialogItem(1, "Caption", "Schulze", false);
  engine().UpdateDialog();
  EXPECT_EQ(pools().Edit[0]->textValue(), "Schulze");
  engine().input()->commitPending(false, 0);
  EXPECT_EQ(item(10, 1, "Caption"), "Schulze");
}

// A numeric combo box left empty refuses it as below its range: no bound
// is put in, nothing is stored, and the box stays pending.
TEST_F(InputTest, NumericComboLeftEmptyIsRefused) {
  rows(kColumns + "IsNumeric, \"Limit\", LimitUnten, LimitOben",
       "(10, 'Combo', 0, 0, 50, 10, '', -1, -1, 0, 100), (10, 'Combo', 0, 20, 50, 10, '', -1, 0, 0, 0)");
  loadEngine();
  build(10);
  app().PendingComboIndex = 0;
  PanelInput& input = *engine().input();
  libraryCalls();
  ui.clear();
  input.Combo_LostFocus(0);
  EXPECT_EQ(pools().Combo[0]->textValue(), "");
  EXPECT_EQ(beepsAndMessages(), (std::vector<std::string>{"beep", "Wertebereich für dieses Feld: 0 <= Wert <= 100"}));
  EXPECT_TRUE(libraryCalls().empty());
  EXPECT_EQ(app().PendingComboIndex, 0);
  // Without a range the empty text is stored and acted on.
  input.Combo_LostFocus(1);
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 10, Action2)"}));
  EXPECT_EQ(app().PendingComboIndex, -1);
}

TEST_F(InputTest, ChoosingFromACombosItemListKeepsTheList) {
  rows(kColumns + "Value", "(10, 'Combo', 0, 0, 50, 10, 'A|B|C', 0), (10, 'Combo', 0, 20, 50, 10, 'A|', 0)");
  loadEngine();
  build(10);
  app().CurrentDialogID = 10;
  SetDialogItem(1, "Caption", "A|B|C", false);
  pools().Combo[0]->setListIndex(1);
  EXPECT_EQ(item(10, 1, "Value"), "1");
  EXPECT_EQ(item(10, 1, "Caption"), "A|B|C");
  // A caption whose only bar is its last character is no list.
  SetDialogItem(2, "Caption", "A|", false);
  pools().Combo[1]->addItem("Z");
  pools().Combo[1]->setListIndex(1);
  EXPECT_EQ(item(10, 2, "Caption"), "Z");
}

TEST_F(InputTest, CheckBoxesAndOptionButtonsStoreTheirStates) {
  rows(kColumns + "Value, ContainerID",
       "(10, 'aFrame', 0, 0, 100, 100, '', 0, 0), (10, 'CheckBox', 0, 0, 50, 10, 'C', 0, 0),"
       "(10, 'Option', 0, 20, 50, 10, 'O1', -1, 0), (10, 'Option', 0, 40, 50, 10, 'O2', 0, 0),"
       "(10, 'Option', 0, 10, 50, 10, 'O3', -1, 1)");
  loadEngine();
  build(10);
  SetDialogItem(5, "Value", "-1", false);
  engine().UpdateDialog();
  libraryCalls();
  pools().Check[0]->setValue(1);
  EXPECT_EQ(item(10, 2, "Value"), "1");
  ASSERT_EQ(pools().Options[2]->widget()->parentWidget(), static_cast<QWidget*>(pools().Frame[0]));
  ASSERT_TRUE(pools().Options[2]->value());
  pools().Options[1]->setValue(true);
  EXPECT_EQ(item(10, 3, "Value"), "0");
  EXPECT_EQ(item(10, 4, "Value"), "-1");
  EXPECT_EQ(item(10, 5, "Value"), "-1");  // the other group keeps its choice
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 10, Action2)", "Action(0, 10, Action4)"}));
  // While the controls are filled nothing is stored.
  app().bDialogLoading = -1;
  pools().Check[0]->setValue(0);
  app().bDialogLoading = 0;
  EXPECT_EQ(item(10, 2, "Value"), "1");
}

TEST_F(InputTest, ButtonVerbs) {
  rows(kColumns + "Action, ErrorMsg",
       "(10, 'Button', 0, 0, 50, 10, 'leer', '', ''), (10, 'Button', 0, 20, 50, 10, 'sub', 'GOSUB 20', ''),"
       "(10, 'Button', 0, 40, 50, 10, 'del', 'RETDEL', 'Wand löschen?'),"
       "(10, 'Button', 0, 60, 50, 10, 'klein', 'retok', ''),"
       "(20, 'Button', 0, 0, 50, 10, 'zurück', 'RETOKAY', ''), (20, 'Button', 0, 20, 50, 10, 'noch', 'GOSUB 30', '')");
  loadEngine();
  build(10);
  app().TreeNodeKey = "N10";
  libraryCalls();
  ui.clear();
  MainPanelEngine& e = engine();
  e.Button_Click(0);
  EXPECT_EQ(messages().back(), "Kein Wert zum Starten des Befehls im Server vorhanden!");
  e.Button_Click(3);
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 10, Action4)"}));

  ui.queueAnswer(ui::Answer::No);
  e.Button_Click(2);
  EXPECT_EQ(ui.events().back().message.text, "Wand löschen?");
  EXPECT_TRUE(libraryCalls().empty());
  EXPECT_EQ(app().bProjectModified, 0);
  ui.queueAnswer(ui::Answer::Yes);
  e.Button_Click(2);
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 10, Action3)"}));
  EXPECT_EQ(app().bProjectModified, -1);

  e.Button_Click(1);
  EXPECT_EQ(app().CurrentDialogID, 20);
  EXPECT_EQ(app().TreeNodeKey, "N20");
  EXPECT_EQ(app().bInSubDialog, -1);
  EXPECT_EQ(pools().Button[0]->caption(), "zurück");
  e.Button_Click(1);  // sub-dialogs do not nest
  EXPECT_EQ(app().CurrentDialogID, 20);
  e.Button_Click(0);
  EXPECT_EQ(app().CurrentDialogID, 10);
  EXPECT_EQ(app().TreeNodeKey, "N10");
  EXPECT_EQ(app().bInSubDialog, 0);
  EXPECT_EQ(pools().Button[0]->caption(), "leer");
}

// A dialog that a command of the window shows in the panel is the panel's
// sub-dialog: product 1 is current while it is shown, its handlers and
// buttons address it whatever dialog a command made current meanwhile, and
// "RETOK", "RETDB" (not a verb outside a sub-dialog) and "RETCA" bring back
// the dialog and product of before. Sub-dialogs do not nest.
TEST_F(InputTest, ADialogThatACommandShowsInThePanelIsItsSubDialog) {
  rows(kColumns + "Action, IsEdit",
       "(10, 'Button', 0, 0, 50, 10, 'weiter', 'RETDB', 0),"
       "(20, 'Edit', 0, 0, 50, 10, 'Bad', '', -1), (20, 'Button', 0, 20, 50, 10, 'ok', 'RETOK', 0),"
       "(20, 'Button', 0, 40, 50, 10, 'übernehmen', 'RETDB', 0), (20, 'Button', 0, 60, 50, 10, 'abbrechen', 'RETCA', 0)");
  loadEngine();
  build(10);
  MainPanelEngine& e = engine();
  PanelInput& input = *engine().input();
  app().TreeNodeKey = "N10";
  e.Button_Click(0);  // outside a sub-dialog "RETDB" is the button's action
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 10, Action1)"}));

  const char* const verbs[] = {"RETOK", "RETDB", "RETCA"};
  for (int button : {0, 1, 2}) {
    SCOPED_TRACE(verbs[button]);
    app().CurrentDialogID = 10;
    app().CurrentProductIndex = 3;
    ASSERT_TRUE(e.ShowSubDialog(20));
    EXPECT_EQ(app().CurrentDialogID, 20);
    EXPECT_EQ(app().CurrentProductIndex, 1);
    EXPECT_EQ(app().bInSubDialog, -1);
    EXPECT_EQ(pools().Button[button]->caption(), (std::vector<std::string>{"ok", "übernehmen", "abbrechen"})[button]);
    EXPECT_FALSE(e.ShowSubDialog(10));
    EXPECT_EQ(app().CurrentDialogID, 20);
    // A command makes the main dialog current: the entry is still the
    // sub-dialog's, and so is the button.
    app().CurrentDialogID = 10;
    pools().Edit[0]->setTextValue("Küche");
    input.commitPending(false, 0);
    EXPECT_EQ(item(20, 2, "Caption"), "Küche");
    EXPECT_EQ(app().CurrentDialogID, 10);
    libraryCalls();
    e.Button_Click(button);
    if (button == 1) { EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(1, 20, Action4)"})); }
    EXPECT_EQ(app().CurrentDialogID, 10);
    EXPECT_EQ(app().CurrentProductIndex, 3);
    EXPECT_EQ(app().bInSubDialog, 0);
    EXPECT_EQ(app().TreeNodeKey, "N10");
    EXPECT_EQ(pools().Button[0]->caption(), "weiter");
  }
}

// The main panel stores a text field's entry when its forward button is
// clicked; an entry left for another text field is stored as that button
// stores it, not lost.
TEST_F(InputTest, ATextFieldLeftForAnotherStoresItsEntry) {
  rows(kColumns + "IsEdit, IsNumeric, \"Limit\", LimitUnten, LimitOben",
       "(10, 'Edit', 0, 0, 50, 10, 'a', -1, -1, -1, 5, 50), (10, 'Edit', 0, 20, 50, 10, 'b', -1, 0, 0, 0, 0)");
  loadEngine();
  build(10);
  PanelInput& input = *engine().input();
  const std::string second = item(10, 2, "Caption");
  libraryCalls();
  input.Edit_GotFocus(0);
  pools().Edit[0]->setTextValue("3");
  EXPECT_EQ(item(10, 1, "Caption"), "a");
  // Below its range the entry is refused, not replaced by the bound: the
  // field keeps it, pending, and the other field does not take it over.
  ui.clear();
  input.Edit_GotFocus(1);
  EXPECT_EQ(item(10, 1, "Caption"), "a");
  EXPECT_EQ(pools().Edit[0]->textValue(), "3");
  EXPECT_TRUE(libraryCalls().empty());
  EXPECT_EQ(app().PendingEditIndex, 0);
  EXPECT_EQ(beepsAndMessages(), (std::vector<std::string>{"beep", "Wertebereich für dieses Feld: 5 < = X <= 50"}));
  pools().Edit[0]->setTextValue("7");
  EXPECT_EQ(item(10, 1, "Caption"), "a");
  input.Edit_GotFocus(1);
  EXPECT_EQ(item(10, 1, "Caption"), "7");
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 10, Action1)"}));
  EXPECT_EQ(app().PendingEditIndex, 1);
  // Nothing typed there: nothing to store when it is left.
  input.Edit_GotFocus(0);
  EXPECT_TRUE(libraryCalls().empty());
  EXPECT_EQ(item(10, 2, "Caption"), second);
}

}  // namespace
}  // namespace kav::program::testing

namespace kav::program::testing {
namespace {

TEST_F(InputTest, MemoPictureAndLinkLabel) {
  rows(kColumns + "Action, SpaltenName",
       "(10, 'Memo', 0, 0, 50, 10, 'm', '', ''), (10, 'Picture', 0, 20, 50, 10, '', 'Bild', ''),"
       "(10, 'Label', 0, 40, 50, 10, 'Web', 'Internet', 'https://example.com'),"
       "(10, 'Label', 0, 60, 50, 10, 'Web', 'Internet2', 'https://example.org')");
  loadEngine();
  build(10);
  libraryCalls();
  ui.clear();
  PanelInput& input = *engine().input();
  pools().Memo[0]->setTextValue("Notiz");
  EXPECT_NE(item(10, 1, "Caption"), "Notiz");  // stored only when left
  input.Memo_LostFocus(0);
  EXPECT_EQ(item(10, 1, "Caption"), "Notiz");
  input.Pict_Click(0);
  EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 10, Action2)"}));
  input.Label_Click(0);
  input.Label_Click(1);  // the whole action text is compared
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].shell.target, "https://example.com");
}

TEST_F(InputTest, MarkedTextFieldsTakeTheFocusAfterTheTableBuild) {
  rows(kColumns + "GotFocus, Action", "(10, 'Edit', 0, 0, 50, 10, '', -1, ''), (10, 'Edit', 0, 20, 50, 10, '', -1, 'TIME'),"
                                      "(10, 'Edit', 0, 40, 50, 10, '', 0, '')");
  loadEngine();
  frame->show(false);
  FixedClock clock(CivilDate{2026, 3, 4});
  Clock::setCurrent(&clock);
  build(10);
  Clock::setCurrent(nullptr);
  EXPECT_EQ(item(10, 1, "bGotFocus"), "-1");
  EXPECT_EQ(item(10, 3, "bGotFocus"), "");
  QWidget* edit = pools().Edit[1];
  EXPECT_EQ(edit->window()->focusWidget(), edit);
  // The "TIME" preset shows today's date, as "DATE" does.
  EXPECT_EQ(item(10, 2, "Caption", 0), "04.03.2026");
}

}  // namespace
}  // namespace kav::program::testing
