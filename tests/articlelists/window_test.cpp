// The article list window: its template by edition and print options, the
// icon, the caption on activation, the tool bar from MenuBar with its export
// tools by list kind, and the PDF export to a file chosen in the save dialog.

#include <gtest/gtest.h>

#include <QMenu>
#include <QTimer>

#include <fstream>

#include "platform/base/paths.h"
#include "platform/textdoc/document_view.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/probe.h"
#include "tests/articlelists/article_window.h"
#include "tests/file_text.h"

namespace kav::articlelists {
namespace {

using testing::ArticleWindow;
using Kind = ui::UiEvent::Kind;

// Before each test: 19 % VAT, no discount and the test project. dump returns the shown document as
// text for the tests to search.
class Window : public ArticleWindow {
 protected:
  void SetUp() override {
    ArticleWindow::SetUp();
    prices("19", "0");
    project();
  }
  std::string dump() { return textdoc::dumpDocument(window->document().document()); }
};

TEST_F(Window, TheTemplateFollowsTheEditionAndThePrintOption) {
  struct Case {
    std::string code;
    bool options;
    std::string neutral;
    std::string file, heading;
  } cases[] = {
      {"RU", false, "", "rtf\\Ausschreibung.rtf", "neutral"},
      {"RU", true, "0", "rtf\\RU-Ausschreibung.rtf", "RU"},
      {"RU", true, "1", "rtf\\Ausschreibung.rtf", "neutral"},
      {"RU", true, "-1", "rtf\\Ausschreibung.rtf", "neutral"},
      {"ZN", true, "", "rtf\\ZN-Ausschreibung.rtf", "ZN"},
  };
  // Every case starts from nothing: the window is unloaded, the fixture torn down and the edition
  // built anew, so no template of the previous case is left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code + " " + c.neutral);
    if (window) window->unload();
    window.reset();
    TearDown();
    makeEdition(c.code);
    prices("19", "0");
    // The third print option picks the template: "0" gives the edition's own, "1" and "-1" the
    // neutral one, and with no print options the neutral one is taken too. ZN with an empty value
    // gets its own.
    if (c.options) printOptions("1", "1", c.neutral);
    articles({"4711;0;1;"});
    open("Ausschreibung");
    EXPECT_EQ(window->outcome(), ArticleOutcome::Built);
    EXPECT_EQ(templateFile("Ausschreibung"), program::app().ManufacturerFolder + c.file);
    // The heading in the shown list tells which template was actually loaded, not just which file
    // was named.
    EXPECT_NE(dump().find("Sanit\xc3\xa4rsysteme \xc2\xb7 " + c.heading), std::string::npos);
    EXPECT_FALSE(window->window()->windowIcon().isNull());
    // A built list marks the window open in the project and sets the table values to a count of 0
    // and table ID 12.
    EXPECT_EQ(get(-2, 0, "frmListenOpen"), "-1");
    EXPECT_EQ(get(-2, 0, "Tabellenanzahl"), "0");
    EXPECT_EQ(get(-2, 0, "TabellenID"), "12");
  }
}

TEST_F(Window, UnknownKindsAndOtherEditionsShowAnEmptyWindow) {
  // The kind is matched with its case, so the lower-case name counts as unknown.
  open("ausschreibung");
  EXPECT_EQ(window->outcome(), ArticleOutcome::UnknownKind);
  set(-2, 0, "frmListenDatei", "Details");
  window = std::make_unique<frmListen>(nullptr);
  window->load();
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_EQ(ui.messageTexts()[0], "Keine Programmparameter zum Starten der Auswertung vorhanden!");
  EXPECT_EQ(window->outcome(), ArticleOutcome::UnknownKind);
  EXPECT_TRUE(window->window()->windowIcon().isNull());
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "-1");

  // Under another manufacturer code the window builds nothing and says nothing.
  program::app().ManufacturerCode = "OL";
  open("Material");
  EXPECT_EQ(window->outcome(), ArticleOutcome::OtherEdition);
  EXPECT_TRUE(ui.events().empty());
  EXPECT_EQ(dump().find("Materialliste"), std::string::npos);
}

