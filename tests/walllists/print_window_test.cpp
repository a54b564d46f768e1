// The print-window frame under its settings, on the small VELT folder: where
// the tools come from, the caption on activation, the print range and the
// printer orientation, the container keys on loading and closing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/controls/bar.h"
#include "program/lists/frame/print_window.h"
#include "program/lists/frame/template_tables.h"
#include "tests/walllists/tool_click.h"
#include "tests/walllists/velt_project.h"

namespace kav::walllists {
namespace {

using testing::VeltProject;
using Kind = ui::UiEvent::Kind;

// A window that shows the material template with its tables numbered.
class SampleWindow : public PrintWindow {
 public:
  // The window gets no parent; each test builds it through PrintFrame::open, which sets the form
  // name before the settings are moved in.
  explicit SampleWindow(PrintWindowSettings s) : PrintWindow(nullptr, std::move(s)) {}
  // This is what the container's Tabellenanzahl held inside buildDocument, after the template
  // loaded and before the tables were numbered, so a test can see what loading wrote there.
  std::string tableCountDuringLoad;

 protected:
  void buildDocument() override {
    loadTemplate(program::app().ManufacturerFolder + "rtf\\VELT-Material.rtf");
    tableCountDuringLoad = mainText("Tabellenanzahl");
    ListenTabellenNummer(document());
  }
};

// The fixture holds at most one window at a time; each open() replaces the one before it.
class PrintFrame : public VeltProject {
 protected:
  std::unique_ptr<SampleWindow> window;

  // ui.clear() after load lets a test count only the events its own actions raise, such as the
  // single Clipboard event after a click.
  void open(PrintWindowSettings s) {
    s.formName = "frmSample";
    window = std::make_unique<SampleWindow>(std::move(s));
    window->load();
    ui.clear();
  }
  // Unloads and frees the window left by the last test step before VeltProject tears the project
  // down.
  void TearDown() override {
    if (window) window->unload();
    window.reset();
    VeltProject::TearDown();
  }
  // The lookup may give null, so tests check the button before clicking it.
  QToolButton* button(const std::string& tool) { return testing::toolButton(*window->ActiveBar21(), tool); }
};

// With ToolSource::Frame the bar has one band of three tools, with tags and tooltips in this
// order. Default settings give a bar that has tlGaeb.
TEST_F(PrintFrame, TheFrameToolsOrTheListRowsOfMenuBar) {
  PrintWindowSettings own;
  own.tools = ToolSource::Frame;
  open(own);
  controls::Bar* bar = window->ActiveBar21();
  ASSERT_EQ(bar->bandCount(), 1);
  ASSERT_EQ(bar->bandAt(0)->toolCount(), 3);
  const std::pair<std::string, std::string> expected[] = {
      {"Drucken", "Dokument drucken ..."},
      {"Export", "Dokument im RTF- Dateiformat speichern ..."},
      {"Kopieren", "Markierten Text in die Zwischenablage kopieren"}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bar->bandAt(0)->toolAt(i)->tag(), expected[i].first);
    EXPECT_EQ(bar->bandAt(0)->toolAt(i)->toolTip(), expected[i].second);
  }
  // The window is shown first, so the button has a width and can take the mouse click.
  window->window()->show();
  ASSERT_NE(button("tlKopieren"), nullptr);
  EXPECT_GT(button("tlKopieren")->width(), 0);
  QTest::mouseClick(button("tlKopieren"), Qt::LeftButton);
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].kind, Kind::Clipboard);
  window->unload();

  open(PrintWindowSettings{});
  EXPECT_NE(window->ActiveBar21()->tool("tlGaeb"), nullptr);
  EXPECT_EQ(window->ActiveBar21()->tool("tlDrucken")->tag(), "Drucken");
}

TEST_F(PrintFrame, ActivationSetsTheCaptionWhenTheWindowAsks) {
  // An empty activation caption leaves "Ausgabe- Liste" after activation. A set one replaces it.
  for (const std::string caption : {"Druckvorschau", ""}) {
    SCOPED_TRACE(caption);
    PrintWindowSettings s;
    s.activationCaption = caption;
    open(s);
    EXPECT_EQ(window->caption(), "Ausgabe- Liste");
    window->window()->show();
    window->window()->activateWindow();
    // Sends WindowActivate explicitly, so the frame's activation handling runs in the test.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window->window(), &activate);
    EXPECT_EQ(window->caption(), caption.empty() ? "Ausgabe- Liste" : caption);
    window->unload();
  }
}

TEST_F(PrintFrame, PrintRangeAndOrientation) {
  // The orientation starts at 1 and a landscape printer is chosen. AllPages with storing leaves 2,
  // and FirstPage without storing leaves 1.
  struct Case {
    PrintRange range;
    bool stores;
    int orientationAfter;
  } cases[] = {{PrintRange::AllPages, true, 2}, {PrintRange::FirstPage, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stores);
    program::app().PrinterOrientation = 1;
    PrintWindowSettings s;
    s.printRange = c.range;
    s.storesOrientation = c.stores;
    open(s);
    // Queues a landscape PDF printer for the next print dialog. Printing then writes druck.pdf,
    // with a one-page range and one copy.
    ui.queuePdfPrinter((root / "druck.pdf").string(), /*landscape=*/true);
    window->runCommand("Drucken");
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].printer.maxPage, 1);
    EXPECT_EQ(ui.events()[0].printer.copies, 1);
    EXPECT_EQ(program::app().PrinterOrientation, c.orientationAfter);
    EXPECT_TRUE(std::filesystem::exists(root / "druck.pdf"));
    std::filesystem::remove(root / "druck.pdf");

    // Cancelled: nothing printed, the orientation stays.
    program::app().PrinterOrientation = 1;
    // nullopt stands for a cancelled print dialog.
    ui.queuePrinter(std::nullopt);
    window->runCommand("Drucken");
    EXPECT_EQ(program::app().PrinterOrientation, 1);
    EXPECT_FALSE(std::filesystem::exists(root / "druck.pdf"));
    window->unload();
  }
}

TEST_F(PrintFrame, ContainerKeysAreWrittenOnlyByWindowsThatKeepThem) {
  for (bool keeps : {true, false}) {
    SCOPED_TRACE(keeps);
    set(-2, 0, "frmListenOpen", "-1");
    set(-2, 0, "Tabellenanzahl", "0");
    set(-2, 0, "TabellenID", "");
    // marksOpen and keepsTableCount are set together from keeps.
    PrintWindowSettings s;
    s.marksOpen = s.keepsTableCount = keeps;
    open(s);
    // A window that keeps the count has 12 in Tabellenanzahl when buildDocument reads it, and
    // TabellenID becomes 12 too. Otherwise both stay as they were reset.
    EXPECT_EQ(window->tableCountDuringLoad, keeps ? "12" : "0");
    EXPECT_EQ(get(-2, 0, "TabellenID"), keeps ? "12" : "");
    // Closing the Qt window unloads the frame. Only a window that marks itself open writes 0 to
    // frmListenOpen; otherwise the -1 stays.
    window->window()->close();
    EXPECT_FALSE(window->isLoaded());
    EXPECT_EQ(get(-2, 0, "frmListenOpen"), keeps ? "0" : "-1");
  }
}

}  // namespace
}  // namespace kav::walllists
