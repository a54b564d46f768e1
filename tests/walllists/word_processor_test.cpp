// Documents as a customer reads them: saved as RTF and converted to PDF by a
// word processor (LibreOffice, in one run), each document has the program's
// page count and every page holds the words of the program's page. The
// documents: the lists of a ten-wall demo project (each wall its own page),
// the tender of the same walls with thirteen single articles behind them
// (pages that break inside the list), the project-data preview and a
// KELVARO tender, both with empty entries whose labels stay. Every sketch is
// drawn as wide as the program draws it, and the page number stands in the
// type of the footer around it; read back, each document is what it was.
// The program's side is its own PDF of the same document.
// LibreOffice and poppler-utils come with scripts/install-deps; without them
// the test fails and says so. The RTF files and both PDFs of each document
// stay in the build folder (demo-documents/), where anyone can compare them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/controls/flex_grid.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/kelvaro/frm_ausschreibung_kelvaro.h"
#include "program/lists/ol/ol_edition.h"
#include "program/lists/preview/project_preview.h"
#include "program/startup/dialog_defaults.h"
#include "tests/kelvaro/kelvaro_fixture.h"
#include "tests/program/main_window_stub.h"
#include "tests/textdoc/external_tools.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

namespace tools = textdoc::test;

// A text's words, one blank between them.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string word, joined;
  while (in >> word) joined += (joined.empty() ? "" : " ") + word;
  return joined;
}

// A text's words in sorted order: where they stand on a page left aside.
std::vector<std::string> sortedWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> all;
  for (std::string word; in >> word;) all.push_back(word);
  std::sort(all.begin(), all.end());
  return all;
}

// The words of the first line of `text` that holds `label`; empty when none does.
std::string lineWith(const std::string& text, const std::string& label) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(label) != std::string::npos) return words(line);
  return "";
}

// A document as the program saved it, and what LibreOffice made of it.
struct Saved {
  std::string name;
  std::string rtf, ownPdf, converted;
  std::string footer = "Seite";          // the first word of the page line
  bool wallPerPage = false;              // each wall on a page of its own
  std::vector<std::string> emptyLabels;  // labels whose entry is empty
};

// The documents go to `folder`: the RTF, the program's own PDF, and read
// back, the document must be the same.
void save(textdoc::Editor& doc, const std::filesystem::path& folder, Saved& saved) {
  saved.rtf = (folder / (saved.name + ".rtf")).string();
  ASSERT_TRUE(doc.saveRtfFile(saved.rtf).isOk()) << saved.name;
  textdoc::Editor reloaded;
  ASSERT_TRUE(reloaded.loadRtfFile(saved.rtf).isOk()) << saved.name;
  EXPECT_EQ(reloaded.rtfText(), doc.rtfText()) << saved.name;
  saved.ownPdf = (folder / (saved.name + "-Programm.pdf")).string();
  ASSERT_TRUE(textdoc::writePdf(textdoc::DocumentLayout(doc.document()), saved.ownPdf).isOk()) << saved.name;
}

// The demo project's documents: fixtures of their own, set up and torn down
// one after the other within one test, so that LibreOffice converts all of
// them in one run.
class DemoDocuments : public testing::DemoProject {
 public:
  void TestBody() override {}
  void begin() { SetUp(); }
  void end() { TearDown(); }