TEST_F(Window, AMissingTemplateIsReported) {
  std::filesystem::remove(root / "RU" / "rtf" / "Kalkulation.rtf");
  set(-2, 0, "frmListenDatei", "Kalkulation");
  window = std::make_unique<frmListen>(nullptr);
  window->load();
  EXPECT_EQ(window->outcome(), ArticleOutcome::NoTemplate);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_NE(ui.messageTexts()[0].find("Kalkulation.rtf"), std::string::npos);
  // -1: the document has no list table to fill.
  EXPECT_EQ(window->document().cellStart(12, 1, 1), -1);
}

TEST_F(Window, EveryActivationShowsThePreviewCaption) {
  open("Material");
  EXPECT_EQ(window->caption(), "Ausgabe- Liste");
  window->window()->activateWindow();
  // The caption changes only once the window is really active, so the test waits for that first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window->window()));
  EXPECT_EQ(window->caption(), "Druckvorschau");
}

// The GAEB tool serves only the tender and the UGL tool only the material list; PDF serves every
// list.
TEST_F(Window, TheExportToolsAreEnabledForTheirLists) {
  struct Case {
    std::string kind;
    bool gaeb, ugl;
  } cases[] = {{"Ausschreibung", true, false},
               {"Material", false, true},
               {"Kalkulation", false, false},
               {"Datenblatt", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    open(c.kind);
    ASSERT_NE(button("tlGaeb"), nullptr);
    EXPECT_TRUE(button("tlGaeb")->isVisible());
    EXPECT_EQ(button("tlGaeb")->isEnabled(), c.gaeb);
    EXPECT_EQ(button("tlUgl")->isEnabled(), c.ugl);
    EXPECT_TRUE(button("tlPdf")->isEnabled());
    EXPECT_EQ(window->ActiveBar21()->tool("tlPdf")->tag(), "PDF");
    EXPECT_EQ(window->ActiveBar21()->tool("tlGaeb")->caption(), " GAEB 90");
    EXPECT_GT(button("tlPdf")->width(), 0);
    EXPECT_GT(button("tlPdf")->height(), 0);
  }
  // The UGL tool of the material list does nothing in this window.
  open("Material");
  // The material list enables the UGL tool, yet clicking it raises no event.
  click("tlUgl");
  EXPECT_TRUE(ui.events().empty());
}

// A tool row that comes before the first band row goes into the band that
// the rows with a sub-band made last: "Drucken" stands in the menu that
// "Weitere" drops down, behind "PDF", and prints from there.
TEST_F(Window, AToolBeforeTheFirstBandRowJoinsTheLastSubBand) {
  // Row 5 puts PDF into bndWeitere through SubBand2. The menu that drops down must therefore show
  // PDF first and then Drucken, which row 1 brings in before any band row.
  dialogSql(R"(
DELETE FROM MenuBar WHERE Zuordnung = 4;
INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, SubBand2, Visible, Enabled, Checked, Action, DialogID,
  ToolbarType) VALUES
  (1, 1, 4, 'Drucken', 'tlDrucken', '', -1, -1, 0, 'Drucken', 0, 0),
  (2, 0, 4, 'Liste', 'bndListe', '', 0, -1, 0, '', 0, 0),
  (3, 2, 4, 'Exportieren', 'tlExport', '', -1, -1, 0, 'Export', 0, 0),
  (4, 2, 4, 'Weitere', 'bndWeitere', '', -1, -1, 0, '', 0, 0),
  (5, 2, 4, 'PDF', 'tlPdf', 'bndWeitere', -1, -1, 0, 'PDF', 0, 0);
)");
  open("Material");
  ASSERT_NE(button("tlExport"), nullptr);
  ASSERT_NE(button("bndWeitere"), nullptr);
  std::vector<std::string> offered;
  // The menu runs its own loop once it drops down.
  QTimer::singleShot(0, [&] {
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor([&menu] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
      return menu != nullptr;
    }, 2000);
    if (!menu) return;
    QAction* print = nullptr;
    for (QAction* a : menu->actions()) {
      offered.push_back(a->text().toStdString());
      // Captions carry a leading space, as " GAEB 90" does on the tool bar.
      if (a->text() == " Drucken") print = a;
    }
    if (print) {
      // Either clicking Drucken or hiding the menu ends its loop; otherwise click would never
      // return.
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(print).center());
    } else {
      menu->hide();
    }
  });
  click("bndWeitere");
  EXPECT_EQ(offered, (std::vector<std::string>{" PDF", " Drucken"}));
  // A single printer dialog shows that the Drucken action in the menu printed.
  ASSERT_EQ(ui.events().size(), 1u);
  EXPECT_EQ(ui.events()[0].kind, Kind::PrinterDialog);
}

