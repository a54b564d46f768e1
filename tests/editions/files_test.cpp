// The manufacturer files that the data names exist in the program folder
// (found without regard to letter case, as the program finds them), and the
// RTF templates follow the conventions of the list windows.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "platform/base/paths.h"
#include "tests/editions/edition_db.h"
#include "tests/file_text.h"

namespace kav::editiontest {
namespace {

using testfiles::fileText;

bool suffixIs(const std::string& key, const std::string& suffix) {
  return key.size() > suffix.size() &&
         std::equal(suffix.rbegin(), suffix.rend(), key.rbegin(),
                    [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

class EditionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = manufacturerFolder();
    ASSERT_FALSE(folder_.empty());
  }
  // A data path below the manufacturer folder ("bmp\neu.bmp").
  void expectFile(const std::string& dataPath, const std::string& origin) {
    const auto found = findPathIgnoringCase(joinPath(folder_, dataPath));
    EXPECT_TRUE(found && fileExists(*found)) << dataPath << " (" << origin << ")";
  }
  std::string folder_;
  Db db_{manufacturerFolder() + "OL.mdb"};
};

TEST_F(EditionFiles, PicturesNamedByTheDataExist) {
  for (const Row& row : db_.rows("SELECT Name, BtnPicture FROM FrameworkButton WHERE BtnPicture <> ''"))
    expectFile(row.at("BtnPicture"), "FrameworkButton " + row.at("Name"));
  for (const char* table : {"Tree", "TreeArtikel"})
    for (const char* column : {"BMPFilename", "BMPFilenameEx"})
      for (const Row& row : db_.rows(std::string("SELECT ") + column + " AS f FROM " + table + " WHERE " + column + " <> ''"))
        expectFile("bmp\\" + row.at("f") + ".bmp", table);
  for (const Row& row : db_.rows("SELECT BMPFilename AS f FROM MenuBar WHERE BMPFilename <> ''"))
    expectFile("bmp\\" + row.at("f") + ".bmp", "MenuBar");
  for (const Row& row : db_.rows("SELECT ButtonBmp AS f FROM Dialog WHERE ButtonBmp <> ''"))
    expectFile("bmp\\" + row.at("f") + ".bmp", "Dialog button");
  for (const Row& row : db_.rows("SELECT Caption AS f FROM Dialog WHERE ControlType = 'Picture' AND Value <> 0"))
    expectFile("pic\\" + row.at("f") + ".bmp", "Dialog picture");
}

TEST_F(EditionFiles, DocumentsNamedByTheDataExist) {
  for (const Row& row : db_.rows("SELECT Dateiname, RTF, PDF FROM Tree WHERE Dateiname <> ''")) {
    if (row.at("RTF") != "0") expectFile("rtf\\" + row.at("Dateiname") + ".rtf", "Tree");
    if (row.at("PDF") != "0") expectFile("pdf\\" + row.at("Dateiname") + ".pdf", "Tree");
  }
  // Command keys that are documents: PDF files open from "pdf\", RTF files
  // of the button bar are shown from "rtf\".
  for (const char* sql : {"SELECT Action AS k FROM FrameworkButton", "SELECT Action AS k FROM MenuBar"})
    for (const Row& row : db_.rows(sql)) {
      if (suffixIs(row.at("k"), "pdf")) expectFile("pdf\\" + row.at("k"), sql);
      if (suffixIs(row.at("k"), "rtf")) expectFile("rtf\\" + row.at("k"), sql);
    }
  // The right mouse button on an image shows its RTF document.
  for (const Row& row : db_.rows("SELECT Action FROM FrameworkButton WHERE Name LIKE 'Bitmap%' AND Action <> ''"))
    expectFile("rtf\\" + row.at("Action"), "image");
  const auto framework = db_.rows("SELECT WindowIcon, HelpFileName FROM Framework");
  ASSERT_EQ(framework.size(), 1u);
  expectFile(framework[0].at("WindowIcon"), "WindowIcon");
  expectFile(framework[0].at("HelpFileName"), "HelpFileName");
}

// The tables of an RTF text, each as the text of the first cell of its first
// row. Rows that follow each other directly belong to one table.
std::vector<std::string> firstCellsOfTables(const std::string& rtf) {
  std::vector<std::string> cells;
  size_t pos = 0;
  size_t lastRowEnd = std::string::npos;
  while ((pos = rtf.find("\\trowd", pos)) != std::string::npos) {
    const bool continues =
        lastRowEnd != std::string::npos && rtf.find_first_not_of(" \r\n", lastRowEnd) == pos;
    const size_t cellEnd = rtf.find("\\cell", rtf.find("\\intbl", pos));
    if (!continues && cellEnd != std::string::npos) {
      std::string text = rtf.substr(rtf.find("\\intbl", pos), cellEnd - rtf.find("\\intbl", pos));
      text = std::regex_replace(text, std::regex(R"(\\[a-z]+-?[0-9]* ?)"), "");
      text = std::regex_replace(text, std::regex(R"(^\s+|\s+$)"), "");
      cells.push_back(text);
    }
    const size_t rowEnd = rtf.find("\\row", cellEnd);
    if (rowEnd == std::string::npos) break;
    lastRowEnd = rowEnd + 4;
    pos = lastRowEnd;
  }
  return cells;
}

TEST_F(EditionFiles, ListTemplatesExistForEveryKindAndVariant) {
  struct Kind {
    const char* name;
    int fields;
    const char* pageWord;
  };
  const Kind kinds[] = {{"Ausschreibung", 8, "Seite"}, {"Kalkulation", 5, "Seite"},
                        {"Material", 5, "Seite"},      {"Details", 5, "Seite"}};
  for (const Kind& kind : kinds) {
    for (const char* prefix : {"", "OL-", "OLF-"}) {
      const std::string name = std::string("rtf\\") + prefix + kind.name + ".rtf";
      SCOPED_TRACE(name);
      const auto path = findPathIgnoringCase(joinPath(folder_, name));
      ASSERT_TRUE(path);
      const std::string rtf = fileText(*path);
      ASSERT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
      EXPECT_EQ(rtf.find('@'), std::string::npos) << "placeholder left";
      // Numbered text fields of the document head.
      size_t fields = 0;
      for (size_t p = 0; (p = rtf.find("\\field", p)) != std::string::npos; ++p) ++fields;
      EXPECT_EQ(static_cast<int>(fields), kind.fields);
      // Header and the two footer parts with the page word and room after it.
      EXPECT_NE(rtf.find("{\\header"), std::string::npos);
      for (const char* footer : {"{\\footer\\", "{\\footerf\\"}) {
        const size_t at = rtf.find(footer);
        ASSERT_NE(at, std::string::npos) << footer;
        EXPECT_NE(rtf.find(std::string(" ") + kind.pageWord + "        ", at), std::string::npos) << footer;
      }
      // Each table that the program fills carries its own number (11, 12,
      // ... in the order the tables are read) in its first cell.
      const auto cells = firstCellsOfTables(rtf);
      bool marked = false;
      for (size_t i = 0; i < cells.size(); ++i) marked = marked || cells[i] == std::to_string(11 + i);
      EXPECT_TRUE(marked) << "no marked table";
      if (std::string(kind.name) == "Ausschreibung") {
        const std::string header = rtf.substr(rtf.find("{\\header"), rtf.find("{\\footer") - rtf.find("{\\header"));
        for (const char* placeholder : {"ART", "in1", "in2"})
          EXPECT_NE(header.find(placeholder), std::string::npos) << placeholder;
      }
    }
  }
}

TEST_F(EditionFiles, PicturesAreWindowsBitmapsAndTheIconAnIcon) {
  for (const char* name : {"bmp\\neu.bmp", "pic\\wc.bmp"}) {
    const std::string bytes = fileText(*findPathIgnoringCase(joinPath(folder_, name)));
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, 2), "BM") << name;
  }
  const std::string icon = fileText(*findPathIgnoringCase(joinPath(folder_, "OL.ico")));
  ASSERT_GT(icon.size(), 6u);
  EXPECT_EQ(icon.substr(0, 4), std::string("\0\0\1\0", 4));
  for (const char* name : {"pdf\\Montageanleitung.pdf", "pdf\\Hilfe.pdf"})
    EXPECT_EQ(fileText(*findPathIgnoringCase(joinPath(folder_, name))).substr(0, 5), "%PDF-") << name;
}

}  // namespace
}  // namespace kav::editiontest