  void write(const std::filesystem::path& folder, std::vector<Saved>& out) {
    program::testing::MainWindowStub window;  // asked only for picture handles
    program::SetAllDialogsNewDefault(window);
    // Ten walls of the five demo wall types, with and without planking.
    const int plankings[] = {18, 25, 0};
    for (int i = 0; i < 10; ++i) {
      enterWall(i % 5 + 1, 1000 + 200 * (i % 4), 1150 + 100 * (i % 3), plankings[i % 3], 1 + i % 2,
                "Wand " + std::to_string(i + 1));
    }
    prices("19", "3", "52");
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Details"}) list(kind, kind, folder, out);
    // Thirteen single articles behind the walls: blocks of three rows whose
    // text row stands beside two narrow cells.
    const int articles[] = {1, 2, 3, 4, 5, 6, 10, 13, 16, 17, 20, 21, 26};
    for (size_t i = 0; i < std::size(articles); ++i) {
      container().call("SetDialogData", {0, -2, 0, std::string("MaterialArtikel"),
                                         std::to_string(articles[i]) + ";" + std::to_string(i % 4 + 1) + ";",
                                         i == 0 ? 0 : 1});
    }
    list("Ausschreibung", "Ausschreibung-Einzelartikel", folder, out);
    // The project data with the clerk and the remark left empty.
    set(90, 1171, "Caption", "");
    set(90, 997, "Caption", "");
    textdoc::Editor preview;
    ASSERT_EQ(documents::PrintProjektdaten(preview).outcome, documents::PreviewOutcome::Built);
    EXPECT_EQ(preview.fieldText(4), "");
    EXPECT_EQ(preview.fieldText(21), "");
    out.push_back(Saved{"Projektdaten", "", "", "", "Seite", false, {"Bearbeiter:", "Bemerkung:"}});
    save(preview, folder, out.back());
  }

 private:
  void list(const std::string& kind, const std::string& name, const std::filesystem::path& folder,
            std::vector<Saved>& out) {
    textdoc::Editor doc;
    resetListState();
    setMainText("frmListenDatei", kind);
    ListDocument pipeline(doc, {}, olEdition());
    ASSERT_EQ(pipeline.load(), LoadOutcome::Built) << kind;
    out.push_back(Saved{name, "", "", "", "Seite", true, {}});
    save(doc, folder, out.back());
  }
};

// A KELVARO tender of two pages whose clerk and remark are empty.
class KelvaroDocuments : public documents::kelvaro::testing::KelvaroEdition {
 public:
  void TestBody() override {}
  void begin() { SetUp(); }
  void end() { TearDown(); }

  void write(const std::filesystem::path& folder, std::vector<Saved>& out) {
    // The template's fields 9 and 10 take the clerk and the remark.
    documents::testing::TemplateSpec spec;
    spec.fields = 13;
    spec.lastTable = documents::kelvaro::kListTable;
    spec.shaped = {{documents::kelvaro::kListTable, 5, 2, {1100, 4600, 1400, 1300, 1300}}};
    spec.pageParts = true;
    std::string rtf = documents::testing::templateRtf(spec);
    for (const auto& [field, label] : {std::pair{"Feld 9:", "Bearbeiter:"}, std::pair{"Feld 10:", "Bemerkung:"}})
      rtf.replace(rtf.find(field), std::string(field).size(), label);
    for (const char* name : {"Ausschreibung.rtf", "KELVARO-Ausschreibung.rtf"})
      std::ofstream(this->folder() / "rtf" / name, std::ios::binary) << rtf;
    prices("19", "");
    priceOption("1");
    std::vector<std::string> entries;
    for (int i = 0; i < 12; ++i) entries.push_back(std::to_string(i % 2 ? 200 : 100) + ";" + std::to_string(i) + ";1;");
    material(entries);
    caption(104, 1711, "Heizungsbau Muster");
    caption(100, 1636, "Neubau Schule");
    set(-2, 0, "frmListenDatei", "Ausschreibung");
    documents::kelvaro::frmAusschreibung_KELVARO window(nullptr, &grid_);
    window.load();
    EXPECT_EQ(window.outcome(), documents::kelvaro::TenderOutcome::Built);
    EXPECT_EQ(window.document().fieldText(9), "");
    EXPECT_EQ(window.document().fieldText(10), "");
    EXPECT_GE(textdoc::pageCount(window.document().document()), 2);
    out.push_back(Saved{"KELVARO-Ausschreibung", "", "", "", "Seite:", false, {"Bearbeiter:", "Bemerkung:"}});
    save(window.document(), folder, out.back());
    window.unload();
  }

 private:
  controls::FlexGrid grid_;
};

