// The four documents of a three-wall demo project, built as the list window
// builds them and saved as PDF files in the build folder (demo-documents/),
// where anyone can open them: no word and no amount is wider than its cell,
// no dimension, amount or heading is broken onto a second line, the figures
// are set in the type of the text beside them, and the amounts stand
// right-aligned under their headings.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "program/startup/dialog_defaults.h"
#include "program/lists/ol/ol_edition.h"
#include "program/lists/frame/figure_fit.h"
#include "program/lists/frame/list_document.h"
#include "tests/program/main_window_stub.h"
#include "tests/textdoc/table_checks.h"
#include "tests/walllists/cell_fit.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

using testing::amountsNotInTheTypeBesideThem;
using testing::DemoProject;
using testing::headingsBrokenInTheirCells;
using testing::numbersBrokenInTheirCells;
using testing::wordsWiderThanTheirCells;

class Documents : public DemoProject {
 protected:
  // Three walls: a WC wall with gypsum fibre boards, a room-high WC and
  // washbasin wall with plasterboard, a urinal wall without planking; a
  // discount, and the dimensions in the tender.
  void project() {
    // The dialogs' values as start-up leaves them: client, clerk, title.
    program::testing::MainWindowStub window;  // asked only for picture handles
    program::SetAllDialogsNewDefault(window);
    threeWalls();
    prices("19", "3", "52");
    set(94, 1178, "Value", "-1");
  }
};

// One line per figure in `columns` (from 1) of table `table` that is not
// right-aligned, and per heading of those columns in the table before it.
std::vector<std::string> figuresNotRightAligned(const textdoc::Document& doc, int table,
                                                const std::vector<int>& columns) {
  std::vector<std::string> out;
  const textdoc::Table* headings = nullptr;
  for (const textdoc::Block& block : doc.parts.at(textdoc::kMainText).blocks) {
    const auto* t = std::get_if<textdoc::Table>(&block);
    if (!t) continue;
    if (t->id == table) break;
    headings = t;
  }
  auto check = [&](const textdoc::Table& t, size_t r, bool heading) {
    for (int column : columns) {
      if (static_cast<size_t>(column) > t.rows[r].cells.size()) continue;
      for (const textdoc::Paragraph& p : t.rows[r].cells[static_cast<size_t>(column - 1)].paragraphs) {
        std::u32string text;
        for (const textdoc::Inline& i : p.inlines) text += i.text;
        const bool counts = heading ? !text.empty() : isFigure(text);
        if (!counts || p.format.align == textdoc::Align::Right) continue;
        out.push_back((heading ? "heading" : "row " + std::to_string(r + 1)) + " column " + std::to_string(column) +
                      ": \"" + textdoc::toUtf8(text) + "\" not right-aligned");
      }
    }
  };
  if (headings && !headings->rows.empty()) check(*headings, 0, true);
  const textdoc::Table* t = doc.findTable(table);
  if (!t) return {"no table " + std::to_string(table)};
  for (size_t r = 0; r < t->rows.size(); ++r) check(*t, r, false);
  return out;
}

// The unit and total prices of the tender, the calculation and the material list.
const std::map<std::string, std::vector<int>> rightAligned = {
    {"Ausschreibung", {6, 7}}, {"Kalkulation", {8, 9}}, {"Material", {6, 8}}};