TEST_F(Window, PdfExportWritesAsManyPagesAsTheWindowShows) {
  printOptions("1", "1");
  // Enough articles for a second page.
  for (int i = 0; i < 40; ++i) set(-2, 0, "Material", i % 2 ? "4712;0;3;" : "4711;0;4;", i > 0);
  open("Ausschreibung");
  const int pages = window->view()->pageCount();
  EXPECT_GE(pages, 2);
  const std::filesystem::path file = root / "liste.pdf";
  ui.queueFile(file.string());
  click("tlPdf");
  ASSERT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::FileDialog});
  const ui::FileDialogRequest& r = ui.events()[0].file;
  // The export asks through a save dialog with a PDF filter and an empty file name, prompting
  // before it overwrites and requiring an existing path.
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.title, "Exportieren");
  EXPECT_EQ(r.filter, "PDF- Datei (*.pdf)|*.pdf");
  EXPECT_EQ(r.defaultExtension, "pdf");
  EXPECT_EQ(r.fileName, "");
  EXPECT_TRUE(r.overwritePrompt);
  EXPECT_TRUE(r.pathMustExist);
  const std::string pdf = testfiles::fileText(file);
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  // The file, the view and the document's own page count must all agree.
  EXPECT_EQ(testfiles::pdfPageCount(pdf), pages);
  EXPECT_EQ(pages, textdoc::pageCount(window->document().document()));

  // Cancelled: nothing written. A folder that does not exist: reported,
  // nothing written, the window stays open.
  ui.clear();
  // The cancelled dialog gives no message; the missing folder gives a dialog and then a message.
  ui.queueFile(std::nullopt);
  click("tlPdf");
  const std::filesystem::path missing = root / "fehlt" / "liste.pdf";
  ui.queueFile(missing.string());
  click("tlPdf");
  EXPECT_EQ(ui.eventKinds(), (std::vector<Kind>{Kind::FileDialog, Kind::FileDialog, Kind::Message}));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_TRUE(window->isLoaded());
  // No file ending in .tmp may remain in the root after the failed and cancelled saves.
  for (const auto& entry : std::filesystem::directory_iterator(root))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// Each save of the window ends in its format's extension: "Liste" typed
// into the save dialog is saved as "Liste.rtf", "Liste.pdf", "Liste.d81";
// a pattern left in the name field saves nothing.
TEST_F(Window, EachSaveEndsInItsFormatsExtension) {
  printOptions("1", "1");
  articles({"4711;0;1;"});
  open("Ausschreibung");
  const struct {
    const char* tool;
    const char* extension;
  } saves[] = {{"tlExport", ".rtf"}, {"tlPdf", ".pdf"}, {"tlGaeb", ".d81"}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.tool);
    // The typed name has no extension. The file must appear with the format's extension, and
    // nothing under the bare name.
    const std::filesystem::path typed = root / "Liste";
    const std::filesystem::path saved = root / (std::string("Liste") + save.extension);
    ui.clear();
    ui.queueFile(typed.string());
    click(save.tool);
    EXPECT_FALSE(std::filesystem::exists(typed));
    EXPECT_FALSE(testfiles::fileText(saved).empty());
    std::filesystem::remove(saved);
    // A pattern such as "*.rtf" left in the name field.
    ui.queueFile((root / (std::string("*") + save.extension)).string());
    click(save.tool);
    // Two clicks give three dialogs: the pattern brings the dialog up a second time, and that
    // showing saves nothing.
    EXPECT_EQ(ui.eventKinds(), (std::vector<Kind>{Kind::FileDialog, Kind::FileDialog, Kind::FileDialog}));
    EXPECT_FALSE(std::filesystem::exists(root / (std::string("*") + save.extension)));
    EXPECT_FALSE(std::filesystem::exists(saved));
  }
}

