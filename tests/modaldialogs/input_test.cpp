// Input in the modal windows, typed and picked as the user does: the rules
// in which the modal levels differ from the main panel (a text field stores
// its entry when left, limits follow the program's switch, combo boxes and
// drop-down lists) and where the first level differs from the nested ones.
#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include "platform/forms/buttons.h"
#include "platform/forms/lists.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "tests/flow/flow.h"
#include "tests/modaldialogs/modal_fixture.h"

namespace kav::program::testing {
namespace {

using flow::Window;

class ModalInputTest : public ModalTest {
 protected:
  // Dialog 14: 1 number field 10 to 100; 2 combo box (text, bChange) with
  // the items a, b; 3 number combo box 10 to 100; 4 drop-down list whose
  // caption is its items x, y; 5 drop-down list of the one item p; and what
  // `moreSql` adds.
  void SetUp() override {
    loadRecordingLibrary();
    rows("DialogID, ControlType, \"Left\", Top, Width, Height, Caption, IsEdit, IsNumeric, \"Limit\", LimitUnten,"
         " LimitOben, bChange",
         "(14, 'Edit', 10, 10, 100, 20, '50', -1, -1, -1, 10, 100, 0),"
         "(14, 'Combo', 10, 40, 100, 20, 'a|b', 0, 0, 0, 0, 0, -1),"
         "(14, 'Combo', 10, 70, 100, 20, '50', 0, -1, -1, 10, 100, 0),"
         "(14, 'ComboList', 10, 100, 100, 20, 'x|y', 0, 0, 0, 0, 0, 0),"
         "(14, 'ComboList', 10, 130, 100, 20, 'p|', 0, 0, 0, 0, 0, 0)");
    if (!moreSql.empty()) sql(moreSql);
    sql("UPDATE Dialog SET WindowCaption = 'Eingaben' WHERE ID = 1;"
        "INSERT INTO ModalFramework VALUES (2, 14, 0, -1, 0, 0, 400, 500, 0, 0, 0, 3, 5, 300, 480);");
    loadWithModal();
    // As at start-up: the definitions of the dialogs of table ModalFramework.
    frame->engine().SetAllDialogsNewDefault();
    app().CurrentDialogID = 14;
    app().bCheckLimits = -1;
  }

  // Runs `act` in dialog 14 shown in the modal window of `depth`, each
  // level opened over the one before.
  void inDepth(int depth, const std::function<void(ModalDialog&, Window&)>& act) {
    whileOpen([&](ModalDialog& first) { actAt(first, depth, act); });
  }
  void actAt(ModalDialog& level, int depth, const std::function<void(ModalDialog&, Window&)>& act) {
    if (level.depth() == depth) {
      Window w(level.window());
      libraryCalls();
      return act(level, w);
    }
    ModalDialog next(level.depth() + 1);
    openOver(next, level, [&] {
      actAt(next, depth, act);
      if (next.isLoaded()) next.unload();
    });
  }

  // The placed control of element `element` in `pool`.
  template <class T>
  static QWidget* placed(forms::Pool<T>& pool, int element) {
    for (int i = 0; i <= pool.ubound(); ++i) {
      if (pool[i] && pool[i]->tag() == std::to_string(element)) return pool[i];
    }
    ADD_FAILURE() << "element " << element << " is not placed";
    return nullptr;
  }
  static QWidget* edit(ModalDialog& w) { return placed(w.dialogPanel()->pools.Edit, 1); }
  static QWidget* combo(ModalDialog& w, int element) { return placed(w.dialogPanel()->pools.Combo, element); }
  static QWidget* list(ModalDialog& w, int element) { return placed(w.dialogPanel()->pools.ComboList, element); }
  static QWidget* picture(ModalDialog& w) { return placed(w.dialogPanel()->pools.Pict, 6); }

  static void replaceText(Window& w, QWidget* field, const std::string& text) {
    w.click(field);
    w.press(Qt::Key_Home);
    w.press(Qt::Key_End, Qt::ShiftModifier);
    if (text.empty()) w.press(Qt::Key_Backspace);
    w.type(text);
  }

  std::vector<std::string> messages() {
    std::vector<std::string> out = ui.messageTexts();
    ui.clear();
    return out;
  }