TEST_F(Documents, TheFourListsOfAThreeWallProjectAsPdf) {
  project();
  const std::filesystem::path folder =
      std::filesystem::path(std::getenv("KAV_TEST_BIN_DIR")).parent_path() / "demo-documents";
  std::filesystem::create_directories(folder);
  for (const char* kind : {"Ausschreibung", "Kalkulation", "Material", "Details"}) {
    textdoc::Editor doc;
    setMainText("frmListenDatei", kind);
    ListDocument pipeline(doc, {}, olEdition());
    ASSERT_EQ(pipeline.load(), LoadOutcome::Built) << kind;
    for (const std::string& misfit : wordsWiderThanTheirCells(doc.document())) ADD_FAILURE() << kind << ": " << misfit;
    for (const std::string& broken : numbersBrokenInTheirCells(doc.document())) ADD_FAILURE() << kind << ": " << broken;
    for (const std::string& broken : headingsBrokenInTheirCells(doc.document())) ADD_FAILURE() << kind << ": " << broken;
    // Every figure reads as the text beside it: the templates' type, only
    // just smaller where that does not fit its column (the wall's size).
    for (const std::string& small : amountsNotInTheTypeBesideThem(doc.document(), 12, true)) {
      ADD_FAILURE() << kind << ": " << small;
    }
    // The amounts stand right-aligned under their headings, their decimal
    // marks one below the other.
    const auto right = rightAligned.find(kind);
    if (right != rightAligned.end()) {
      for (const std::string& left : figuresNotRightAligned(doc.document(), 12, right->second))
        ADD_FAILURE() << kind << ": " << left;
    }
    if (std::string(kind) == "Ausschreibung") {
      // A dimension reads as label, value and millimetres.
      EXPECT_NE(doc.cellText(12, 2, 5).find("Wandbreite:\u00a01200 mm\r\n"), std::string::npos) << doc.cellText(12, 2, 5);
    }
    if (std::string(kind) == "Material") {
      // Every article in the unit its quantity is counted in.
      const std::map<std::string, std::string> units = {
          {"Tragprofil 40 x 40 mm, verzinkt, je m", "m"}, {"Gipsfaserplatte 18 mm, 1000 x 1500 mm", "Stück"},
          {"Fugenspachtel", "kg"}, {"Fugenband", "m"}, {"Gipskartonplatte 12,5 mm, 1250 x 2000 mm", "Stück"}};
      size_t found = 0;
      for (int r = 1; r < 100; ++r) {
        auto unit = units.find(doc.cellText(12, r, 2));
        if (unit == units.end()) continue;
        ++found;
        EXPECT_EQ(doc.cellText(12, r, 5), unit->second) << unit->first;
      }
      EXPECT_EQ(found, units.size());
      // Descriptions, units and captions each on one line of their cells.
      for (const std::string& broken : textdoc::test::textsBrokenInTheirCells(doc, 12)) ADD_FAILURE() << broken;
    }
    textdoc::DocumentLayout layout(doc.document());
    const std::filesystem::path pdf = folder / (std::string(kind) + ".pdf");
    EXPECT_TRUE(textdoc::writePdf(layout, pdf.string()).isOk()) << pdf;
  }
}

// Walls named as planners name them: the wall-name column of the tender,
// the calculation and the detail list holds each word of a name whole
// (lines break between the words).
// A pass of pending events that closes the list window while a document is
// built: the build stops there, and the list is not marked open.
TEST_F(Documents, ABuildWhoseWindowIsClosedStopsThere) {
  project();
  BuildHost closing;
  int passes = 0;
  closing.processEvents = [&passes] {
    ++passes;
    return false;
  };
  for (const char* kind : {"Ausschreibung", "Kalkulation", "Material", "Details"}) {
    SCOPED_TRACE(kind);
    textdoc::Editor doc;
    setMainText("frmListenDatei", kind);
    setMainText("frmListenOpen", "0");
    passes = 0;
    ListDocument pipeline(doc, closing, olEdition());
    EXPECT_EQ(pipeline.load(), LoadOutcome::WindowClosed);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(mainText("frmListenOpen"), "0");
  }
}