// A template whose table runs past the paper's right edge (a row of twelve
// cells of an inch each), or whose header is taller than the page: the list
// is saved and printed all the same, and the user is told what the pages
// cannot show.
TEST_F(Window, WhatThePagesCannotShowIsToldOnSavingAndPrinting) {
  articles({"4711;0;1;"});
  const std::string file = nativePath(program::app().ManufacturerFolder + "rtf\\Ausschreibung.rtf");
  const std::string original = testfiles::fileText(file);
  std::string wide = "\\pard\\par\\trowd\\trgaph60\\trleft0";
  // Twelve cells of 1440 twips each end at 17280 twips, past a page's right edge.
  for (int c = 1; c <= 12; ++c) wide += "\\cellx" + std::to_string(c * 1440);
  for (int c = 1; c <= 12; ++c) wide += "\\pard\\intbl Breit" + std::to_string(c) + "\\cell";
  // The header of every page, the first one's too.
  std::string lines;
  // 600 lines go into both the header and the first page's header, so the first page is taller
  // than the paper as well.
  for (int l = 1; l <= 600; ++l) lines += "\\pard Kopfzeile " + std::to_string(l) + "\\par";
  const std::string tall = "{\\header" + lines + "}{\\headerf" + lines + "}";
  struct Case {
    const char* name;
    std::string added;  // behind the template's text
    const char* shown;  // in the list
    const char* told;
  } cases[] = {
      {"row past the right edge", wide + "\\row\\pard\\par", "Breit12",
       "Tabellenzellen reichen über den rechten Papierrand hinaus, ihr Text fehlt ganz oder teilweise."},
      {"header taller than the page", tall, "Kopfzeile 600",
       "reicht über den unteren Papierrand hinaus, ihr Inhalt fehlt teilweise."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string rtf = original;
    // The text is inserted before the last closing brace, so it stays inside the document's outer
    // group.
    rtf.insert(rtf.rfind('}'), c.added);
    // The template on disk is overwritten; each case starts again from the original text.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << rtf;
    ui.clear();
    open("Ausschreibung");
    ASSERT_NE(dump().find(c.shown), std::string::npos);

    const std::filesystem::path pdf = root / "liste.pdf";
    ui.queueFile(pdf.string());
    click("tlPdf");
    // The save still writes the PDF, then tells in a message what the pages cannot show.
    ASSERT_EQ(ui.eventKinds(), (std::vector<Kind>{Kind::FileDialog, Kind::Message}));
    const std::string saved = ui.events()[1].text;
    EXPECT_EQ(saved.rfind("Die Liste wurde als PDF gespeichert, aber nicht vollständig: ", 0), 0u) << saved;
    EXPECT_NE(saved.find(c.told), std::string::npos) << saved;
    EXPECT_EQ(testfiles::fileText(pdf).rfind("%PDF", 0), 0u);

    ui.clear();
    // Printing goes to a PDF printer in portrait, and the same warning must follow the printer
    // dialog.
    ui.queuePdfPrinter((root / "druck.pdf").string(), /*landscape=*/false);
    click("tlDrucken");
    ASSERT_EQ(ui.eventKinds(), (std::vector<Kind>{Kind::PrinterDialog, Kind::Message}));
    const std::string printed = ui.events()[1].text;
    EXPECT_EQ(printed.rfind("Die Liste wurde gedruckt, aber nicht vollständig: ", 0), 0u) << printed;
    EXPECT_NE(printed.find(c.told), std::string::npos) << printed;
    EXPECT_TRUE(std::filesystem::exists(root / "druck.pdf"));
  }
}

TEST_F(Window, PrintingKeepsTheOrientationAndOffersEveryPage) {
  articles({"4711;0;4;"});
  open("Ausschreibung");
  // Landscape is chosen in the printer dialog; afterwards PrinterOrientation reads 2 and the
  // dialog offers pages up to the list's PageCount.
  ui.queuePdfPrinter((root / "druck.pdf").string(), /*landscape=*/true);
  click("tlDrucken");
  ASSERT_EQ(ui.eventKinds(), std::vector<Kind>{Kind::PrinterDialog});
  EXPECT_EQ(ui.events()[0].printer.maxPage, walllists::listState().PageCount);
  EXPECT_EQ(program::app().PrinterOrientation, 2);
  EXPECT_TRUE(std::filesystem::exists(root / "druck.pdf"));
}

TEST_F(Window, ClosingMarksTheWindowClosed) {
  open("Material");
  // Closing unloads the window and sets the project's open flag back to "0".
  window->window()->close();
  EXPECT_FALSE(window->isLoaded());
  EXPECT_EQ(get(-2, 0, "frmListenOpen"), "0");
}

}  // namespace
}  // namespace kav::articlelists