  std::string moreSql;
};

// Dialog 14 with a picture, element 6.
class ModalPictureTest : public ModalInputTest {
 protected:
  ModalPictureTest() {
    moreSql = "INSERT INTO Dialog (DialogID, ControlType, \"Left\", Top, Width, Height, Caption)"
              " VALUES (14, 'Picture', 200, 10, 80, 60, '');";
  }
};

// Dialog 14 with a number field 1 to 100 that stores every change
// (bChange), element 6.
class ModalBChangeTest : public ModalInputTest {
 protected:
  ModalBChangeTest() {
    moreSql = "INSERT INTO Dialog (DialogID, ControlType, \"Left\", Top, Width, Height, Caption, IsEdit, IsNumeric,"
              " \"Limit\", LimitUnten, LimitOben, bChange) VALUES (14, 'Edit', 200, 10, 80, 20, '50', -1, -1, -1, 1, 100, -1);";
  }
};

// Dialog 14 with a text field of at most 3 characters, element 6, whose
// stored entry is longer.
class ModalLongTextTest : public ModalInputTest {
 protected:
  ModalLongTextTest() {
    moreSql = "INSERT INTO Dialog (DialogID, ControlType, \"Left\", Top, Width, Height, Caption, IsEdit, MaxLength)"
              " VALUES (14, 'Edit', 200, 10, 80, 20, 'Meier', -1, 3);";
  }
};

// Dialog 14 with three option buttons (elements 141 to 143, the first
// chosen) of a pool of five: dialog 15 places five (151 to 155).
class ModalOptionTest : public ModalInputTest {
 protected:
  ModalOptionTest() {
    moreSql = "INSERT INTO Dialog (ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, Value) VALUES"
              " (141, 14, 'Option', 200, 10, 80, 20, 'a', -1), (142, 14, 'Option', 200, 40, 80, 20, 'b', 0),"
              " (143, 14, 'Option', 200, 70, 80, 20, 'c', 0), (151, 15, 'Option', 10, 10, 80, 20, 'v', 0),"
              " (152, 15, 'Option', 10, 40, 80, 20, 'w', 0), (153, 15, 'Option', 10, 70, 80, 20, 'x', 0),"
              " (154, 15, 'Option', 10, 100, 80, 20, 'y', 0), (155, 15, 'Option', 10, 130, 80, 20, 'z', 0);";
  }
};

// Dialog 14 with a memo whose row gives a length of 3 (element 6).
class ModalMemoTest : public ModalInputTest {
 protected:
  ModalMemoTest() {
    moreSql = "INSERT INTO Dialog (DialogID, ControlType, \"Left\", Top, Width, Height, Caption, MaxLength)"
              " VALUES (14, 'Memo', 200, 10, 120, 60, '', 3);";
  }
};

// While the limits are on, an entry typed above the upper bound stays as
// typed and unstored until the field is left, which refuses it (keeping
// the focus, with the message of the leaving form, " <= X <= "); a field
// left empty or below the lower bound gets the bound, says so, keeps the
// focus and stores the bound. What the field shows once it is stored is
// what the container holds.
TEST_F(ModalInputTest, LeavingATextFieldStoresItsEntryWithinTheLimitsWhileTheyAreOn) {
  const std::string range = "Wertebereich für dieses Feld: 10 <= X <= 100";
  struct Case {
    int16_t checkLimits;
    const char* typed;
    const char* shown;
    bool stored;  // else refused: the container keeps what it held
    std::vector<std::string> messages;
  } cases[] = {
      {-1, "70", "70", true, {}},
      {-1, "500", "500", false, {range}},
      {-1, "", "10", true, {range}},
      {-1, "5", "10", true, {range}},
      {0, "500", "500", true, {}},
      // A whole-number field drops letters and signs; a decimal separator
      // stays, and the entry is refused whole, never read as 125.
      {0, "1a-25", "125", true, {}},
      {0, "1a-2,5", "12,5", false, {"„12,5“ ist keine ganze Zahl."}},
  };
  for (const Case& c : cases) {
    for (int depth : {1, 2, 3}) {
      SCOPED_TRACE(std::string(c.typed) + " at depth " + std::to_string(depth));
      app().bCheckLimits = c.checkLimits;
      inDepth(depth, [&](ModalDialog& m, Window& w) {
        const std::string held = GetDialogItem(1, "Caption", 0);
        replaceText(w, edit(m), c.typed);
        EXPECT_EQ(messages(), std::vector<std::string>{}) << "told while typing";
        w.press(Qt::Key_Tab);
        EXPECT_EQ(Window::text(edit(m)), c.shown);
        EXPECT_EQ(GetDialogItem(1, "Caption", 0), c.stored ? c.shown : held);
        EXPECT_EQ(libraryCalls(),
                  c.stored ? std::vector<std::string>{"Action(0, 14, Action1)"} : std::vector<std::string>{});
        if (!c.messages.empty()) {
          EXPECT_EQ(w.focused(), edit(m)) << "the field did not take the focus back";
        }
      });
      EXPECT_EQ(messages(), c.messages);
    }
  }
}

TEST_F(ModalInputTest, AComboBoxWithBChangeRunsItsChangeActionAndANumberOneGetsItsLowerBound) {
  for (int depth : {1, 2, 3}) {
    SCOPED_TRACE(depth);
    inDepth(depth, [&](ModalDialog& m, Window& w) {
      replaceText(w, combo(m, 2), "c");
      EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 14, Action2)", "Action(0, 14, ActionChange2)"}));
      replaceText(w, combo(m, 3), "5");
      w.press(Qt::Key_Tab);
      EXPECT_EQ(Window::text(combo(m, 3)), "10");
      EXPECT_EQ(GetDialogItem(3, "Caption", 0), "10");
      EXPECT_EQ(app().PendingLowerLimit, "10");
    });
    EXPECT_EQ(messages(), std::vector<std::string>{"Wertebereich für dieses Feld: 10 <= Wert <= 100"});
  }
}

TEST_F(ModalInputTest, APickFromAComboBoxActsAtOnceOnlyAtTheFirstLevel) {
  for (int depth : {1, 2, 3}) {
    SCOPED_TRACE(depth);
    inDepth(depth, [&](ModalDialog& m, Window& w) {
      w.choose(combo(m, 2), "b");
      std::vector<std::string> atOnce = libraryCalls();
      w.press(Qt::Key_Tab);
      if (depth == 1) {
        EXPECT_EQ(atOnce, std::vector<std::string>{"Action(0, 14, Action2)"});
      } else {
        EXPECT_EQ(atOnce, std::vector<std::string>{});
      }
      EXPECT_EQ(libraryCalls(), std::vector<std::string>{"Action(0, 14, Action2)"});
      EXPECT_EQ(GetDialogItem(2, "Caption", 0), "b");
    });
  }
}

TEST_F(ModalInputTest, ADropDownListStoresThePickedTextUnlessItsCaptionIsTheItemList) {
  inDepth(1, [&](ModalDialog& m, Window& w) {
    // The recording library's initialisation gives every element a caption
    // of its own; the first list's caption is its items again.
    SetDialogItem(4, "Caption", "x|y", false);
    w.choose(list(m, 4), "y");
    w.choose(list(m, 5), "p");
    EXPECT_EQ(GetDialogItem(4, "Value", 0), "1");
    EXPECT_EQ(GetDialogItem(4, "Caption", 0), "x|y");
    EXPECT_EQ(GetDialogItem(5, "Value", 0), "0");
    EXPECT_EQ(GetDialogItem(5, "Caption", 0), "p");
    EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 14, Action4)", "Action(0, 14, Action5)"}));
  });
}

