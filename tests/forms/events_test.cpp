#include <gtest/gtest.h>

#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QWheelEvent>

#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/lists.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "platform/ui/recording_ui.h"
#include "tests/forms/test_app.h"

namespace kav::forms {
namespace {

// A window whose load procedure does nothing: tests place their controls.
class PlainForm : public Form {
 public:
  PlainForm() : Form("Plain") {}
  std::vector<int> formKeys;
  // Where the window notes that it was asked to commit typed input.
  std::vector<std::string>* commits = nullptr;

  // Whether it refuses what was typed (a field's entry out of its range).
  bool refusesInput = false;
  bool commitTypedInput(QWidget* /*actor*/) override {
    if (commits) commits->push_back("commit");
    return !refusesInput;
  }
  // The control whose click cancels.
  QWidget* cancelling = nullptr;
  bool cancels(QWidget* actor) const override { return actor && actor == cancelling; }

 protected:
  void onKeyDown(int& keyCode, int shift) override {
    formKeys.push_back(keyCode);
    if (keyCode == 112) keyCode = 0;  // F1 stays with the window
  }
  void onKeyPress(int& keyAscii) override {
    if (keyAscii == '*') keyAscii = '+';
  }
};

struct EventsTest : ::testing::Test {
  void TearDown() override {
    form.unload();
    testing::settle();
  }
  PlainForm form;
};

// A number field's KeyPress handler: digits, Backspace and the point; the
// comma is typed as a point.
void numberKeys(int& key) {
  if (key == ',') key = '.';
  if (key != '.' && key != 8 && (key < '0' || key > '9')) key = 0;
}

// The beeps heard since the last call (the recording forgets them).
size_t beepsHeard(kav::ui::RecordingUi& ui) {
  size_t n = 0;
  for (const auto& e : ui.events()) n += e.kind == kav::ui::UiEvent::Kind::Beep;
  ui.clear();
  return n;
}

// Pastes `text` over the whole entry of `edit`: with Umschalt+Einfg into
// `keys` (the widget that takes the keys), or as the context menu's
// "Einfügen" does.
void pasteOver(QLineEdit* edit, QWidget* keys, const QString& text, bool byMenuKeys) {
  QApplication::clipboard()->setText(text);
  edit->selectAll();
  if (byMenuKeys) {
    QTest::keyClick(keys, Qt::Key_Insert, Qt::ShiftModifier);
  } else {
    edit->paste();
    testing::settle();
  }
}

TEST_F(EventsTest, SettingATextRaisesExactlyOneSynchronousChange) {
  auto* edit = new TextBox(form.window());
  auto* memo = new Memo(form.window());
  auto* combo = new ComboBox(form.window(), ComboStyle::DropDownCombo);
  int edits = 0, memos = 0, combos = 0, comboClicks = 0;
  edit->events().change = [&] { ++edits; };
  memo->events().change = [&] { ++memos; };
  combo->events().change = [&] { ++combos; };
  combo->events().click = [&] { ++comboClicks; };

  edit->setTextValue("12,5");
  EXPECT_EQ(edits, 1);
  edit->setTextValue("12,5");  // the same text: no change
  EXPECT_EQ(edits, 1);
  memo->setTextValue("line 1\nline 2");
  EXPECT_EQ(memos, 1);
  EXPECT_EQ(memo->textValue(), "line 1\nline 2");
  combo->setTextValue("typed");
  EXPECT_EQ(combos, 1);
  // Filling and selecting raise no Change; selecting from code raises Click.
  combo->addItem("A");
  combo->addItem("B");
  EXPECT_EQ(combo->listIndex(), -1);
  EXPECT_EQ(combo->textValue(), "typed");
  EXPECT_TRUE(combo->setListIndex(1));
  EXPECT_EQ(combo->textValue(), "B");
  EXPECT_EQ(combos, 1);
  EXPECT_EQ(comboClicks, 1);
  // The user's typing raises Change per edit, and typing over the chosen
  // entry of a combo leaves no entry chosen.
  QTest::keyClicks(edit, "x");
  EXPECT_EQ(edits, 2);
  QTest::keyClicks(combo->lineEdit(), "x");
  EXPECT_EQ(combo->textValue(), "Bx");
  EXPECT_EQ(combo->listIndex(), -1);
  EXPECT_EQ(combos, 2);
  EXPECT_TRUE(combo->setListIndex(1));  // chosen again from code
  EXPECT_EQ(combo->textValue(), "B");
  EXPECT_EQ(comboClicks, 2);
  EXPECT_EQ(combos, 2);
}

TEST_F(EventsTest, KeyPressReplacesOrCancelsACharacter) {
  auto* edit = new TextBox(form.window());
  std::vector<int> seen;
  edit->events().keyPress = [&](int& key) {
    seen.push_back(key);
    if (key == ',') key = '.';
    else if (key != '.' && key != 8 && (key < '0' || key > '9') && key != '-') key = 0;
  };
  QTest::keyClicks(edit, "1,5a-2");
  EXPECT_EQ(edit->textValue(), "1.5-2");
  EXPECT_EQ(seen, (std::vector<int>{'1', ',', '5', 'a', '-', '2'}));
}

// The editing keys as the X11 keyboard sends them, each with its text:
// Backspace types a character (8) that a KeyPress handler judges, Delete
// (DEL, 127) types none: a handler that cancels every other key leaves it
// its work. KeyDown sees both.
TEST_F(EventsTest, TheDeleteKeyAsX11SendsItTypesNoCharacter) {
  struct Case {
    const char* name;
    Qt::Key key;
    char16_t text;
    std::vector<int> pressed;
    const char* after;
  } cases[] = {{"Delete", Qt::Key_Delete, 0x7F, {}, "200"}, {"Backspace", Qt::Key_Backspace, 8, {8}, "200"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* edit = new TextBox(form.window());
    edit->setTextValue("1200");
    edit->setCursorPosition(c.key == Qt::Key_Delete ? 0 : 1);
    std::vector<int> pressed, downs;
    edit->events().keyPress = [&](int& key) {
      pressed.push_back(key);
      if (key != 8) key = 0;
    };
    edit->events().keyDown = [&](int& key, int) { downs.push_back(key); };
    QTest::sendKeyEvent(QTest::Click, edit, c.key, QString(QChar(c.text)), Qt::NoModifier);
    EXPECT_EQ(edit->textValue(), c.after);
    EXPECT_EQ(pressed, c.pressed);
    EXPECT_EQ(downs, (std::vector<int>{c.key == Qt::Key_Delete ? 46 : 8}));
    delete edit;
  }
}

TEST_F(EventsTest, ComboKeyPressAndTypingReachTheHandlersOnce) {
  auto* combo = new ComboBox(form.window(), ComboStyle::DropDownCombo);
  int presses = 0, changes = 0;
  combo->events().keyPress = [&](int& key) {
    ++presses;
    if (key == ',') key = '.';
  };
  combo->events().change = [&] { ++changes; };
  ASSERT_TRUE(testing::showAndActivate(form));
  combo->setFocus();
  QTest::keyClicks(QApplication::focusWidget(), "1,5");
  EXPECT_EQ(combo->textValue(), "1.5");
  EXPECT_EQ(presses, 3);
  EXPECT_EQ(changes, 3);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(combo->listCount(), 0);  // Enter adds no entry
}

TEST_F(EventsTest, KeyPreviewLetsTheWindowSeeKeysFirst) {
  auto* edit = new TextBox(form.window());
  std::vector<std::pair<int, int>> downs;
  edit->events().keyDown = [&](int& key, int shift) { downs.push_back({key, shift}); };
  QTest::keyClick(edit, Qt::Key_A, Qt::ShiftModifier);
  EXPECT_TRUE(form.formKeys.empty());  // no preview yet
  form.setKeyPreview(true);
  QTest::keyClick(edit, Qt::Key_F1);
  QTest::keyClick(edit, Qt::Key_Asterisk);
  QTest::keyClick(edit, Qt::Key_B, Qt::ControlModifier);
  // Shift and Ctrl have key codes of their own (16, 17); F1 was kept by the window.
  EXPECT_EQ(form.formKeys, (std::vector<int>{112, 17, 66}));
  EXPECT_EQ(downs, (std::vector<std::pair<int, int>>{{16, 1}, {65, 1}, {17, 2}, {66, 2}}));
  EXPECT_EQ(edit->textValue(), "a+");
}

TEST_F(EventsTest, ALostFocusHandlerThatRefusesKeepsTheFocus) {
  kav::ui::RecordingUi ui;
  kav::ui::ScopedHostUi scoped(ui);
  auto* first = new TextBox(form.window());
  auto* second = new TextBox(form.window());
  second->move(0, 40);
  std::vector<std::string> log;
  first->events().gotFocus = [&] { log.push_back("got first"); };
  second->events().gotFocus = [&] { log.push_back("got second"); };
  second->events().lostFocus = [&] { log.push_back("lost second"); };
  first->events().lostFocus = [&] {
    log.push_back("lost first");
    if (first->textValue().empty()) {
      kav::ui::hostUi().message("Bitte vervollständigen Sie ihre Eingabe!", "Title");
      first->setFocus();
    }
  };
  ASSERT_TRUE(testing::showAndActivate(form));
  first->setFocus();
  testing::settle();
  second->setFocus();
  testing::settle();
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(ui.messageTexts(), (std::vector<std::string>{"Bitte vervollständigen Sie ihre Eingabe!"}));
  EXPECT_EQ(log, (std::vector<std::string>{"got first", "lost first", "got first"}));

  first->setTextValue("ok");
  second->setFocus();
  testing::settle();
  EXPECT_TRUE(second->hasFocus());
  EXPECT_EQ(log.back(), "got second");
}

TEST_F(EventsTest, OpeningAComboBoxsListKeepsItsFocus) {
  auto* combo = new ComboBox(form.window(), ComboStyle::DropDownCombo);
  combo->addItem("A");
  combo->addItem("B");
  std::vector<std::string> log;
  combo->events().gotFocus = [&] { log.push_back("got"); };
  combo->events().lostFocus = [&] { log.push_back("lost"); };
  ASSERT_TRUE(testing::showAndActivate(form));
  combo->setFocus();
  testing::settle();
  QTest::keyClick(combo->lineEdit(), Qt::Key_Down, Qt::AltModifier);
  testing::settle();
  ASSERT_TRUE(combo->view()->isVisible());
  QTest::keyClick(combo->view(), Qt::Key_Escape);
  testing::settle();
  EXPECT_EQ(log, std::vector<std::string>{"got"});
}

// The program empties and hides a combo box that has the focus, to fill it
// anew: no LostFocus runs for that (nor one that was still pending), and
// the box's handlers run as before once it has the focus again.
TEST_F(EventsTest, AControlThatTheProgramTakesBackRaisesNoLostFocus) {
  for (bool pending : {false, true}) {
    SCOPED_TRACE(pending ? "LostFocus pending" : "focus held");
    PlainForm window;
    auto* combo = new ComboBox(window.window(), ComboStyle::DropDownCombo);
    auto* other = new TextBox(window.window());
    other->move(0, 40);
    std::vector<std::string> log;
    combo->events().gotFocus = [&] { log.push_back("got"); };
    combo->events().lostFocus = [&] { log.push_back("lost " + combo->textValue()); };
    ASSERT_TRUE(testing::showAndActivate(window));
    combo->setTextValue("Bad");
    combo->setFocus();
    testing::settle();
    if (pending) other->setFocus();
    combo->forgetFocus();
    combo->clearItems();
    combo->hide();
    testing::settle();
    EXPECT_EQ(log, std::vector<std::string>{"got"});

    combo->show();
    combo->setTextValue("Küche");
    combo->setFocus();
    testing::settle();
    other->setFocus();
    testing::settle();
    EXPECT_EQ(log, (std::vector<std::string>{"got", "got", "lost Küche"}));
    window.unload();
    testing::settle();
  }
}

TEST_F(EventsTest, OptionButtonsAreExclusivePerContainer) {
  auto* frameA = new Frame(form.window());
  auto* frameB = new Frame(form.window());
  OptionButton* a[2] = {new OptionButton(frameA), new OptionButton(frameA)};
  OptionButton* b[2] = {new OptionButton(frameB), new OptionButton(frameB)};
  int clicks = 0;
  for (auto* o : {a[0], a[1], b[0], b[1]}) o->events().click = [&] { ++clicks; };
  a[0]->setValue(true);
  b[0]->setValue(true);
  EXPECT_TRUE(a[0]->value());
  EXPECT_TRUE(b[0]->value());
  EXPECT_EQ(clicks, 2);
  a[1]->setValue(true);
  EXPECT_FALSE(a[0]->value());
  EXPECT_TRUE(a[1]->value());
  EXPECT_TRUE(b[0]->value());
  EXPECT_EQ(clicks, 3);
  // Clearing one changes no other and raises no Click.
  a[1]->setValue(false);
  EXPECT_FALSE(a[0]->value());
  EXPECT_EQ(clicks, 3);
  // The user's click chooses within its frame only.
  frameB->resize(200, 100);
  b[1]->setGeometry(10, 30, 100, 20);
  b[1]->setCaption("Option");
  form.window()->show();
  QTest::mouseClick(b[1], Qt::LeftButton, {}, QPoint(6, 10));
  EXPECT_TRUE(b[1]->value());
  EXPECT_FALSE(b[0]->value());
  EXPECT_EQ(clicks, 4);
}

TEST_F(EventsTest, SettingACheckOrListIndexRaisesClick) {
  auto* check = new CheckBox(form.window());
  auto* list = new ListBox(form.window());
  auto* dropList = new ComboBox(form.window(), ComboStyle::DropDownList);
  int checks = 0, lists = 0, drops = 0;
  check->events().click = [&] { ++checks; };
  list->events().click = [&] { ++lists; };
  dropList->events().click = [&] { ++drops; };
  for (int v : {1, 2, 0}) {
    EXPECT_TRUE(check->setValue(v));
    EXPECT_EQ(check->value(), v);
  }
  EXPECT_EQ(checks, 3);
  EXPECT_FALSE(check->setValue(3));
  EXPECT_EQ(check->value(), 0);
  EXPECT_EQ(checks, 3);

  for (const char* item : {"X", "Y", "Z"}) {
    list->addItem(item);
    dropList->addItem(item);
  }
  EXPECT_EQ(list->listIndex(), -1);
  EXPECT_EQ(dropList->listIndex(), -1);
  EXPECT_EQ(lists + drops, 0);
  EXPECT_TRUE(list->setListIndex(2));
  EXPECT_TRUE(dropList->setListIndex(1));
  EXPECT_EQ(list->textValue(), "Z");
  EXPECT_EQ(dropList->textValue(), "Y");
  EXPECT_FALSE(dropList->setListIndex(-2));
  EXPECT_FALSE(dropList->setListIndex(3));
  EXPECT_EQ(dropList->listIndex(), 1);
  EXPECT_TRUE(dropList->setListIndex(-1));
  EXPECT_EQ(dropList->textValue(), "");
  EXPECT_TRUE(dropList->setTextValue("Z"));
  EXPECT_FALSE(dropList->setTextValue("nothing"));
  EXPECT_EQ(lists, 1);
  EXPECT_EQ(drops, 3);
  dropList->clearItems();
  EXPECT_EQ(dropList->listCount(), 0);
  EXPECT_EQ(dropList->listIndex(), -1);
}

TEST_F(EventsTest, EnterAndEscapeReachTheLastDefaultAndCancelButton) {
  auto* edit = new TextBox(form.window());
  CommandButton* buttons[3] = {new CommandButton(form.window()), new CommandButton(form.window()),
                               new CommandButton(form.window())};
  int clicks[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) buttons[i]->events().click = [&clicks, i] { ++clicks[i]; };
  buttons[0]->setDefault(true);
  buttons[1]->setDefault(true);  // takes the role
  buttons[0]->setDefault(false);  // does not hold it: nothing changes
  buttons[0]->setCancel(true);
  buttons[2]->setCancel(true);
  EXPECT_TRUE(buttons[1]->isDefault());
  EXPECT_TRUE(buttons[2]->isCancel());
  ASSERT_TRUE(testing::showAndActivate(form));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(clicks[0], 0);
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(clicks[2], 1);
  // From a combo box too.
  auto* combo = new ComboBox(form.window(), ComboStyle::DropDownCombo);
  combo->show();
  combo->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(clicks[1], 2);
  EXPECT_EQ(clicks[2], 2);
  clicks[1] = clicks[2] = 1;
  // Enter on another focused button clicks that one.
  buttons[0]->setFocus();
  QTest::keyClick(buttons[0], Qt::Key_Return);
  EXPECT_EQ(clicks[0], 1);
  EXPECT_EQ(clicks[1], 1);
  // In a memo Enter clicks the default button too; Ctrl+Enter starts a line.
  auto* memo = new Memo(form.window());
  memo->show();
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_EQ(clicks[1], 2);
  QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(memo->textValue(), "\n");
  // A disabled default button is not clicked, and the memo takes Enter itself.
  buttons[1]->setEnabled(false);
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_EQ(clicks[1], 2);
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_EQ(memo->textValue(), "\n\n");
}

// Pasted texts: single-line fields show control characters as spaces (a
// tab between two spreadsheet cells), a memo keeps its tabs and line breaks.
// What the user adds to a memo beyond its length, typed or pasted, is
// refused whole with a beep, never cut to what fits; a longer text set from
// code stays whole, a key typed into it is refused, and one that shortens
// it is taken.
TEST_F(EventsTest, PastedTextsFitTheirFields) {
  kav::ui::RecordingUi ui;
  kav::ui::ScopedHostUi scoped(ui);
  auto* edit = new TextBox(form.window());
  auto* combo = new ComboBox(form.window(), ComboStyle::DropDownCombo);
  auto* memo = new Memo(form.window());
  memo->setMaxLength(10);
  std::vector<std::string> changes;
  memo->events().change = [&] { changes.push_back(memo->textValue()); };
  ASSERT_TRUE(testing::showAndActivate(form));
  auto paste = [](QWidget* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
  };
  auto beeps = [&] { return beepsHeard(ui); };
  paste(edit, "Halle\tOst\r\n");
  EXPECT_EQ(edit->textValue(), "Halle Ost  ");
  paste(combo->lineEdit(), "A\tB");
  EXPECT_EQ(combo->textValue(), "A B");
  edit->setTextValue("C\x1b" "D");
  EXPECT_EQ(edit->textValue(), "C D");
  EXPECT_EQ(beeps(), 0u);

  const struct {
    const char* name;
    std::function<void()> input;
    const char* shown;
    size_t beeps;
  } memoInputs[] = {
      {"pasted within the length", [&] { paste(memo, "1\t2\r\n3\f45"); }, "1\t2\n3 45", 0},
      {"pasted past the length", [&] { paste(memo, "67890"); }, "1\t2\n3 45", 1},
      {"typed up to the length", [&] { QTest::keyClicks(memo, "67"); }, "1\t2\n3 4567", 0},
      {"typed past the length", [&] { QTest::keyClicks(memo, "8"); }, "1\t2\n3 4567", 1},
      {"a new line past the length", [&] { QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier); },
       "1\t2\n3 4567", 1},
      {"pasted over a selection, as long", [&] {
         QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
         paste(memo, "9");
       }, "1\t2\n3 4569", 0},
      {"pasted over a selection, longer", [&] {
         QTest::keyClick(memo, Qt::Key_Left, Qt::ShiftModifier);
         paste(memo, "99");
       }, "1\t2\n3 4569", 1},
  };
  for (const auto& input : memoInputs) {
    SCOPED_TRACE(input.name);
    changes.clear();
    input.input();
    EXPECT_EQ(memo->textValue(), input.shown);
    EXPECT_EQ(beeps(), input.beeps);
    // A refused input changes nothing; a taken one ends in what is shown.
    EXPECT_EQ(changes.empty(), input.beeps != 0);
    if (!changes.empty()) EXPECT_EQ(changes.back(), input.shown);
  }
  memo->setTextValue("vom Programm gesetzt");
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_X);
  EXPECT_EQ(memo->textValue(), "vom Programm gesetzt");
  EXPECT_EQ(beeps(), 1u);
  QTest::keyClick(memo, Qt::Key_Backspace);
  EXPECT_EQ(memo->textValue(), "vom Programm gesetz");
  EXPECT_EQ(beeps(), 0u);
}

// A click whose press and release come back to back (a tap on a touchpad,
// a click while the program is busy) acts only after the field it took the
// focus from has run its LostFocus and the window has committed what was
// typed, as a slow click does; a field that refuses its entry takes the
// focus back, and the click does nothing.
TEST_F(EventsTest, EveryClickThatActsRunsAfterTheLostFocusOfTheFieldItTookTheFocusFrom) {
  struct Kind {
    const char* name;
    std::function<Control*(QWidget*)> make;
    // What the click changed besides its handler ("" for nothing).
    std::function<std::string(Control*)> state;
  };
  const Kind kinds[] = {
      {"button", [](QWidget* w) { return new CommandButton(w); }, [](Control*) { return std::string(); }},
      {"check box", [](QWidget* w) { return new CheckBox(w); },
       [](Control* c) { return std::to_string(static_cast<CheckBox*>(c)->value()); }},
      {"option button", [](QWidget* w) { return new OptionButton(w); },
       [](Control* c) { return std::to_string(static_cast<OptionButton*>(c)->value()); }},
      {"list", [](QWidget* w) {
         auto* list = new ListBox(w);
         list->addItem("A");
         list->resize(80, 40);
         return list;
       },
       [](Control* c) { return std::to_string(static_cast<ListBox*>(c)->listIndex()); }},
      {"picture", [](QWidget* w) {
         auto* picture = new PictureBox(w);
         picture->resize(40, 40);
         return picture;
       },
       [](Control*) { return std::string(); }},
  };
  for (const Kind& kind : kinds) {
    for (bool refused : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (refused ? ", entry refused" : ""));
      PlainForm window;
      std::vector<std::string> log;
      window.commits = &log;
      auto* field = new TextBox(window.window());
      Control* actor = kind.make(window.window());
      actor->widget()->move(0, 40);
      actor->widget()->setFocusPolicy(Qt::StrongFocus);
      field->events().lostFocus = [&] {
        log.push_back("lost");
        if (refused) field->setFocus();
      };
      actor->events().click = [&] { log.push_back("click"); };
      ASSERT_TRUE(testing::showAndActivate(window));
      field->setFocus();
      testing::settle();
      const std::string before = kind.state(actor);
      // The mouse comes up before the window system lets the focus handlers run.
      QWidget* target = actor->widget();
      if (auto* list = dynamic_cast<ListBox*>(actor)) target = list->viewport();
      QPoint at(10, 10);
      QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
      testing::settle();
      if (refused) {
        EXPECT_EQ(log, std::vector<std::string>{"lost"});
        EXPECT_EQ(kind.state(actor), before);
        EXPECT_TRUE(field->hasFocus());
      } else {
        EXPECT_EQ(log, (std::vector<std::string>{"lost", "commit", "click"}));
      }
      window.unload();
      testing::settle();
    }
  }
}