TEST_F(Documents, TheListsHoldTheWordsOfRealWallNames) {
  program::testing::MainWindowStub window;
  program::SetAllDialogsNewDefault(window);
  enterWall(1, 1200, 1150, 18, 2, "WC Turnhalle Nord");
  enterWall(5, 2400, 2600, 25, 1, "Gäste-WC Erdgeschoss");
  enterWall(3, 800, 1300, 0, 3, "Umkleide Sporthalle");
  enterWall(2, 1000, 1300, 0, 1, "Bad Obergeschoss");
  enterWall(4, 1000, 1300, 0, 1, "Dusche Untergeschoss");
  prices("19", "3", "52");
  const std::filesystem::path folder =
      std::filesystem::path(std::getenv("KAV_TEST_BIN_DIR")).parent_path() / "demo-documents";
  std::filesystem::create_directories(folder);
  for (const char* kind : {"Ausschreibung", "Kalkulation", "Details"}) {
    textdoc::Editor doc;
    setMainText("frmListenDatei", kind);
    ListDocument pipeline(doc, {}, olEdition());
    ASSERT_EQ(pipeline.load(), LoadOutcome::Built) << kind;
    for (const std::string& misfit : wordsWiderThanTheirCells(doc.document())) ADD_FAILURE() << kind << ": " << misfit;
    for (const std::string& broken : numbersBrokenInTheirCells(doc.document())) ADD_FAILURE() << kind << ": " << broken;
    for (const std::string& broken : headingsBrokenInTheirCells(doc.document())) ADD_FAILURE() << kind << ": " << broken;
    if (std::string(kind) != "Details") {
      // The name in the head row of its wall is in the type of the text
      // beside it (9 pt); one with a word too wide for the column just so
      // much smaller that the word fits, not below 6 pt.
      const std::vector<std::pair<std::string, bool>> names = {{"WC Turnhalle Nord", false},
                                                               {"Dusche Untergeschoss", true}};
      for (const auto& [name, smaller] : names) {
        SCOPED_TRACE(name);
        std::optional<int> size;
        for (const textdoc::Block& block : doc.document().parts.at(textdoc::kMainText).blocks) {
          const auto* table = std::get_if<textdoc::Table>(&block);
          for (size_t r = 0; table && !size && r < table->rows.size(); ++r) {
            if (table->rows[r].cells.size() < 2) continue;
            for (const textdoc::Paragraph& p : table->rows[r].cells[1].paragraphs) {
              std::u32string text;
              for (const textdoc::Inline& in : p.inlines) text += in.text;
              if (textdoc::toUtf8(text).find(name) != std::string::npos) size = p.inlines.front().format.halfPoints;
            }
          }
        }
        ASSERT_TRUE(size) << kind;
        if (smaller) {
          EXPECT_LT(*size, 18) << kind;
          EXPECT_GE(*size, 12) << kind;
        } else {
          EXPECT_EQ(*size, 18) << kind;
        }
      }
    }
    textdoc::DocumentLayout layout(doc.document());
    EXPECT_TRUE(textdoc::writePdf(layout, (folder / (std::string(kind) + "-Wandnamen.pdf")).string()).isOk());
  }
}

// A wall's number with the prefix the print options set stands on one line
// of its narrow column: from the hundredth wall on, or with a longer prefix,
// set just so much smaller, not below 6 pt. The prefix "W-10" prints what
// walls 101 to 103 of a large project print.
TEST_F(Documents, AWallsNumberStandsOnOneLineOfItsColumn) {
  program::testing::MainWindowStub window;
  program::SetAllDialogsNewDefault(window);
  threeWalls();
  prices("19", "3", "52");
  for (const char* prefix : {"W-", "W-10", "WC-", "Wand "}) {
    set(94, 1189, "Caption", prefix);
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Details"}) {
      SCOPED_TRACE(std::string(prefix) + " " + kind);
      textdoc::Editor doc;
      setMainText("frmListenDatei", kind);
      ListDocument pipeline(doc, {}, olEdition());
      ASSERT_EQ(pipeline.load(), LoadOutcome::Built);
      int numbers = 0;
      textdoc::test::forEachCellParagraph(doc.document(), [&](const textdoc::Table&, size_t, size_t c, double,
                                                              const textdoc::Paragraph& p) {
        std::u32string text;
        for (const textdoc::Inline& in : p.inlines) text += in.text;
        if (c != 0 || textdoc::toUtf8(text).rfind(prefix, 0) != 0) return;
        ++numbers;
        EXPECT_GE(p.inlines.front().format.halfPoints, 12) << textdoc::toUtf8(text);
      });
      EXPECT_EQ(numbers, 3);
      for (const std::string& misfit : wordsWiderThanTheirCells(doc.document())) ADD_FAILURE() << misfit;
    }
  }
}

}  // namespace
}  // namespace kav::walllists