// An option button's click stores the state of every button of the
// window's pool: the dialog's three and the two it left hidden, under the
// elements they showed last (dialog 15's): five "Value" writes, then the
// clicked button's action.
TEST_F(ModalOptionTest, AClickStoresTheStateOfEveryButtonOfThePool) {
  for (int depth : {1, 2, 3}) {
    SCOPED_TRACE(depth);
    inDepth(depth, [&](ModalDialog& m, Window& w) {
      app().CurrentDialogID = 15;
      m.ReloadDialog();
      app().CurrentDialogID = 14;
      m.ReloadDialog();
      libraryCalls();
      w.click(placed(m.dialogPanel()->pools.Options, 142));
      std::vector<std::string> values;
      for (int element : {141, 142, 143, 154, 155}) values.push_back(GetDialogItem(element, "Value", 0));
      EXPECT_EQ(values, (std::vector<std::string>{"0", "-1", "0", "0", "0"}));
      EXPECT_EQ(libraryCalls(), std::vector<std::string>{"Action(0, 14, Action142)"});
    });
  }
}

// A memo has no length of its own (its row's MaxLength is a text field's):
// it takes and stores an entry longer than that.
TEST_F(ModalMemoTest, AMemoTakesAnEntryLongerThanItsRowsLength) {
  for (int depth : {1, 2, 3}) {
    SCOPED_TRACE(depth);
    inDepth(depth, [&](ModalDialog& m, Window& w) {
      QWidget* memo = placed(m.dialogPanel()->pools.Memo, 6);
      w.click(memo);
      w.press(Qt::Key_A, Qt::ControlModifier);
      w.type("Bemerkung");
      EXPECT_EQ(Window::text(memo), "Bemerkung");
      w.click(edit(m));
      EXPECT_EQ(GetDialogItem(6, "Caption", 0), "Bemerkung");
    });
  }
}