// A click on a control whose click cancels (the window says so) leaves the
// focus in the field being typed in: the field is not told that it was
// left, nothing is committed, and the click acts. A press that comes up
// beside the control clicks nothing and leaves the field as it was.
TEST_F(EventsTest, AClickThatCancelsLeavesTheFieldItsFocusAndItsEntry) {
  enum class Press { Slow, AtOnce, ReleasedBeside };
  const std::pair<const char*, Press> presses[] = {
      {"slow click", Press::Slow}, {"click at once", Press::AtOnce}, {"released beside", Press::ReleasedBeside}};
  for (const auto& [name, press] : presses) {
    SCOPED_TRACE(name);
    PlainForm window;
    std::vector<std::string> log;
    window.commits = &log;
    auto* field = new TextBox(window.window());
    auto* cancel = new CommandButton(window.window());
    cancel->move(0, 40);
    window.cancelling = cancel;
    field->events().lostFocus = [&] { log.push_back("lost"); };
    cancel->events().gotFocus = [&] { log.push_back("got cancel"); };
    cancel->events().click = [&] { log.push_back("click"); };
    ASSERT_TRUE(testing::showAndActivate(window));
    field->setFocus();
    testing::settle();
    const QPoint at(10, 10);
    QTest::mousePress(cancel, Qt::LeftButton, Qt::NoModifier, at);
    if (press != Press::AtOnce) testing::settle();
    QTest::mouseRelease(cancel, Qt::LeftButton, Qt::NoModifier, press == Press::ReleasedBeside ? QPoint(-20, -20) : at);
    testing::settle();
    EXPECT_EQ(log, press == Press::ReleasedBeside ? std::vector<std::string>{} : std::vector<std::string>{"click"});
    EXPECT_TRUE(field->hasFocus());
    window.unload();
    testing::settle();
  }
}

