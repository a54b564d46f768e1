/*
 * Exercises a Bar that is built from named tools and bands, and the Qt widgets it builds from them
 * on recalcLayout. A MenuBar band becomes the menu bar. A PopUp band becomes a menu. A ToolBar
 * band becomes a tool bar unless a tool on some band opens it. The fixture fills the bar in SetUp
 * and ends with recalcLayout, so every test starts from widgets already built. The tests then
 * check that tool state shows in those widgets, that clicks deliver the tool's command key through
 * the onCommand handler, and that unknown names leave the layout unchanged.
 */
#include "platform/controls/bar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "tests/controls/test_bitmaps.h"

namespace kav::controls {
namespace {

// Separators are written as "|" so that an expected list shows where a separator falls among the
// captions.
QStringList texts(const QList<QAction*>& actions) {
  QStringList out;
  for (QAction* a : actions) out << (a->isSeparator() ? QString("|") : a->text());
  return out;
}

// A bar as the windows build it from their menu table: two menu titles, a
// hidden context-menu declaration, inner tools, a cascading sub-menu and a
// tool band.
class BarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Menu titles and the context-menu declaration.
    addTitle(10, "Datei", "mnuDatei");
    addTitle(20, "Hilfe", "mnuHilfe");
    // Inner tools.
    addCommand(11, " Neu", "mnuNeu", "Neu");
    // This separator tool is named "", so the lookups bar.tool("") below find it.
    bar.addTool(12, "")->setKind(ToolKind::Separator);
    addCommand(13, " Export", "mnuExport", "");
    addCommand(14, " RTF", "mnuRtf", "ExportRTF");
    addCommand(15, " PDF", "mnuPdf", "ExportPDF");
    addCommand(21, " Info", "mnuInfo", "Info");
    addCommand(31, " Zeile löschen", "mnuDelRow", "DELRO");
    addCommand(41, " Drucken", "tbPrint", "Drucken");

    // Sub-menu band "mnuExport" opened by the tool of that name.
    BarBand* exportBand = bar.addBand("mnuExport", BandKind::PopUp);
    // Giving this tool its own band as sub-band is what nests the RTF/PDF menu inside the Datei
    // menu.
    bar.tool("mnuExport")->setSubBand("mnuExport");
    exportBand->appendTool(bar.tool("mnuRtf"));
    exportBand->appendTool(bar.tool("mnuPdf"));
    // Drop-down bands.
    BarBand* datei = bar.addBand("mnuDatei", BandKind::PopUp);
    datei->appendTool(bar.tool("mnuNeu"));
    datei->appendTool(bar.tool(""));
    datei->appendTool(bar.tool("mnuExport"));
    bar.addBand("mnuHilfe", BandKind::PopUp)->appendTool(bar.tool("mnuInfo"));
    // No tool names ctxGrid as its sub-band, so this band appears only when popUpBand shows it.
    bar.addBand("ctxGrid", BandKind::PopUp)->appendTool(bar.tool("mnuDelRow"));
    // Menu bar.
    BarBand* main = bar.addBand("mnuMain", BandKind::MenuBar);
    // Each title opens the band of its own name; the order of appendTool is the order of the menu
    // bar, Datei then Hilfe.
    for (const char* title : {"mnuDatei", "mnuHilfe"}) {
      bar.tool(title)->setSubBand(title);
      main->appendTool(bar.tool(title));
    }
    // A tool band; "mnuNeu" stands in it as well as in the "Datei" menu.
    BarBand* tools = bar.addBand("Standard", BandKind::ToolBar);
    tools->appendTool(bar.tool("mnuNeu"));
    tools->appendTool(bar.tool("tbPrint"));

    // The handler records each delivered command key, and the tests compare the whole list in
    // order.
    bar.setOnCommand([this](BarTool& t) { commands.push_back(t.commandKey()); });
    // The Qt menus and tool bars exist only after this call, so it must follow all band setup.
    bar.recalcLayout();
  }

  void addTitle(int id, const char* caption, const char* name) {
    BarTool* t = bar.addTool(id, name);
    t->setCaption(caption);
    t->setSubBand(name);
  }
  void addCommand(int id, const char* caption, const char* name, const char* key) {
    BarTool* t = bar.addTool(id, name);
    t->setCaption(caption);
    t->setCommandKey(key);
  }

  Bar bar;
  std::vector<std::string> commands;
};

TEST_F(BarTest, BandsBecomeMenuBarMenusAndToolBars) {
  EXPECT_EQ(texts(bar.menuBar()->actions()), QStringList({"Datei", "Hilfe"}));
  EXPECT_TRUE(bar.menuBar()->isVisibleTo(&bar));

  QMenu* datei = bar.menuBar()->actions()[0]->menu();
  ASSERT_NE(datei, nullptr);
  EXPECT_EQ(datei, bar.menuOf("mnuDatei"));
  EXPECT_EQ(texts(datei->actions()), QStringList({" Neu", "|", " Export"}));
  QMenu* sub = datei->actions()[2]->menu();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(texts(sub->actions()), QStringList({" RTF", " PDF"}));

  // Only the tool band that no tool opens is a tool bar.
  ASSERT_EQ(bar.toolBars().size(), 1u);
  // mnuNeu stands in both the Datei band and this band, so one tool shows in two widgets.
  EXPECT_EQ(texts(bar.toolBars()[0]->actions()), QStringList({" Neu", " Drucken"}));
  EXPECT_GT(bar.barHeight(), 0);
}