// A modal window's pictures take no click: nothing is sent to the action
// library (the main panel's pictures run their action).
TEST_F(ModalPictureTest, AClickOnAPictureSendsNoAction) {
  for (int depth : {1, 2, 3}) {
    SCOPED_TRACE(depth);
    inDepth(depth, [&](ModalDialog& m, Window& w) {
      QWidget* shown = picture(m);
      ASSERT_TRUE(shown && shown->isVisible());
      w.click(shown);
      for (const std::string& call : libraryCalls()) EXPECT_EQ(call.find("Action6"), std::string::npos) << call;
    });
  }
}

// A stored entry longer than the field's limit is shown and kept whole:
// the limit applies to what the user types. What the user adds to it shows
// whole too, and leaving the field refuses it and tells the limit; the
// stored entry stays.
TEST_F(ModalLongTextTest, AStoredTextLongerThanTheLimitIsShownAndStoredWhole) {
  for (int depth : {1, 2, 3}) {
    SCOPED_TRACE(depth);
    inDepth(depth, [&](ModalDialog& m, Window& w) {
      SetDialogItem(6, "Caption", "Meier", false);
      m.UpdateModalDialog();
      QWidget* name = placed(m.dialogPanel()->pools.Edit, 6);
      EXPECT_EQ(Window::text(name), "Meier");
      messages();
      w.click(name);
      w.press(Qt::Key_End);
      w.type("x");
      EXPECT_EQ(Window::text(name), "Meierx");
      w.press(Qt::Key_Tab);
      EXPECT_EQ(messages(),
                std::vector<std::string>{"„Meierx“ ist zu lang: Dieses Feld nimmt höchstens 3 Zeichen auf."});
      EXPECT_EQ(GetDialogItem(6, "Caption", 0), "Meier");
      EXPECT_EQ(QApplication::focusWidget(), name);
      w.press(Qt::Key_End);
      w.press(Qt::Key_Backspace);
      w.press(Qt::Key_Tab);
      EXPECT_EQ(messages(), std::vector<std::string>{});
      EXPECT_EQ(GetDialogItem(6, "Caption", 0), "Meier");
    });
  }
}

// A field that stores every change stores no entry above its upper bound:
// typed, the entry stands as typed while the container keeps the last one
// within the range (and its action has run for it); leaving the field
// refuses the entry and tells the range, and the field keeps the focus.
TEST_F(ModalBChangeTest, AnEntryTypedAboveTheRangeIsNotStoredAndLeavingItRefusesIt) {
  for (int depth : {1, 2, 3}) {
    SCOPED_TRACE(depth);
    inDepth(depth, [&](ModalDialog& m, Window& w) {
      QWidget* field = placed(m.dialogPanel()->pools.Edit, 6);
      replaceText(w, field, "150");
      EXPECT_EQ(Window::text(field), "150");
      EXPECT_EQ(GetDialogItem(6, "Caption", 0), "15");
      EXPECT_EQ(libraryCalls(), (std::vector<std::string>{"Action(0, 14, Action6)", "Action(0, 14, Action6)"}));
      EXPECT_EQ(messages(), std::vector<std::string>{});
      w.press(Qt::Key_Tab);
      EXPECT_EQ(Window::text(field), "150");
      EXPECT_EQ(GetDialogItem(6, "Caption", 0), "15");
      EXPECT_EQ(libraryCalls(), std::vector<std::string>{});
      EXPECT_EQ(w.focused(), field);
    });
    EXPECT_EQ(messages(), std::vector<std::string>{"Wertebereich für dieses Feld: 1 <= X <= 100"});
  }
}

}  // namespace
}  // namespace kav::program::testing