// While the user chooses from the menu bar by keys, the field keeps the
// focus as far as its window is concerned: a command chosen runs without
// the field's LostFocus, the focus comes back to it. When the focus goes
// from the menu bar to another control, the field is left then.
TEST_F(EventsTest, TheMenuBarTakingTheFocusLeavesNoField) {
  auto* bar = new QMenuBar(form.window());
  QMenu* menu = bar->addMenu("&Datei");
  std::vector<std::string> log;
  QObject::connect(menu->addAction("&Abbrechen"), &QAction::triggered, [&] { log.push_back("command"); });
  auto* field = new TextBox(form.window());
  auto* other = new TextBox(form.window());
  field->move(0, 40);
  other->move(0, 80);
  field->events().lostFocus = [&] { log.push_back("lost field"); };
  other->events().gotFocus = [&] { log.push_back("got other"); };
  ASSERT_TRUE(testing::showAndActivate(form));
  field->setFocus();
  testing::settle();
  QTest::keyClick(field, Qt::Key_D, Qt::AltModifier);
  testing::settle();
  ASSERT_TRUE(menu->isVisible()) << "Alt+D opened no menu";
  QTest::keyClick(menu, Qt::Key_A);
  testing::settle();
  EXPECT_EQ(log, std::vector<std::string>{"command"});
  EXPECT_TRUE(field->hasFocus());

  QTest::keyClick(field, Qt::Key_D, Qt::AltModifier);
  testing::settle();
  ASSERT_TRUE(menu->isVisible());
  QTest::keyClick(menu, Qt::Key_Escape);
  testing::settle();
  QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  testing::settle();
  EXPECT_EQ(log, (std::vector<std::string>{"command", "lost field", "got other"}));
}