TEST_F(BarTest, ALayoutOfAShownBarKeepsItsToolBar) {
  bar.show();
  const int height = bar.barHeight();
  // After the shown bar is laid out again at a new width, it must still have the same single
  // visible tool bar and the same height.
  bar.setBarWidth(600);
  bar.recalcLayout();
  ASSERT_EQ(bar.toolBars().size(), 1u);
  EXPECT_TRUE(bar.toolBars()[0]->isVisible());
  EXPECT_EQ(bar.barHeight(), height);
  EXPECT_GT(bar.toolBars()[0]->height(), 0);
}

TEST_F(BarTest, EnabledVisibleAndCheckedFollowTheTool) {
  BarTool* neu = bar.tool("mnuNeu");
  neu->setEnabled(false);
  // One tool, two places: the menu entry and the tool button follow together.
  EXPECT_FALSE(bar.menuOf("mnuDatei")->actions()[0]->isEnabled());
  // The button is found through the tool's own action, the same action that the menu entry above
  // reads.
  auto* button = qobject_cast<QToolButton*>(bar.toolBars()[0]->widgetForAction(neu->action()));
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());
  neu->setEnabled(true);
  EXPECT_TRUE(button->isEnabled());

  bar.toolAt(5)->setVisible(false);  // creation order: titles 0-1, then inner tools
  // Tools count in creation order: 10, 20, 11, 12, 13, 14, so index 5 is tool 14.
  EXPECT_EQ(bar.toolAt(5)->name(), "mnuRtf");
  EXPECT_FALSE(bar.menuOf("mnuExport")->actions()[0]->isVisible());

  BarTool* info = bar.tool("mnuInfo");
  info->setChecked(true);
  info->action()->trigger();  // a click does not toggle the state the program set
  EXPECT_TRUE(info->action()->isChecked());
  EXPECT_TRUE(info->checked());
}

TEST_F(BarTest, ClickDeliversCommandKey) {
  bar.resize(400, bar.height());
  bar.show();
  auto* button = qobject_cast<QToolButton*>(bar.toolBars()[0]->widgetForAction(bar.tool("tbPrint")->action()));
  ASSERT_NE(button, nullptr);
  // A real mouse click on the button, unlike the trigger calls that follow.
  QTest::mouseClick(button, Qt::LeftButton);
  bar.menuOf("mnuExport")->actions()[1]->trigger();
  bar.tool("")->action()->trigger();  // separators deliver nothing
  // Drucken comes from the click and ExportPDF from the second action of the export menu; the
  // separator adds nothing.
  EXPECT_EQ(commands, (std::vector<std::string>{"Drucken", "ExportPDF"}));

  bar.tool("mnuNeu")->setEnabled(false);
  QTest::mouseClick(qobject_cast<QToolButton*>(bar.toolBars()[0]->widgetForAction(bar.tool("mnuNeu")->action())),
                    Qt::LeftButton);
  // The click on the disabled button delivers nothing, so the count stays at 2.
  EXPECT_EQ(commands.size(), 2u);
}

TEST_F(BarTest, UnknownNamesAreDetectedAndChangeNothing) {
  EXPECT_EQ(bar.tool("nope"), nullptr);
  EXPECT_EQ(bar.band("nope"), nullptr);
  EXPECT_EQ(bar.toolAt(-1), nullptr);
  EXPECT_EQ(bar.toolAt(bar.toolCount()), nullptr);
  BarBand* datei = bar.band("mnuDatei");
  EXPECT_FALSE(datei->appendTool(bar.tool("nope")));
  // Index 99 lies past the three tools of Datei (Neu, separator, Export), so the insert fails and
  // the count stays at 3.
  EXPECT_FALSE(datei->insertTool(99, bar.tool("mnuNeu")));
  EXPECT_EQ(datei->toolCount(), 3);
  EXPECT_FALSE(bar.popUpBand("nope"));

  // A sub-band that names no band opens nothing.
  bar.tool("mnuInfo")->setSubBand("nope");
  // The changed sub-band takes effect only when the layout is built again.
  bar.recalcLayout();
  EXPECT_EQ(bar.tool("mnuInfo")->action()->menu(), nullptr);
}

TEST_F(BarTest, PopUpShowsContextBandAndItsToolsRun) {
  ASSERT_TRUE(bar.popUpBand("ctxGrid", QPoint(50, 50)));
  QMenu* menu = bar.menuOf("ctxGrid");
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(texts(menu->actions()), QStringList({" Zeile löschen"}));
  menu->actions()[0]->trigger();
  // The menu is closed so that it does not stay open after the test.
  menu->close();
  EXPECT_EQ(commands, (std::vector<std::string>{"DELRO"}));
}