TEST(WordProcessor, DocumentsReadAsTheProgramShowsThem) {
  const std::string soffice = tools::findLibreOffice();
  ASSERT_FALSE(soffice.empty()) << "LibreOffice (soffice) is not installed: scripts/install-deps brings it";
  ASSERT_FALSE(tools::findProgram("pdfimages").empty()) << "poppler-utils are not installed";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kav-word-processor-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);

  std::vector<Saved> saved;
  {
    DemoDocuments demo;
    demo.begin();
    demo.write(folder, saved);
    demo.end();
  }
  {
    KelvaroDocuments kelvaro;
    kelvaro.begin();
    kelvaro.write(folder, saved);
    kelvaro.end();
  }
  ASSERT_FALSE(HasFailure());
  std::vector<std::string> rtfs;
  for (const Saved& s : saved) rtfs.push_back(s.rtf);
  const std::vector<std::string> converted = tools::libreOfficePdfs(soffice, rtfs, folder.string());
  for (size_t i = 0; i < saved.size(); ++i) saved[i].converted = converted[i];

  const std::filesystem::path kept =
      std::filesystem::path(std::getenv("KAV_TEST_BIN_DIR")).parent_path() / "demo-documents";
  std::filesystem::create_directories(kept);
  for (const Saved& s : saved) {
    for (const std::string* file : {&s.rtf, &s.ownPdf, &s.converted}) {
      if (file->empty()) continue;
      const std::string name = std::filesystem::path(*file).filename().string();
      std::filesystem::copy_file(*file, kept / (file == &s.converted ? "LibreOffice-" + name : name),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  for (const Saved& s : saved) {
    SCOPED_TRACE(s.name);
    ASSERT_FALSE(s.converted.empty()) << "LibreOffice did not convert " << s.rtf;
    const int pages = tools::pdfPageCount(s.ownPdf);
    if (s.wallPerPage) {
      ASSERT_GE(pages, 10);  // every wall on a page of its own
    }
    EXPECT_EQ(tools::pdfPageCount(s.converted), pages);
    for (int page = 1; page <= pages; ++page) {
      const std::string own = tools::pdfPageText(s.ownPdf, page), theirs = tools::pdfPageText(s.converted, page);
      // Every page holds the program's page's words: it begins and ends
      // where the program's does.
      EXPECT_EQ(sortedWords(theirs), sortedWords(own)) << "page " << page << ":\n" << theirs;
      EXPECT_NE(words(theirs).find(" " + std::to_string(page) + " von " + std::to_string(pages)), std::string::npos)
          << "page " << page << ":\n" << theirs;
    }
    // An empty entry leaves its label alone on its line.
    const std::string first = tools::pdfPageText(s.converted, 1) + tools::pdfPageText(s.converted, 2);
    for (const std::string& label : s.emptyLabels) EXPECT_EQ(lineWith(first, label), label) << first;
    // The sketches, drawn as wide and high as the program draws them.
    const std::vector<tools::PdfImage> own = tools::pdfImages(s.ownPdf), theirs = tools::pdfImages(s.converted);
    ASSERT_EQ(theirs.size(), own.size());
    for (size_t i = 0; i < own.size(); ++i) {
      EXPECT_EQ(theirs[i].page, own[i].page) << "picture " << i;
      EXPECT_NEAR(theirs[i].width, own[i].width, 1.5) << "picture " << i << " on page " << own[i].page;
      EXPECT_NEAR(theirs[i].height, own[i].height, 1.5) << "picture " << i << " on page " << own[i].page;
    }
    // The page number in the footer's type: its words all of one height.
    for (int page : {1, pages}) {
      const std::vector<tools::PdfWord> footer = tools::pdfWordsOfLine(s.converted, page, s.footer);
      ASSERT_GE(footer.size(), 4u) << "page " << page;
      for (const tools::PdfWord& word : footer)
        EXPECT_NEAR(word.height, footer.front().height, 0.05) << "\"" << word.text << "\" on page " << page;
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kav::walllists
