// What the nested windows build from their dialogs' rows: drop-down lists
// with their item text, the price-database list, a button's address, a
// dialog without rows, a lookup label, the window's size before a
// ModalFramework row lays it out, and a grid's last field and colour. The
// user opens the windows with the first level's buttons and looks at them;
// what the build stored is read from the container.
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "platform/controls/flex_grid.h"
#include "platform/controls/panel.h"
#include "platform/forms/buttons.h"
#include "platform/forms/handles.h"
#include "platform/forms/label.h"
#include "platform/forms/lists.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "tests/modaldialogs/modal_fixture.h"

namespace kav::program::testing {
namespace {

const char* kTables = R"SQL(
CREATE TABLE DLLTAB9 (ID INTEGER, Name VARCHAR(50) COLLATE NOCASE);
INSERT INTO DLLTAB9 VALUES (2, 'Zwei'), (1, ''), (3, 'Drei');
CREATE TABLE Grid (ID INTEGER, DialogID INTEGER, Caption VARCHAR(50) COLLATE NOCASE, Width INTEGER, Height INTEGER,
  RefCol VARCHAR(50) COLLATE NOCASE, GridFixedCols INTEGER);
INSERT INTO Grid VALUES (1, 16, 'A', 100, 0, '', 0), (2, 16, 'B', 100, 0, '', 0), (3, 16, 'C', 100, 0, '', 0);
INSERT INTO ModalFramework VALUES (3, 16, 0, -1, 0, 0, 300, 400, 0, 0, 0, 4, 4, 250, 380);
)SQL";

const char* kAddress = "https://www.example.test/zubehoer";

// The rows of a nested dialog; its elements are numbered from `first`.
std::string nestedRows(int32_t dialog, int32_t first) {
  auto row = [&](int32_t k, const std::string& rest) {
    return "(" + std::to_string(first + k) + ", " + std::to_string(dialog) + ", " + rest + ")";
  };
  return row(0, "'ComboList', 10, 10, 120, 20, 'a|b|c', 1, '', '', 0, 'Verschachtelt'") + "," +
         row(1, "'ComboList', 10, 40, 120, 20, '', 0, 'DLLTAB9', 'Name', 0, ''") + "," +
         row(2, "'ComboList', 10, 70, 120, 20, 'alt', 0, 'Preise', '', 0, ''") + "," +
         row(3, "'Button', 10, 100, 80, 25, 'Internet', 0, 'Internet', '" + std::string(kAddress) + "', 0, ''") +
         "," + row(4, "'Label', 10, 130, 100, 20, 'eigen', 0, 'DLLTAB9', 'Name', 0, ''");
}

class BuildersTest : public ModalTest {
 protected:
  void SetUp() override {
    sql(kTables);
    const std::string columns =
        "ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption, Value, Action, SpaltenName, BackColor, "
        "WindowCaption";
    rows(columns, nestedRows(14, 140) + "," + nestedRows(24, 240));
    rows(columns, "(160, 16, 'Grid', 4, 4, 300, 100, 'x1;x2;x3;x4;', 0, 'Liste', '', 255, 'Gitter')");
    openableDialogs();
    app().GridTableName = "Grid";
    app().PriceDatabaseName = "Q2";
    app().PriceDatabaseFolder = folder;
    app().MainDialogID = 1;
    app().bWndChildVisible = -1;
  }

  // A click on the first button of `w` (dialog 12's "OK") after its
  // action has become "GOSUB `dialog`"; `act` runs in the window that opens
  // one level deeper, which is closed afterwards as a closing verb would.
  void gosub(ModalDialog& w, int32_t dialog, const std::function<void(ModalDialog&)>& act) {
    bool ran = false;
    w.showNextLevel = [&](ModalDialog& over) {
      ModalDialog next(over.depth() + 1);
      openOver(next, over, [&] {
        ran = true;
        act(next);
        if (next.isLoaded()) {
          app().CurrentDialogID = next.returnDialogID();
          next.unload();
        }
      });
    };
    forms::CommandButton* button = w.dialogPanel()->pools.Button[0];
    SetContainerValue(0, 12, std::stoi(button->tag()), "Action", "GOSUB " + std::to_string(dialog), false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(ran) << "dialog " << dialog << " did not open";
  }

  // Opens `dialog` at `depth` (2 or 3) over dialog 12 and runs `act` in it.
  void openAt(int depth, int32_t dialog, const std::function<void(ModalDialog&)>& act) {
    whileOpen([&](ModalDialog& first) {
      if (depth == 2) return gosub(first, dialog, act);
      gosub(first, 12, [&](ModalDialog& second) { gosub(second, dialog, act); });
    });
  }

  static std::vector<std::string> items(forms::ComboBox* c) {
    std::vector<std::string> out;
    for (int i = 0; c && i < c->listCount(); ++i) out.push_back(c->list(i));
    return out;
  }

  std::vector<std::string> all(int32_t dialog, int32_t element, const std::string& name) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < itemCount(dialog, element, name); ++i) out.push_back(item(dialog, element, name, i));
    return out;
  }
};

