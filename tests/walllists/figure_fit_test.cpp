// The list frame's figures on one line: what counts as a figure, and a
// figure too wide for its cell set just so much smaller that the text
// component lays it out on one line, but never below 6 pt, while every
// other text keeps its type.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/laid_out_page.h"
#include "platform/textdoc/line_metrics.h"
#include "platform/textdoc/paragraph_box.h"
#include "platform/textdoc/qt_formats.h"
#include "program/lists/frame/character_widths.h"
#include "program/lists/frame/figure_fit.h"

namespace kav::walllists {
namespace {

TEST(FigureFit, WhatCountsAsAFigure) {
  const struct {
    std::u32string text;
    bool figure, amount;
  } cases[] = {
      {U"4.790,46", true, true},
      {U"1,234,567.89", true, true},
      {U"-12,50 EUR", true, true},
      {U" 99.999.999,99\u00a0EUR ", true, true},
      {U"0,0166666666666667", true, false},
      {U"2,000", true, false},
      {U"0,5 h", true, false},
      {U"1.234", true, false},
      {U"1200 x 1150 mm", true, false},
      {U"12,50 x 2,50", true, false},
      {U"5,85 m", true, true},  // printed as amounts are
      {U"001", true, false},
      {U"-,--", false, false},
      {U"", false, false},
      {U"Summe", false, false},
      {U"12,5 mm Gipskarton", false, false},
      {U"3 Stück", false, false},  // a word, not a unit
      {U"1.234,56 EUR netto", false, false},
      {U"Wand 3", false, false},
      {U"4.790,", false, false},
      {U"1200 x", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isFigure(c.text), c.figure) << textdoc::toUtf8(c.text);
    EXPECT_EQ(isAmount(c.text), c.amount) << textdoc::toUtf8(c.text);
  }
}

// One table, one cell a row, each in 9 pt Arial (bold where asked) as the
// list templates set their amounts, with the templates' gap of 70 twips.
struct Case {
  const char* text;
  int width;
  bool bold;
  bool smaller;  // set smaller by the frame
  bool breaks = false;  // wider than its cell in 6 pt too
};

std::string tableOf(const std::vector<Case>& cases) {
  std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\n";
  for (const Case& c : cases) {
    rtf += "\\trowd\\trgaph70\\trleft0\\cellx" + std::to_string(c.width) + "\\pard\\intbl\\plain\\f0\\fs18" +
           (c.bold ? "\\b " : " ") + c.text + "\\cell\\row\n";
  }
  return rtf + "\\pard\\par}";
}

size_t linesOf(const textdoc::Document& doc, const textdoc::Paragraph& p, double room) {
  return textdoc::ParagraphBox(doc, p, room, textdoc::PageNumbers{}, 0).lineSlots().size();
}

TEST(FigureFit, AFigureTooWideForItsCellIsSetJustSmallEnough) {
  const std::vector<Case> cases = {
      // The demo tender's unit-price and total columns (1100 twips).
      {"4.790,46", 1100, false, false},
      {"999.999,99", 1100, true, false},
      {"4.674.140,01", 1100, true, true},
      {"99.999.999,99", 1100, false, true},
      // The largest amount in the tender's unit-price column (711 twips):
      // too wide even in 6 pt, so set in it over two lines.
      {"99.999.999,99", 711, false, true, true},
      // A VELT amount column of 1070 twips, with its currency: in 6 pt,
      // its currency on a line of its own.
      {"1.558.046,67 EUR", 1070, false, true, true},
      // Hours as plain text in a column of 786 twips: readable, over two
      // lines; in a wider one on one line, smaller.
      {"0,0166666666666667", 786, false, true, true},
      {"0,0833333333333333", 1500, false, true},
      // A description is no figure: it breaks between its words.
      {"Gipskartonplatte 12,5 mm, 1250 x 2000 mm", 1500, false, false},
  };
  textdoc::Editor editor;
  ASSERT_TRUE(editor.loadRtfText(tableOf(cases)).isOk());
  const textdoc::Document before = editor.document();
  int expected = 0;
  for (const Case& c : cases) expected += c.smaller ? 1 : 0;
  EXPECT_EQ(fitFiguresToCells(editor), expected);

  const textdoc::Document& doc = std::as_const(editor).document();
  size_t row = 0;
  for (const textdoc::Block& block : doc.parts.at(textdoc::kMainText).blocks) {
    const auto* table = std::get_if<textdoc::Table>(&block);
    if (!table) continue;
    for (; row < table->rows.size() && row < cases.size(); ++row) {
      const Case& c = cases[row];
      SCOPED_TRACE(c.text);
      const textdoc::Paragraph& was =
          std::get<textdoc::Table>(before.parts.at(0).blocks[0]).rows[row].cells[0].paragraphs[0];
      const textdoc::Paragraph& is = table->rows[row].cells[0].paragraphs[0];
      const double room = c.width - 2 * 70;
      const int size = is.inlines.front().format.halfPoints;
      EXPECT_EQ(is.inlines.front().format.bold, c.bold);
      if (!c.smaller) {
        EXPECT_EQ(size, 18);
        EXPECT_EQ(is.format.spaceBefore, 0);
        continue;
      }
      EXPECT_LT(size, 18);
      EXPECT_GE(size, 12) << "below 6 pt";
      EXPECT_GT(linesOf(doc, was, room), 1u);
      EXPECT_EQ(textdoc::toUtf8(is.inlines.front().text), c.text);
      if (c.breaks) {
        EXPECT_EQ(size, 12);
        EXPECT_GT(linesOf(doc, is, room), 1u);
        continue;
      }
      EXPECT_EQ(linesOf(doc, is, room), 1u);
      // Half a point larger would break it again.
      textdoc::Paragraph larger = is;
      for (textdoc::Inline& in : larger.inlines) ++in.format.halfPoints;
      EXPECT_GT(linesOf(doc, larger, room), 1u) << size;
      // On the baseline of its own type: the smaller ascent comes before it.
      auto ascent = [&](const textdoc::Paragraph& p) {
        return textdoc::lineMetrics(textdoc::qtFont(doc, p.inlines.front().format)).ascent;
      };
      EXPECT_GT(is.format.spaceBefore, 0);
      EXPECT_NEAR(is.format.spaceBefore + ascent(is), ascent(was), 0.5);
    }
  }
  EXPECT_EQ(row, cases.size());
  // Fitted once, a document stays as it is.
  EXPECT_EQ(fitFiguresToCells(editor), 0);
}

// A wall's name in the tender's name column (954 twips): in the type of
// the text beside it where each word fits, else just so much smaller that
// its widest word does, breaking between its words.
TEST(FigureFit, AWallNameIsSetJustSmallEnoughForItsWords) {
  struct Name {
    const char* text;
    bool smaller;
  };
  CharacterWidths widths;  // kept for all of them, as a list keeps it for its document
  for (const Name& name : {Name{"Flur", false}, Name{"WC Turnhalle Nord", false}, Name{"Untergeschoss", true},
                           Name{"Dusche Untergeschoss", true}}) {
    SCOPED_TRACE(name.text);
    textdoc::Editor editor;
    ASSERT_TRUE(editor.loadRtfText(tableOf({{name.text, 954, false, false}})).isOk());
    const textdoc::Document& doc = std::as_const(editor).document();
    textdoc::Paragraph p = std::get<textdoc::Table>(doc.parts.at(0).blocks[0]).rows[0].cells[0].paragraphs[0];
    const double room = 954 - 2 * 70;
    EXPECT_EQ(fitWordsToCell(doc, p, room, widths), name.smaller);
    const int size = p.inlines.front().format.halfPoints;
    EXPECT_EQ(textdoc::toUtf8(p.inlines.front().text), name.text);
    if (!name.smaller) {
      EXPECT_EQ(size, 18);
      continue;
    }
    EXPECT_LT(size, 18);
    EXPECT_GE(size, 12) << "below 6 pt";
    // Its widest word on one line, which half a point larger breaks.
    textdoc::Paragraph word = p;
    word.inlines.resize(1);
    word.inlines.front().text = U"Untergeschoss";
    EXPECT_EQ(linesOf(doc, word, room), 1u);
    ++word.inlines.front().format.halfPoints;
    EXPECT_GT(linesOf(doc, word, room), 1u);
  }
}

// Widths kept for a document measure a type by its font's name: kept
// across documents whose font 0 is another font, they measure each as
// widths of its own do.
TEST(FigureFit, KeptWidthsMeasureEachFontByItsName) {
  CharacterWidths kept;
  textdoc::CharFormat format;
  format.halfPoints = 18;
  std::vector<double> measured;
  for (const char* font : {"Arial", "Courier New", "Arial"}) {
    textdoc::Document doc;
    doc.fonts = {textdoc::Font{font}};
    CharacterWidths own;
    measured.push_back(kept.of(doc, U"Untergeschoss 12", format));
    EXPECT_EQ(measured.back(), own.of(doc, U"Untergeschoss 12", format)) << font;
  }
  EXPECT_NE(measured[0], measured[1]);
  EXPECT_EQ(measured[0], measured[2]);
}

// A list whose figures all fit keeps the layout its editor holds: the
// document is not handed out for change.
TEST(FigureFit, AListWhoseFiguresFitIsLeftUntouched) {
  struct Changes : textdoc::Editor::DocumentCache {
    int* count;
    explicit Changes(int* c) : count(c) {}
    void changedFrom(int, size_t, int) override { ++*count; }
    void changedAll() override { ++*count; }
  };
  textdoc::Editor editor;
  ASSERT_TRUE(editor.loadRtfText(tableOf({{"4.790,46", 1100, false, false}, {"Summe", 600, true, false}})).isOk());
  int changes = 0;
  editor.setCache(std::make_unique<Changes>(&changes));
  EXPECT_EQ(fitFiguresToCells(editor), 0);
  EXPECT_EQ(changes, 0);
  ASSERT_TRUE(editor.loadRtfText(tableOf({{"4.674.140,01", 1100, true, true}})).isOk());
  changes = 0;
  EXPECT_EQ(fitFiguresToCells(editor), 1);
  EXPECT_GT(changes, 0);
}

}  // namespace
}  // namespace kav::walllists