// The list windows' bar: tool bands only, and a pop-up button that opens a
// band of its own name, which then drops down instead of standing alone.
TEST(BarToolBandTest, ToolBandOpenedByAToolDropsDown) {
  Bar bar;
  BarTool* print = bar.addTool(1, "tbDrucken");
  print->setCaption(" Drucken");
  print->setCommandKey("Drucken");
  BarTool* exportTool = bar.addTool(2, "tbExport");
  exportTool->setCaption(" Export");
  // This style is what gives the Export button text beside its icon, as checked below.
  exportTool->setStyle(ToolStyle::PictureAndCaption);
  BarTool* rtf = bar.addTool(3, "tbRtf");
  rtf->setCaption(" RTF");
  // Although it is a ToolBar band, tbExport is opened by exportTool, so it becomes that tool's
  // drop-down menu; only Liste remains a tool bar.
  bar.addBand("tbExport", BandKind::ToolBar)->appendTool(rtf);
  exportTool->setSubBand("tbExport");
  BarBand* main = bar.addBand("Liste", BandKind::ToolBar);
  main->appendTool(print);
  main->appendTool(exportTool);
  bar.recalcLayout();

  // There is no MenuBar band, so the menu bar stays hidden.
  EXPECT_FALSE(bar.menuBar()->isVisibleTo(&bar));
  ASSERT_EQ(bar.toolBars().size(), 1u);
  EXPECT_EQ(texts(bar.toolBars()[0]->actions()), QStringList({" Drucken", " Export"}));
  auto* button = qobject_cast<QToolButton*>(bar.toolBars()[0]->widgetForAction(exportTool->action()));
  ASSERT_NE(button, nullptr);
  // InstantPopup means that a click on the button opens the band's menu at once.
  EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
  EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  ASSERT_NE(exportTool->action()->menu(), nullptr);
  EXPECT_EQ(texts(exportTool->action()->menu()->actions()), QStringList({" RTF"}));
}

// The wall-list window's bar: a top-level tool names the band of its own
// name as its sub-band but stands on no band, so that band is a tool bar.
TEST(BarToolBandTest, BandOfAToolOnNoBandStandsAlone) {
  Bar bar;
  BarTool* list = bar.addTool(400, "tbListe");
  list->setCaption("Liste");
  list->setSubBand("tbListe");
  BarTool* print = bar.addTool(401, "tlDrucken");
  print->setCaption(" Drucken");
  // tbListe is named as the sub-band of tbListe the tool, but that tool stands on no band, so the
  // band is still laid out as a tool bar.
  bar.addBand("tbListe", BandKind::ToolBar)->appendTool(print);
  bar.recalcLayout();

  ASSERT_EQ(bar.toolBars().size(), 1u);
  EXPECT_EQ(texts(bar.toolBars()[0]->actions()), QStringList({" Drucken"}));
  EXPECT_GT(bar.barHeight(), 0);
}

TEST(BarToolTest, NamesNeedNotBeUniqueAndLookupFindsTheFirst) {
  Bar bar;
  BarTool* first = bar.addTool(1, "");
  bar.addTool(2, "");
  // Two tools share the name ""; the lookup returns the one created first, while toolAt still
  // reaches the second.
  EXPECT_EQ(bar.tool(""), first);
  EXPECT_EQ(bar.toolCount(), 2);
  EXPECT_EQ(bar.toolAt(1)->id(), 2);
}

TEST(BarToolTest, ShortcutsParseFromText) {
  struct Case {
    const char* text;
    bool valid;
    const char* portable;
  } cases[] = {
      {"Ctrl+S", true, "Ctrl+S"},       {"Strg+N", true, "Ctrl+N"},
      {"Strg+Umschalt+P", true, "Ctrl+Shift+P"}, {"F5", true, "F5"},
      {"Entf", true, "Del"},            {"Alt+F4", true, "Alt+F4"},
      {"", false, ""},                  {"Strg+Quatsch", false, ""},
  };
  Bar bar;
  BarTool* t = bar.addTool(1, "x");
  // All cases run in order on one tool, so the "" row after "Alt+F4" shows that a failed set
  // leaves no shortcut text behind.
  for (const auto& c : cases) {
    EXPECT_EQ(t->setShortcut(c.text), c.valid) << c.text;
    EXPECT_EQ(t->shortcutText(), c.portable) << c.text;
  }
}

TEST(BarToolTest, PictureHasLightGreyTransparent) {
  QTemporaryDir dir;
  QString path = testing::writeBitmap(dir.filePath("tool.bmp"), 16, 16, QColor(192, 192, 192), Qt::red);
  Bar bar;
  BarTool* t = bar.addTool(1, "x");
  // A file that does not exist makes setPicture return false and leaves the tool without a
  // picture.
  EXPECT_FALSE(t->setPicture((dir.path() + "/missing.bmp").toStdString()));
  EXPECT_FALSE(t->hasPicture());
  ASSERT_TRUE(t->setPicture(path.toStdString()));
  QImage shown = t->action()->icon().pixmap(16, 16).toImage();
  // The light grey corner pixel shows as transparent, while the red centre keeps its colour.
  EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
  EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red));
}

}  // namespace
}  // namespace kav::controls
