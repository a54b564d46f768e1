// The detail list built through the pipeline: wall headers, component lines
// with repeated labels left out, profile lengths and doubled articles, and
// the wall pictures with their page breaks.

#include <gtest/gtest.h>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"
#include "program/lists/ol/ol_edition.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/list_document.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/ol/wall_type_texts.h"
#include "tests/walllists/demo_project.h"

namespace kav::walllists {
namespace {

using testing::DemoProject;
using Row = std::vector<std::string>;

class DetailList : public DemoProject {
 protected:
  textdoc::Editor doc;
  std::string caption;

  LoadOutcome build() {
    setMainText("frmListenDatei", "Details");
    ListDocument pipeline(doc, {}, olEdition());
    LoadOutcome outcome = pipeline.load();
    caption = pipeline.caption();
    return outcome;
  }
  int table() { return integerOf(mainText("TabellenID")); }
  Row row(int r, int first = 1, int last = 7) {
    Row cells;
    for (int c = first; c <= last; ++c) cells.push_back(doc.cellText(table(), r, c));
    return cells;
  }
  void setList(const std::string& key, int32_t element, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) program::SetContainerValue(0, -2, element, key, values[i], i > 0);
  }
  std::string text(const std::string& key) { return get(-2, 0, key); }
};

TEST_F(DetailList, WallHeaderAndComponentLines) {
  setList("Material", 0, {"1;0;7;Bad;1200 x 1150 mm;2;"});
  setList("DetailWand", 7,
          {"1;1;1;1;12500;", "1;2;0;0;4;", "1;2;0;0;0;", "2;21;0;0;3;", "2;2;0;x;2;"});
  ASSERT_EQ(build(), LoadOutcome::Built);
  EXPECT_EQ(caption, text("Dialogtitel_Detail"));
  std::string shortText = *WandTypText_Kurz(1);
  shortText = shortText.substr(0, shortText.find('-'));
  EXPECT_EQ(row(1, 1, 4), (Row{"7", "Bad", "1200 x 1150 mm", shortText}));
  EXPECT_EQ(row(2, 2, 2), Row{text("Zusatztext_Detail1")});
  const std::string profile = *BezeichnungProProfilart(1);
  const std::string piece = text("Zusatztext_Mengeneinheit1");
  EXPECT_EQ(row(3), (Row{"", "1", "OL-100.001", profile, " ", "12.500", text("Zusatztext_Mengeneinheit5")}));
  // A repeated label shows as a blank; quantity 0 prints no line.
  EXPECT_EQ(row(4), (Row{"", " ", "OL-100.010", "Profilverbinder", "", "4", piece}));
  EXPECT_EQ(row(5), (Row{"", "2", "OL-400.150", "Montageschiene, paarweise", "", "6", piece}));
  EXPECT_EQ(row(6), (Row{"", " ", "OL-100.010", "Profilverbinder", "", "2", piece}));
  EXPECT_EQ(row(7), Row(7));
}

// A line names its quantity in the article's own unit, as the material list
// gives it: the filler's kilograms and the joint tape's metres with their
// fractions, the boards and every counted article by the piece.
TEST_F(DetailList, AMeasuredArticlePrintsItsOwnUnit) {
  setList("Material", 0, {"1;0;7;Bad;1200 x 1150 mm;2;"});
  setList("DetailWand", 7, {"1;37;0;0;2,5;", "2;138;0;0;1,5;", "3;36;0;0;2,5;", "4;2;0;0;3;"});
  ASSERT_EQ(build(), LoadOutcome::Built);
  const struct {
    int row;
    const char* number;
    const char* quantity;
    const char* unitKey;
  } lines[] = {{3, "OL-800.900", "2,5", "Zusatztext_Mengeneinheit4"},
               {4, "OL-800.950", "1,5", "Zusatztext_Mengeneinheit6"},
               {5, nullptr, "2,5", "Zusatztext_Mengeneinheit1"},
               {6, "OL-100.010", "3", "Zusatztext_Mengeneinheit1"}};
  for (const auto& l : lines) {
    SCOPED_TRACE(l.row);
    if (l.number) {
      EXPECT_EQ(row(l.row, 3, 3), Row{l.number});
    }
    EXPECT_EQ(row(l.row, 6, 7), (Row{l.quantity, text(l.unitKey)}));
    EXPECT_FALSE(text(l.unitKey).empty());
  }
  EXPECT_NE(text("Zusatztext_Mengeneinheit4"), text("Zusatztext_Mengeneinheit1"));
}

TEST_F(DetailList, TheLastLabelDecidesThePageBreakBeforeThePicture) {
  struct Case {
    int wall;
    std::string label;
    bool newPage;
  };
  const Case cases[] = {{1, "15", true}, {1, "14", false}, {2, "20", false}, {2, "21", true}};
  set(94, 1237, "Value", "-1");
  for (const Case& c : cases) {
    doc = textdoc::Editor();
    const std::string wall = std::to_string(c.wall);
    setList("Material", 0, {"1;0;" + wall + ";A;B;1;"});
    setList("DetailWand", c.wall, {c.label + ";2;0;0;1;"});
    ASSERT_EQ(build(), LoadOutcome::Built);
    // Header, caption row, one line, then the picture row after a free row.
    EXPECT_EQ(row(4, 1, 1)[0], c.newPage ? "\f" : "") << c.wall << " " << c.label;
  }
}

TEST_F(DetailList, DemoProjectWithPicturesOnePagePerWall) {
  twoWalls();
  set(94, 1237, "Value", "-1");
  ASSERT_EQ(build(), LoadOutcome::Built);
  EXPECT_EQ(row(1, 1, 2), (Row{"1", "Bad OG"}));
  EXPECT_GE(listState().PageCount, 2);
  const std::string dump = textdoc::dumpDocument(doc.document());
  EXPECT_NE(dump.find("<picture id 1 bmp"), std::string::npos);
  EXPECT_NE(dump.find("<picture", dump.find("<picture id 1 bmp") + 1), std::string::npos);
}

}  // namespace
}  // namespace kav::walllists
