// The list window's tool bar and commands: saving as RTF through a temporary
// file, copying text and RTF, printing through the printer dialog, the
// exports that this edition does not offer, and closing.

#include <gtest/gtest.h>

#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"
#include "platform/textdoc/document_view.h"
#include "platform/textdoc/probe.h"
#include "program/lists/ol/frm_listen_ol.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

using testing::DemoProject;
using Kind = ui::UiEvent::Kind;

class ListWindow : public DemoProject {
 protected:
  std::unique_ptr<frmListenOL> window;

  void open(const std::string& kind) {
    enterWall(1, 1200, 1150, 18, 2, "Bad OG");
    prices("19", "", "50");
    setMainText("frmListenDatei", kind);
    window = std::make_unique<frmListenOL>(nullptr);
    window->load();
    ui.clear();
  }
  controls::BarTool* tool(const std::string& name) { return window->ActiveBar21()->tool(name); }
};

TEST_F(ListWindow, TheToolBarComesFromTheListRowsOfMenuBar) {
  open("Ausschreibung");
  EXPECT_EQ(window->caption(), "Ausschreibung");
  EXPECT_EQ(window->outcome(), LoadOutcome::Built);
  ASSERT_NE(tool("tlDrucken"), nullptr);
  EXPECT_EQ(tool("tlDrucken")->caption(), " Drucken");
  EXPECT_EQ(tool("tlDrucken")->tag(), "Drucken");
  EXPECT_EQ(tool("tlSep1")->kind(), controls::ToolKind::Separator);
  EXPECT_TRUE(tool("tlGaeb")->enabled());
  EXPECT_FALSE(tool("tlUgl")->enabled());
  EXPECT_EQ(get(-2, 0, "KontextMenu"), "ctxListe");

  window->unload();
  resetListState();
  open("Material");
  EXPECT_FALSE(tool("tlGaeb")->enabled());
  EXPECT_TRUE(tool("tlUgl")->enabled());
}

// The tool bar shows above the document, and a click on each of its tools
// runs the tool's command (the exports only in the list they belong to).
TEST_F(ListWindow, TheToolBarShowsAndEachOfItsToolsRunsWhenClicked) {
  struct Case {
    const char* tool;
    const char* list;
    Kind asks;
  } cases[] = {
      {"tlDrucken", "Ausschreibung", Kind::PrinterDialog}, {"tlKopieren", "Ausschreibung", Kind::Clipboard},
      {"tlExport", "Ausschreibung", Kind::FileDialog},     {"tlGaeb", "Ausschreibung", Kind::FileDialog},
      {"tlUgl", "Material", Kind::FileDialog},
  };
  for (const Case& c : cases) {
    open(c.list);
    QWidget* w = window->window();
    w->resize(800, 600);
    w->show();
    QCoreApplication::processEvents();  // the window system's answers reach the live window
    controls::Bar* bar = window->ActiveBar21();
    ASSERT_EQ(bar->toolBars().size(), 1u) << c.tool;
    EXPECT_TRUE(bar->toolBars()[0]->isVisibleTo(w)) << c.tool;
    EXPECT_GT(bar->height(), 0) << c.tool;
    EXPECT_GE(window->view()->y(), bar->height()) << "the document lies under the bar";
    auto* button = qobject_cast<QToolButton*>(bar->toolBars()[0]->widgetForAction(tool(c.tool)->action()));
    ASSERT_NE(button, nullptr) << c.tool;
    EXPECT_TRUE(button->isVisibleTo(w) && button->isEnabled() && button->width() > 0) << c.tool;
    ui.queuePrinter(std::nullopt);
    ui.queueFile(std::nullopt);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_FALSE(ui.events().empty()) << c.tool;
    EXPECT_EQ(ui.events()[0].kind, c.asks) << c.tool;
    window->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    resetListState();
  }
}

TEST_F(ListWindow, SavingWritesTheDocumentOrNothing) {
  open("Ausschreibung");
  const std::filesystem::path file = root / "liste.rtf";
  ui.queueFile(file.string());
  EXPECT_TRUE(window->cmdExport());
  ASSERT_TRUE(std::filesystem::exists(file));
  textdoc::Editor back;
  ASSERT_TRUE(back.loadRtfFile(file.string()));
  EXPECT_EQ(back.cellText(12, 1, 2), "Bad OG");
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].file.title, "Exportieren in RTF- Dateiformat");
  EXPECT_EQ(ui.events()[0].file.filter, "Textdateien (*.rtf)|*.rtf");
  EXPECT_TRUE(ui.events()[0].file.overwritePrompt);
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }

  // Cancelled: nothing written, nothing said.
  ui.clear();
  ui.queueFile(std::nullopt);
  EXPECT_FALSE(window->cmdExport());
  EXPECT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::FileDialog});

  // A folder that does not exist: reported, no file.
  ui.clear();
  const std::filesystem::path missing = root / "fehlt" / "liste.rtf";
  ui.queueFile(missing.string());
  EXPECT_FALSE(window->cmdExport());
  EXPECT_EQ(ui.eventKinds(), (std::vector<Kind>{Kind::FileDialog, Kind::Message}));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(ListWindow, CopyPutsTextAndRtfOnTheClipboard) {
  open("Ausschreibung");
  window->runCommand("Kopieren");
  ASSERT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::Clipboard});
  EXPECT_EQ(ui.events()[0].text, "");

  ui.clear();
  window->view()->selectAll();
  window->runCommand("Kopieren");
  ASSERT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::Clipboard});
  EXPECT_NE(ui.events()[0].text.find("Bad OG"), std::string::npos);
  EXPECT_EQ(ui.events()[0].rtf.rfind("{\\rtf1", 0), 0u);
}

TEST_F(ListWindow, PrintingAsksForThePagesAndStopsWhenCancelled) {
  open("Ausschreibung");
  ui.queuePrinter(std::nullopt);
  window->runCommand("Drucken");
  ASSERT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::PrinterDialog});
  EXPECT_EQ(ui.events()[0].printer.copies, 1);
  EXPECT_EQ(ui.events()[0].printer.maxPage, listState().PageCount);

  // Printed into a PDF file chosen in the dialog.
  ui.clear();
  ui.queuePdfPrinter((root / "druck.pdf").string(), /*landscape=*/true);
  window->runCommand("Drucken");
  EXPECT_TRUE(std::filesystem::exists(root / "druck.pdf"));
  // This window does not keep the orientation for the next print.
  EXPECT_EQ(program::app().PrinterOrientation, 1);
}

TEST_F(ListWindow, TheExportToolsLetTheWritersAskForTheirFiles) {
  open("Ausschreibung");
  ui.clear();
  ui.queueFile((root / "lv.d81").string());
  window->runCommand("GAEB90");
  ui.queueFile(std::nullopt);
  window->runCommand("UGL");
  window->runCommand("Unbekannt");
  // The demo's wall texts fit their GAEB records: no text had to be cut, so
  // the writer has nothing to say.
  EXPECT_EQ(ui.eventKinds(), (std::vector<Kind>{Kind::FileDialog, Kind::FileDialog}));
  EXPECT_TRUE(std::filesystem::exists(root / "lv.d81"));
}

TEST_F(ListWindow, ClosingMarksTheWindowClosed) {
  open("Ausschreibung");
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "-1");
  window->window()->close();
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "0");
  EXPECT_FALSE(window->isLoaded());
}

}  // namespace
}  // namespace kav::walllists
