// The VELT list window's own frame: its three tools clicked on the bar, the
// caption that every activation sets, the printer orientation it keeps and
// the icon that only a document kind it knows gets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolBar>

#include <filesystem>

#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"
#include "platform/textdoc/document_view.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"
#include "program/lists/velt/frm_listen_velt.h"
#include "tests/walllists/tool_click.h"
#include "tests/walllists/velt_project.h"

namespace kav::walllists {
namespace {

using testing::VeltProject;
using Kind = ui::UiEvent::Kind;

// The fixture behind these tests: each one opens a window through open, then drives it through its
// tool bar or by activating it. SetUp writes a 16 by 16 dark green PNG as VELT.ico under the
// project root, where a window of a known kind gets its icon.
class VeltWindow : public VeltProject {
 protected:
  std::unique_ptr<frmListenVELT> window;

  void SetUp() override {
    VeltProject::SetUp();
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(Qt::darkGreen);
    ASSERT_TRUE(icon.save(QString::fromStdString((root / "VELT" / "VELT.ico").string()), "PNG"));
  }
  void TearDown() override {
    // The window is unloaded only if a test opened one, then destroyed, and only then is the
    // project torn down.
    if (window) window->unload();
    window.reset();
    VeltProject::TearDown();
  }
  void open(const std::string& kind) {
    prices("19", "0");
    project();
    set(-2, 0, "frmListenDatei", kind);
    window = std::make_unique<frmListenVELT>(nullptr);
    window->load();
  }
  bool activate(QWidget* w) {
    w->show();
    w->activateWindow();
    // Returns whether the window became active within QTest's default wait; the tool bar test
    // ignores the result.
    return QTest::qWaitForWindowActive(w);
  }
  void click(const std::string& tool) { testing::clickTool(*window->ActiveBar21(), tool); }
};

TEST_F(VeltWindow, ItsOwnThreeToolsAndNoneFromMenuBar) {
  open("Material");
  controls::Bar* bar = window->ActiveBar21();
  // Exactly three tools, in this order, each enabled; tlGaeb, a tool the wall lists show, is
  // absent here.
  ASSERT_EQ(bar->toolCount(), 3);
  const std::pair<std::string, std::string> tools[] = {
      {"tlDrucken", "Drucken"}, {"tlExport", "Export"}, {"tlKopieren", "Kopieren"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bar->toolAt(i)->name(), tools[i].first);
    EXPECT_EQ(bar->toolAt(i)->tag(), tools[i].second);
    EXPECT_TRUE(bar->toolAt(i)->enabled());
  }
  EXPECT_EQ(bar->tool("tlGaeb"), nullptr);
  // The list window's rows of MenuBar leave no keys behind.
  EXPECT_EQ(get(-2, 2, "mnuToolDialogID"), "");
  // Sizes are checked only after the window is shown and activated.
  activate(window->window());
  EXPECT_GT(bar->toolBars()[0]->height(), 0);
  EXPECT_GT(bar->toolBars()[0]->widgetForAction(bar->tool("tlExport")->action())->width(), 0);
}

TEST_F(VeltWindow, EveryActivationSetsTheCaption) {
  open("Material");
  EXPECT_EQ(window->caption(), "Ausgabe- Liste");
  ASSERT_TRUE(activate(window->window()));
  // Activation turns the load caption "Ausgabe- Liste" into "Druckvorschau". Overwriting it and
  // activating again shows that each activation sets it, not just the first.
  EXPECT_EQ(window->caption(), "Druckvorschau");
  window->setCaption("anders");
  QWidget other;
  ASSERT_TRUE(activate(&other));
  ASSERT_TRUE(activate(window->window()));
  EXPECT_EQ(window->caption(), "Druckvorschau");
  EXPECT_FALSE(window->window()->windowIcon().isNull());
}

TEST_F(VeltWindow, AnUnknownKindGetsNoIcon) {
  // The lowercase name is no kind the window knows: load reports UnknownKind and sets no icon, yet
  // activation still sets the caption.
  open("ausschreibung");
  EXPECT_EQ(window->outcome(), LoadOutcome::UnknownKind);
  EXPECT_TRUE(window->window()->windowIcon().isNull());
  ASSERT_TRUE(activate(window->window()));
  EXPECT_EQ(window->caption(), "Druckvorschau");
}

TEST_F(VeltWindow, ExportSavesTheDocumentAsRtf) {
  open("Material");
  ui.clear();
  const std::filesystem::path file = root / "liste.rtf";
  ui.queueFile(file.string());
  click("tlExport");
  ASSERT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::FileDialog});
  EXPECT_EQ(ui.events()[0].file.title, "Exportieren in RTF- Dateiformat");
  EXPECT_EQ(ui.events()[0].file.filter, "Textdateien (*.rtf)|*.rtf");
  textdoc::Editor back;
  ASSERT_TRUE(back.loadRtfFile(file.string()));
  EXPECT_NE(textdoc::dumpDocument(back.document()).find("Bauherr Maier"), std::string::npos);
}

TEST_F(VeltWindow, PrintingKeepsTheChosenOrientation) {
  open("Material");
  ui.clear();
  // The dialog offers portrait and is answered with landscape; printing then stores 2 in the app's
  // PrinterOrientation.
  ui.queuePdfPrinter((root / "druck.pdf").string(), /*landscape=*/true);
  click("tlDrucken");
  ASSERT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::PrinterDialog});
  EXPECT_FALSE(ui.events()[0].printer.landscape);
  EXPECT_TRUE(std::filesystem::exists(root / "druck.pdf"));
  EXPECT_EQ(program::app().PrinterOrientation, 2);

  // The next dialog offers it; cancelling leaves it.
  ui.clear();
  // A cancelled second dialog is offered landscape, and the stored orientation stays 2.
  ui.queuePrinter(std::nullopt);
  click("tlDrucken");
  ASSERT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::PrinterDialog});
  EXPECT_TRUE(ui.events()[0].printer.landscape);
  EXPECT_EQ(program::app().PrinterOrientation, 2);
}

TEST_F(VeltWindow, CopyPutsTheSelectionOnTheClipboard) {
  open("Material");
  window->view()->selectAll();
  ui.clear();
  click("tlKopieren");
  ASSERT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::Clipboard});
  EXPECT_NE(ui.events()[0].text.find("Bauherr Maier"), std::string::npos);
  // The RTF copy must begin with the header "{\rtf1", checked with rfind at position 0.
  EXPECT_EQ(ui.events()[0].rtf.rfind("{\\rtf1", 0), 0u);
}

}  // namespace
}  // namespace kav::walllists