TEST_F(EventsTest, NoHandlerRunsOnAWindowThatWasUnloadedMeanwhile) {
  auto* first = new TextBox(form.window());
  auto* button = new CommandButton(form.window());
  int lost = 0, changes = 0, clicks = 0;
  first->events().lostFocus = [&] { ++lost; };
  first->events().change = [&] { ++changes; };
  button->events().click = [&] {
    ++clicks;
    form.unload();
    first->setTextValue("after unload");  // the window waits for deletion
  };
  ASSERT_TRUE(testing::showAndActivate(form));
  first->setFocus();
  testing::settle();
  button->setFocus();  // LostFocus of `first` is now pending
  button->press();
  testing::settle();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lost, 1);  // before the click, while the window was loaded
  EXPECT_EQ(changes, 0);
}

// What the user adds to a text box beyond its length, or what its KeyPress
// handler refuses, is refused whole with a beep, typed or pasted: never cut
// to what fits. The box's BeyondLength handler may take such an entry
// (show it whole) instead.
TEST_F(EventsTest, ATextBoxTakesWhatIsTypedOrPastedWholeOrRefusesItWithABeep) {
  kav::ui::RecordingUi ui;
  kav::ui::ScopedHostUi scoped(ui);
  auto* edit = new TextBox(form.window());
  edit->setMaxLength(4);
  edit->events().keyPress = numberKeys;
  std::vector<std::string> beyond;
  edit->events().beyondLength = [&](const std::string& whole, int) {
    beyond.push_back(whole);
    if (whole != "99999") return false;
    edit->setTextValue(whole);
    return true;
  };
  ASSERT_TRUE(testing::showAndActivate(form));
  edit->setFocus();
  auto paste = [&](const QString& text, bool byMenuKeys) { pasteOver(edit, edit, text, byMenuKeys); };
  const struct {
    const char* name;
    std::function<void()> input;
    const char* shown;
    size_t beeps;
    std::vector<std::string> beyond;
  } cases[] = {
      {"typed within the length", [&] { QTest::keyClicks(edit, "12,5"); }, "12.5", 0, {}},
      {"a key past the length", [&] { QTest::keyClicks(edit, "5"); }, "12.5", 1, {"12.55"}},
      {"a letter", [&] { QTest::keyClicks(edit, "x"); }, "12.5", 1, {}},
      {"pasted past the length", [&] { paste("12345", true); }, "12.5", 1, {"12345"}},
      {"pasted past the length, by the menu", [&] { paste("12345", false); }, "12.5", 1, {"12345"}},
      {"pasted with a letter", [&] { paste("2x5", true); }, "12.5", 1, {}},
      {"pasted with a comma", [&] { paste("2,5", true); }, "2.5", 0, {}},
      {"pasted past the length, taken by the handler", [&] { paste("99999", true); }, "99999", 0, {"99999"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    beyond.clear();
    c.input();
    EXPECT_EQ(edit->textValue(), c.shown);
    EXPECT_EQ(beepsHeard(ui), c.beeps);
    EXPECT_EQ(beyond, c.beyond);
  }
}

// The edit part of a combo box takes what is pasted or dropped as typed
// keys: each character passes the box's KeyPress handler, which may replace
// it; one it cancels refuses all of it with a beep, and the box tells no
// change.
TEST_F(EventsTest, AComboBoxTakesWhatIsPastedAsTypedKeysOrRefusesItWithABeep) {
  kav::ui::RecordingUi ui;
  kav::ui::ScopedHostUi scoped(ui);
  auto* combo = new ComboBox(form.window(), ComboStyle::DropDownCombo);
  for (const char* item : {"1120", "980"}) combo->addItem(item);
  combo->setListIndex(0);
  combo->events().keyPress = numberKeys;
  std::vector<std::string> changes;
  combo->events().change = [&] { changes.push_back(combo->textValue()); };
  ASSERT_TRUE(testing::showAndActivate(form));
  combo->setFocus();
  auto paste = [&](const QString& text, bool byMenuKeys) { pasteOver(combo->lineEdit(), combo, text, byMenuKeys); };
  const struct {
    const char* name;
    std::function<void()> input;
    const char* shown;
    size_t beeps;
  } cases[] = {
      {"pasted with letters", [&] { paste("1000abc", true); }, "1120", 1},
      {"pasted with letters, by the menu", [&] { paste("1000abc", false); }, "1120", 1},
      {"pasted digits", [&] { paste("1000", true); }, "1000", 0},
      {"pasted with a comma", [&] { paste("2,5", false); }, "2.5", 0},
      {"typed with a letter", [&] {
         combo->lineEdit()->selectAll();
         QTest::keyClicks(combo, "9x8");
       }, "98", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    changes.clear();
    c.input();
    EXPECT_EQ(combo->textValue(), c.shown);
    EXPECT_EQ(beepsHeard(ui), c.beeps);
    if (std::string(c.name).rfind("pasted", 0) == 0) {
      // A paste is one change, or none.
      EXPECT_EQ(changes, c.beeps ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    }
  }
}

// A pick in a list or combo box (a wheel step, a key, a click) acts once
// the window has stored what was typed; when the window refuses that, the
// box shows again what it showed, and nothing hears of the pick.
TEST_F(EventsTest, APickTheWindowRefusesShowsWhatTheBoxShowedBefore) {
  auto* list = new ComboBox(form.window(), ComboStyle::DropDownList);
  auto* combo = new ComboBox(form.window(), ComboStyle::DropDownCombo);
  combo->move(0, 40);
  for (ComboBox* box : {list, combo}) {
    for (const char* item : {"W01", "W02", "W03"}) box->addItem(item);
    box->setListIndex(0);
  }
  std::vector<std::string> clicks;
  list->events().click = [&] { clicks.push_back("list " + list->textValue()); };
  combo->events().click = [&] { clicks.push_back("combo " + combo->textValue()); };
  ASSERT_TRUE(testing::showAndActivate(form));
  auto wheel = [](QWidget* box) {
    QWheelEvent step(QPointF(box->rect().center()), QPointF(box->mapToGlobal(box->rect().center())), QPoint(),
                     QPoint(0, -QWheelEvent::DefaultDeltasPerStep), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(box, &step);
  };
  for (ComboBox* box : {list, combo}) {
    SCOPED_TRACE(box == list ? "drop-down list" : "combo box");
    form.refusesInput = true;
    clicks.clear();
    wheel(box);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->textValue(), "W01");
    EXPECT_EQ(box->listIndex(), 0);
    EXPECT_EQ(clicks, std::vector<std::string>{});
    form.refusesInput = false;
    wheel(box);
    EXPECT_EQ(box->textValue(), "W02");
    EXPECT_EQ(clicks, std::vector<std::string>{std::string(box == list ? "list" : "combo") + " W02"});
  }
}

}  // namespace
}  // namespace kav::forms
