// The lists of a ten-wall demo project as a customer reads them: saved as
// RTF and converted to PDF by a word processor (LibreOffice, in one run), each
// list has the program's page count, every page holds the words of the
// program's page (each wall its own page), every sketch is drawn
// as wide as the program draws it, and the page number stands in the type of
// the footer around it; read back, each list is what it was. The program's
// side is its own PDF of the same list.
// LibreOffice and poppler-utils come with scripts/install-deps; without them
// the test fails and says so. The RTF files and both PDFs of each list stay
// in the build folder (demo-documents/), where anyone can compare them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/ol/ol_edition.h"
#include "program/startup/dialog_defaults.h"
#include "tests/program/main_window_stub.h"
#include "tests/textdoc/external_tools.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

namespace tools = textdoc::test;
using testing::DemoProject;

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

class WordProcessor : public DemoProject {
 protected:
  std::filesystem::path folder;

  void SetUp() override {
    DemoProject::SetUp();
    folder = std::filesystem::temp_directory_path() / ("kav-word-processor-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder);
    DemoProject::TearDown();
  }

  // Ten walls of the five demo wall types, with and without planking.
  void tenWalls() {
    program::testing::MainWindowStub window;  // asked only for picture handles
    program::SetAllDialogsNewDefault(window);
    const int plankings[] = {18, 25, 0};
    for (int i = 0; i < 10; ++i) {
      enterWall(i % 5 + 1, 1000 + 200 * (i % 4), 1150 + 100 * (i % 3), plankings[i % 3], 1 + i % 2,
                "Wand " + std::to_string(i + 1));
    }
    prices("19", "3", "52");
  }
};

TEST_F(WordProcessor, TheListsOfTenWallsReadAsTheProgramShowsThem) {
  const std::string soffice = tools::findLibreOffice();
  ASSERT_FALSE(soffice.empty()) << "LibreOffice (soffice) is not installed: scripts/install-deps brings it";
  ASSERT_FALSE(tools::findProgram("pdfimages").empty()) << "poppler-utils are not installed";
  tenWalls();
  const std::vector<std::string> kinds = {"Ausschreibung", "Kalkulation", "Details"};
  std::vector<std::string> rtfs, ownPdfs;
  for (const std::string& kind : kinds) {
    textdoc::Editor doc;
    resetListState();
    setMainText("frmListenDatei", kind);
    ListDocument pipeline(doc, {}, olEdition());
    ASSERT_EQ(pipeline.load(), LoadOutcome::Built) << kind;
    rtfs.push_back((folder / (kind + ".rtf")).string());
    ASSERT_TRUE(doc.saveRtfFile(rtfs.back()).isOk()) << kind;
    // What a word processor needs besides reads back as it was: saved again,
    // the list is the same text.
    textdoc::Editor reloaded;
    ASSERT_TRUE(reloaded.loadRtfFile(rtfs.back()).isOk()) << kind;
    EXPECT_EQ(reloaded.rtfText(), doc.rtfText()) << kind;
    ownPdfs.push_back((folder / (kind + "-Programm.pdf")).string());
    ASSERT_TRUE(textdoc::writePdf(textdoc::DocumentLayout(doc.document()), ownPdfs.back()).isOk()) << kind;
  }
  std::vector<std::string> converted = tools::libreOfficePdfs(soffice, rtfs, folder.string());
  const std::filesystem::path kept =
      std::filesystem::path(std::getenv("KAV_TEST_BIN_DIR")).parent_path() / "demo-documents";
  std::filesystem::create_directories(kept);
  for (const std::vector<std::string>* files : {&rtfs, &ownPdfs, &converted}) {
    for (const std::string& file : *files) {
      if (file.empty()) continue;
      const std::string name = std::filesystem::path(file).filename().string();
      std::filesystem::copy_file(file, kept / (files == &converted ? "LibreOffice-" + name : name),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }
  for (size_t k = 0; k < kinds.size(); ++k) {
    SCOPED_TRACE(kinds[k]);
    ASSERT_FALSE(converted[k].empty()) << "LibreOffice did not convert " << rtfs[k];
    const int pages = tools::pdfPageCount(ownPdfs[k]);
    ASSERT_GE(pages, 10);  // every wall on a page of its own
    EXPECT_EQ(tools::pdfPageCount(converted[k]), pages);
    for (int page = 1; page <= pages; ++page) {
      const std::string own = tools::pdfPageText(ownPdfs[k], page), theirs = tools::pdfPageText(converted[k], page);
      // Every page holds the program's page's words (each wall its own page).
      EXPECT_EQ(sortedWords(theirs), sortedWords(own)) << "page " << page << ":\n" << theirs;
      EXPECT_NE(words(theirs).find("Seite " + std::to_string(page) + " von " + std::to_string(pages)),
                std::string::npos)
          << "page " << page << ":\n" << theirs;
    }
    // The sketches, drawn as wide and high as the program draws them.
    const std::vector<tools::PdfImage> own = tools::pdfImages(ownPdfs[k]), theirs = tools::pdfImages(converted[k]);
    ASSERT_EQ(theirs.size(), own.size());
    for (size_t i = 0; i < own.size(); ++i) {
      EXPECT_EQ(theirs[i].page, own[i].page) << "picture " << i;
      EXPECT_NEAR(theirs[i].width, own[i].width, 1.5) << "picture " << i << " on page " << own[i].page;
      EXPECT_NEAR(theirs[i].height, own[i].height, 1.5) << "picture " << i << " on page " << own[i].page;
    }
    // The page number in the footer's type: its words all of one height.
    for (int page : {1, pages}) {
      const std::vector<tools::PdfWord> footer = tools::pdfWordsOfLine(converted[k], page, "Seite");
      ASSERT_GE(footer.size(), 4u) << "page " << page;
      for (const tools::PdfWord& word : footer)
        EXPECT_NEAR(word.height, footer.front().height, 0.05) << "\"" << word.text << "\" on page " << page;
    }
  }
}

}  // namespace
}  // namespace kav::walllists
