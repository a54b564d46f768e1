// What pagination does with text over pages (kept paragraphs and rows,
// repeated header rows, section breaks, page fields), and what it costs on
// hostile documents: each grows with a size n, and four times n must cost
// about four times as much (lines laid out, bytes painted), never sixteen.

#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>

#include <functional>
#include <string>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/paragraph_box.h"
#include "platform/textdoc/pdf_export.h"
#include "tests/textdoc/a4_document.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc {
namespace {

std::string rtf(const std::string& body, const std::string& setup = "") { return test::a4Rtf(body, setup); }

std::string repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// `n` paragraphs "<prefix> i".
std::string paragraphs(const std::string& prefix, int n, const std::string& format = "") {
  std::string out;
  for (int i = 1; i <= n; ++i) out += "\\pard" + format + " " + prefix + " " + std::to_string(i) + "\\par\n";
  return out;
}

Document load(const std::string& text) { return test::loadedDocument(text); }

// The first page on which a main-text paragraph starting with `text` begins;
// 0 when none does.
int pageOf(const DocumentLayout& layout, const std::string& text) {
  std::u32string wanted = toU32(text);
  for (int p = 1; p <= layout.pageCount(); ++p) {
    for (const PlacedLines& l : layout.page(p).lines) {
      if (l.part != kMainText || l.from != 0 || l.paragraph->inlines.empty()) continue;
      const std::u32string& first = l.paragraph->inlines.front().text;
      if (first.compare(0, wanted.size(), wanted) == 0) return p;
    }
  }
  return 0;
}

TEST(PageFlowTest, ParagraphsAndRowsMoveAsWordProcessorsMoveThem) {
  // A page of this setup holds 51 lines of the default font and a bit.
  struct Case {
    const char* name;
    std::string body;
    const char* text;  // the paragraph or row to look for
    int page;          // the page it begins on
    int pages;
  } cases[] = {
      {"page break before", "a\\par\\pard\\pagebb b\\par", "b", 2, 2},
      {"page break before at the top of a page", "\\pard\\pagebb a\\par", "a", 1, 1},
      {"section break", "a\\sect\\sectd b\\par", "b", 2, 2},
      {"continuous section", "a\\sect\\sectd\\sbknone b\\par", "b", 1, 1},
      {"heading kept with the next paragraph", paragraphs("f", 50) + "\\pard\\keepn Titel\\par\\pard n1\\line n2\\par",
       "Titel", 2, 2},
      {"heading without keep", paragraphs("f", 50) + "\\pard Titel\\par\\pard n1\\line n2\\par", "Titel", 1, 2},
      {"chain of kept paragraphs", paragraphs("f", 49) + "\\pard\\keepn T1\\par\\pard\\keepn T2\\par\\pard n\\par",
       "T1", 2, 2},
      {"kept together", paragraphs("f", 50) + "\\pard\\keep " + repeat("k\\line ", 4) + "k\\par", "k", 2, 2},
      {"orphan moves with widow control", paragraphs("f", 50) + "\\pard\\widctlpar " + repeat("w\\line ", 3) + "w\\par",
       "w", 2, 2},
      {"orphan stays without widow control", paragraphs("f", 50) + "\\pard " + repeat("w\\line ", 3) + "w\\par",
       "w", 1, 2},
      {"row kept together", paragraphs("f", 50) + "\\trowd\\trkeep\\cellx3000\\pard\\intbl r1\\line r2\\line r3\\line r4"
                                                   "\\cell\\row\\pard\\par", "r1", 2, 2},
      {"row split between lines", paragraphs("f", 50) + "\\trowd\\cellx3000\\pard\\intbl r1\\line r2\\line r3\\line r4"
                                                         "\\cell\\row\\pard\\par", "r1", 1, 2},
  };
  for (const Case& c : cases) {
    DocumentLayout layout(load(rtf(c.body)));
    EXPECT_EQ(pageOf(layout, c.text), c.page) << c.name;
    EXPECT_EQ(layout.pageCount(), c.pages) << c.name;
  }
}

TEST(PageFlowTest, HeaderRowsRepeatOnEveryPageOfTheirTable) {
  std::string rows = "\\trowd\\trhdr\\cellx3000\\pard\\intbl Kopf\\cell\\row\n";
  for (int i = 1; i <= 120; ++i) rows += "\\trowd\\cellx3000\\pard\\intbl Zeile " + std::to_string(i) + "\\cell\\row\n";
  DocumentLayout layout(load(rtf(rows + "\\pard Ende\\par")));
  ASSERT_EQ(layout.pageCount(), 3);
  for (int p = 1; p <= 3; ++p) {
    const PlacedLines first = layout.page(p).lines.front();
    EXPECT_EQ(toUtf8(first.paragraph->inlines.front().text), "Kopf") << "page " << p;
  }
  // A header taller than half the page is not repeated.
  std::string tall = "\\trowd\\trhdr\\cellx3000\\pard\\intbl " + repeat("K\\line ", 30) + "K\\cell\\row\n" + rows;
  DocumentLayout once(load(rtf(tall)));
  EXPECT_NE(toUtf8(once.page(2).lines.front().paragraph->inlines.front().text), "K");
}

// Footer "p/n (s)" over two sections of three and two pages: page fields show
// the current count, also after the document grew.
TEST(PageFlowTest, PageCountFieldsShowTheCurrentCount) {
  if (test::findProgram("pdftotext").empty()) GTEST_SKIP() << "poppler-utils (pdftotext) are not installed";
  auto field = [](const char* inst, const char* saved) {
    return std::string("{\\field{\\*\\fldinst ") + inst + "}{\\fldrslt " + saved + "}}";
  };
  std::string footer = "{\\footer\\pard Fuss " + field("PAGE", "1") + "/" + field("NUMPAGES", "9") + " (" +
                       field("SECTIONPAGES", "9") + ")\\par}";
  std::string body = "a\\page b\\page c\\sect\\sectd d\\page e\\par";
  Editor editor;
  ASSERT_TRUE(editor.loadRtfText(rtf(footer + body)).isOk());
  std::string path = test::tempPath("numpages.pdf");
  const char* expected[] = {"Fuss 1/5 (3)", "Fuss 2/5 (3)", "Fuss 3/5 (3)", "Fuss 4/5 (2)", "Fuss 5/5 (2)"};
  {
    DocumentLayout layout(editor.document());
    ASSERT_EQ(layout.pageCount(), 5);
    ASSERT_TRUE(writePdf(layout, path).isOk());
    for (int p = 1; p <= 5; ++p)
      EXPECT_NE(test::pdfPageText(path, p).find(expected[p - 1]), std::string::npos) << "page " << p;
  }
  // Twelve more pages: the count grows to two digits.
  editor.setSelectionStart(0);
  std::string more;
  for (int i = 0; i < 12; ++i) more += "x\f";
  editor.setSelectedText(more);
  DocumentLayout grown(editor.document());
  ASSERT_EQ(grown.pageCount(), 17);
  ASSERT_TRUE(writePdf(grown, path).isOk());
  EXPECT_NE(test::pdfPageText(path, 1).find("Fuss 1/17 (15)"), std::string::npos) << test::pdfPageText(path, 1);
  EXPECT_NE(test::pdfPageText(path, 17).find("Fuss 17/17 (2)"), std::string::npos);
}

TEST(PageFlowTest, UnusablePageSizesFallBackToTheDefaultPage) {
  struct Case { const char* setup; bool fallsBack; } cases[] = {
      {"\\paperw0\\paperh0", true},
      {"\\paperw1000\\paperh16838", true},
      {"\\paperw11906\\paperh16838\\margt9000\\margb7000", true},
      {"\\paperw11906\\paperh16838\\margl6000\\margr6000", true},
      {"\\paperw16838\\paperh11906", false},
      {"\\paperw2000\\paperh2000\\margl200\\margr200\\margt200\\margb200", false},
  };
  for (const Case& c : cases) {
    Document doc;
    ASSERT_TRUE(readRtf("{\\rtf1" + std::string(c.setup) + " a\\par}", doc));
    PageSetup used = usablePage(doc.page);
    EXPECT_EQ(used == PageSetup{}, c.fallsBack) << c.setup;
    DocumentLayout layout(doc);
    EXPECT_EQ(layout.pageSize(), QSizeF(used.width, used.height)) << c.setup;
  }
  DocumentLayout zero(load(rtf(paragraphs("z", 100), "\\paperw0\\paperh0")));
  EXPECT_EQ(zero.pageCount(), 2);
}

// ---- cost ----

struct Cost {
  int pages = 0;
  long long lines = 0;    // laid out for pagination and for painting every page
  long long painted = 0;  // bytes of paint commands of every page
  int keptBoxes = 0;      // most paragraph boxes held at once
};

Cost costOf(const std::string& text) {
  Document doc = load(text);
  Cost cost;
  long long before = ParagraphBox::linesLaidOut();
  DocumentLayout layout(doc);
  cost.pages = layout.pageCount();
  for (int p = 1; p <= layout.pageCount(); ++p) {
    QPicture picture;
    QPainter painter(&picture);
    layout.paintPage(painter, p);
    painter.end();
    cost.painted += picture.size();
    bool body = false;
    for (const PlacedLines& l : layout.page(p).lines) body = body || l.part == kMainText;
    EXPECT_TRUE(body) << "page " << p << " has no main text";
  }
  cost.lines = ParagraphBox::linesLaidOut() - before;
  cost.keptBoxes = layout.keptBoxCount();
  return cost;
}

TEST(LayoutCostTest, HostileDocumentsCostLinearly) {
  struct Case {
    const char* name;
    std::function<std::string(int)> document;
  } cases[] = {
      {"one paragraph over many pages", [](int n) { return rtf(repeat("x\\page ", n) + "\\par"); }},
      {"header taller than the page",
       [](int n) { return rtf("{\\header " + paragraphs("Kopf", n) + "}" + paragraphs("Text", n)); }},
      {"header of one long paragraph",
       [](int n) { return rtf("{\\header\\pard " + repeat("Kopf\\line ", n) + "\\par}" + paragraphs("Text", n)); }},
      {"page of no size", [](int n) { return rtf(paragraphs("Text", n), "\\paperw0\\paperh0"); }},
      {"table rows", [](int n) {
         return rtf(repeat("\\trowd\\cellx3000\\cellx6000\\pard\\intbl a\\cell b\\cell\\row\n", n) + "\\pard\\par");
       }},
      {"rows split over pages", [](int n) {
         return rtf("\\trowd\\cellx3000\\pard\\intbl " + repeat("z\\line ", n) + "z\\cell\\row\\pard\\par");
       }},
      {"tabs", [](int n) { return rtf(repeat("\\tab ", 20 * n) + "\\par"); }},
      {"word without blanks", [](int n) { return rtf(std::string(100 * n, 'w') + "\\par"); }},
      {"kept paragraphs", [](int n) { return rtf(paragraphs("k", n, "\\keepn\\keep\\widctlpar")); }},
  };
  for (const Case& c : cases) {
    Cost small = costOf(c.document(100)), large = costOf(c.document(400));
    SCOPED_TRACE(c.name);
    EXPECT_GT(large.pages, 0);
    EXPECT_LE(large.lines, 5 * small.lines + 100) << small.lines << " -> " << large.lines;
    EXPECT_LE(large.painted, 5 * small.painted + 10000) << small.painted << " -> " << large.painted;
  }
}

// Pagination keeps a bounded number of laid-out paragraphs for painting, and
// painting keeps those of the last pages only.
TEST(LayoutCostTest, LaidOutParagraphsKeptAreBounded) {
  const int paragraphCount = DocumentLayout::kRetainedBoxes + 4000;
  Cost cost = costOf(rtf(paragraphs("p", paragraphCount)));
  EXPECT_GT(cost.pages, 100);
  EXPECT_LE(cost.keptBoxes, DocumentLayout::kRetainedBoxes + 2 * 60);
}

// Long paragraphs are kept for painting as far as their memory allows, not
// by their number alone; of those beyond, the glyphs of their lines are
// kept, so that writing the PDF lays out no paragraph again.
TEST(LayoutCostTest, LaidOutParagraphsKeptAreBoundedByTheirSize) {
  std::string body;
  for (int i = 0; i < 600; ++i) body += "\\pard " + std::to_string(i) + " " + repeat("Wort ", 600) + "\\par ";
  Document doc = load(rtf(body));
  const long long before = ParagraphBox::linesLaidOut();
  DocumentLayout layout(doc);
  const long long paginated = ParagraphBox::linesLaidOut() - before;
  ASSERT_GT(layout.pageCount(), 100);
  // A paragraph of 3,000 characters holds far more than 48 bytes a character.
  const long long atLeast = 48LL * 3000;
  EXPECT_LE(layout.keptBoxCount(), DocumentLayout::kRetainedBytes / atLeast) << "of 600 paragraphs";
  EXPECT_GT(layout.keptBoxCount(), 10);
  // Their glyphs take some bytes a character.
  EXPECT_GT(layout.keptGlyphBytes(), 0);
  EXPECT_LE(layout.keptGlyphBytes(), 16LL * 3000 * 600);

  ASSERT_TRUE(writePdf(layout, test::tempPath("kept_by_size.pdf")).isOk());
  EXPECT_EQ(ParagraphBox::linesLaidOut() - before, paginated);
}

}  // namespace
}  // namespace kav::textdoc