TEST_F(BuildersTest, TheNestedLevelsBuildTheirRowsAsTheirWindowsShowThem) {
  struct Level {
    int depth;
    int32_t dialog, first;
    int width, height;  // twips, before any ModalFramework row
  } levels[] = {{2, 14, 140, 10725, 6585}, {3, 24, 240, 11475, 6975}};
  for (const Level& l : levels) {
    SCOPED_TRACE(l.depth);
    std::vector<std::string> plain, lookup;
    int plainChosen = -1, width = 0, height = 0;
    std::string label = "?", caption;
    ui.clear();
    openAt(l.depth, l.dialog, [&](ModalDialog& w) {
      PanelPools& p = w.dialogPanel()->pools;
      plain = items(p.ComboList[0]);
      plainChosen = p.ComboList[0]->listIndex();
      lookup = items(p.ComboList[1]);
      label = p.Label[0]->text().toStdString();
      caption = w.caption();
      // The window's inner size: the window system's border comes on top.
      width = static_cast<int>(w.window()->width() * app().TwipsPerPixelX);
      height = static_cast<int>(w.window()->height() * app().TwipsPerPixelY);
      QTest::mouseClick(p.Button[0], Qt::LeftButton);
    });
    EXPECT_EQ(plain, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(plainChosen, 1);
    EXPECT_EQ(lookup, (std::vector<std::string>{"Zwei", "Drei"}));
    // The lookup label shows the row with the lowest ID, though it is empty.
    EXPECT_EQ(label, "");
    EXPECT_EQ(caption, "Verschachtelt");
    EXPECT_EQ(width, l.width);
    EXPECT_EQ(height, l.height);
    // A drop-down list keeps its item text whole; its other keys are single.
    EXPECT_EQ(all(l.dialog, l.first, "Caption"), std::vector<std::string>{"a|b|c"});
    EXPECT_EQ(all(l.dialog, l.first, "ComboCaption"), std::vector<std::string>{"a|b|c"});
    EXPECT_EQ(all(l.dialog, l.first + 1, "Caption"), std::vector<std::string>{""});
    EXPECT_EQ(all(l.dialog, l.first + 1, "Active"), std::vector<std::string>{"-1"});
    // The "Preise" list starts at the current price database.
    EXPECT_EQ(all(l.dialog, l.first + 2, "Caption"), std::vector<std::string>{"Q2"});
    EXPECT_EQ(all(l.dialog, l.first + 2, "ComboCaption"), std::vector<std::string>{"Q2"});
    // The button keeps its address, and its click hands it to the host.
    EXPECT_EQ(item(l.dialog, l.first + 3, "SpaltenName"), kAddress);
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].kind, ui::UiEvent::Kind::Shell);
    EXPECT_EQ(ui.events()[0].shell.target, kAddress);
  }
}

// A third-level dialog without a row of table ModalFramework keeps its
// caption at its row's element: opened again (and built from the
// container), it shows that caption as the first time.
TEST_F(BuildersTest, TheThirdLevelShowsItsRowsCaptionAtEveryOpening) {
  std::vector<std::string> captions;
  for (int opening = 0; opening < 2; ++opening) {
    openAt(3, 24, [&](ModalDialog& w) { captions.push_back(w.caption()); });
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Verschachtelt", "Verschachtelt"}));
}

// A dialog without rows (no step opens it in a window of its own; the
// second level's tree shows it in place) stores its one empty element.
TEST_F(BuildersTest, ADialogWithoutRowsStoresItsOneEmptyElement) {
  openAt(2, 13, [](ModalDialog& w) {
    app().CurrentDialogID = 15;
    w.ReloadDialog();
  });
  EXPECT_EQ(item(15, 0, "ItemAnzahl"), "2");
  EXPECT_EQ(item(15, 0, "1"), "0");
}

// A grid built from the container's values of its dialog: the record's
// field beyond the defined columns shows in the column after them, though
// the defined columns fill the grid, and the grid takes its colour.
TEST_F(BuildersTest, AGridFromTheContainerShowsTheLastFieldInItsColour) {
  std::string last;
  int lastWidth = 0;
  QColor colour;
  openAt(2, 16, [&](ModalDialog& w) {
    controls::FlexGrid& g = *w.Grid();
    last = g.textMatrix(1, 3);
    lastWidth = g.view()->columnWidth(3);
    colour = g.view()->palette().color(QPalette::Base);
  });
  EXPECT_EQ(last, "x4");
  EXPECT_GT(lastWidth, 0);
  EXPECT_EQ(colour, QColor(255, 0, 0));
}

// The main window's panel builds a dialog from its rows while the first-level
// window is open: a row's window caption becomes that window's caption.
TEST_F(BuildersTest, AWindowCaptionOfTheMainPanelsRowsCaptionsTheModalWindow) {
  rows("DialogID, ControlType, \"Left\", Top, Width, Height, Caption, WindowCaption",
       "(18, 'Label', 10, 10, 100, 20, 'Text', 'Von der Hauptmaske')");
  std::string caption;
  whileOpen([&](ModalDialog& first) {
    app().bDialogIsModal = 0;
    app().CurrentDialogID = 18;
    frame->engine().SetDialogFromDatabase();
    caption = first.caption();
    app().CurrentDialogID = 12;
  });
  EXPECT_EQ(caption, "Von der Hauptmaske");
}

// A dialog's definition read into the container without a build names the
// main window's first picture box and its dialog panel as the windows of
// its pictures and grids.
TEST_F(BuildersTest, ADefinitionNamesTheMainWindowsPictureAndPanel) {
  rows("ID, DialogID, ControlType, \"Left\", Top, Width, Height, Caption",
       "(170, 17, 'Picture', 10, 10, 100, 100, ''), (171, 17, 'Grid', 10, 120, 200, 100, '')");
  app().CurrentDialogID = 17;
  LoadDialogDefinition();
  EXPECT_NE(frame->pictureHandle(0), 0);
  EXPECT_EQ(item(17, 170, "hWnd"), std::to_string(frame->pictureHandle(0)));
  EXPECT_EQ(item(17, 171, "hWnd"), std::to_string(forms::handleNumber(frame->wndChild())));
}

}  // namespace
}  // namespace kav::program::testing
