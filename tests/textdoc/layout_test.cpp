// Pagination: page breaks, tables over pages, headers and footers per page,
// pictures, the page count while a document changes, and the comparison with
// LibreOffice's conversion of the same RTF.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTextLayout>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <utility>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_counter.h"
#include "platform/textdoc/paragraph_box.h"
#include "platform/textdoc/page_flow.h"
#include "platform/textdoc/pdf_export.h"
#include "platform/textdoc/qt_formats.h"
#include "platform/textdoc/saved_page_count.h"
#include "tests/textdoc/a4_document.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/sample_documents.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc {
namespace {

using test::tempPath;

std::string rtf(const std::string& body, const std::string& setup = "") { return test::a4Rtf(body, setup); }

Document load(const std::string& text) { return test::loadedDocument(text); }

std::set<int> partsOn(const DocumentLayout& layout, int page) {
  std::set<int> out;
  for (const PlacedLines& l : layout.page(page).lines) out.insert(l.part);
  return out;
}

double bodyTop(const DocumentLayout& layout, int page) {
  double top = 1e9;
  for (const PlacedLines& l : layout.page(page).lines)
    if (l.part == kMainText) top = std::min(top, l.top);
  return top;
}

size_t cellCount(const DocumentLayout& layout) {
  size_t n = 0;
  for (int p = 1; p <= layout.pageCount(); ++p) n += layout.page(p).cells.size();
  return n;
}

// The templates' fonts are drawn with their metric twins: an amount in Arial
// takes the room it takes in Liberation Sans, not that of a wider stand-in.
TEST(LayoutTest, TemplateFontsDrawWithTheirMetricTwins) {
  Document doc = load("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}"
                      "{\\f2\\fmodern courier new;}{\\f3\\fswiss DejaVu Sans;}}\\f0 x\\par}");
  struct Case {
    int font;
    const char* drawnWith;
  } cases[] = {{0, "Liberation Sans"}, {1, "Liberation Serif"}, {2, "Liberation Mono"}, {3, "DejaVu Sans"}};
  for (const Case& c : cases) {
    CharFormat format;
    format.font = c.font;
    format.halfPoints = 20;
    QFont font = qtFont(doc, format);
    EXPECT_EQ(QFontInfo(font).family(), c.drawnWith) << c.font;
    QFont twin(c.drawnWith);
    twin.setPixelSize(font.pixelSize());
    EXPECT_EQ(QFontMetricsF(font).horizontalAdvance("1.225,76 EUR"),
              QFontMetricsF(twin).horizontalAdvance("1.225,76 EUR")) << c.font;
  }
}

TEST(LayoutTest, FormFeedsStartNewPages) {
  struct Case {
    const char* name;
    std::string body;
    int pages;
    size_t cells;  // cell frames over all pages
  } cases[] = {
      {"paragraph", "eins\\page zwei\\par", 2, 0},
      {"at a paragraph's end", "eins\\page\\par zwei\\par", 2, 0},
      {"in a cell", "\\trowd\\cellx3000\\cellx6000\\pard\\intbl oben\\page unten\\cell rechts\\cell\\row\\pard\\par", 2, 4},
      {"none", "eins\\line zwei\\par", 1, 0},
  };
  for (const Case& c : cases) {
    DocumentLayout layout(load(rtf(c.body)));
    EXPECT_EQ(layout.pageCount(), c.pages) << c.name;
    EXPECT_EQ(cellCount(layout), c.cells) << c.name;
    for (int p = 1; p <= layout.pageCount(); ++p) EXPECT_TRUE(partsOn(layout, p).count(kMainText)) << c.name << " page " << p;
  }
}

TEST(LayoutTest, TablesBreakBetweenRowsAndKeepEachRowsWidths) {
  // Rows kept together move whole to the next page; the others are split
  // between lines where the page ends.
  DocumentLayout kept(load(test::tenderRtf({.rows = 60, .longTexts = true, .keepRows = true})));
  DocumentLayout split(load(test::tenderRtf({.rows = 60, .longTexts = true})));
  ASSERT_GE(kept.pageCount(), 3);
  EXPECT_EQ(cellCount(kept), 61u * 5);
  EXPECT_GT(cellCount(split), 61u * 5);
  for (const DocumentLayout* layout : {&kept, &split})
    for (int p = 1; p <= layout->pageCount(); ++p)
      for (const PlacedCell& c : layout->page(p).cells) EXPECT_LE(c.rect.bottom(), 16838 - 1134 + 0.5) << "page " << p;

  DocumentLayout rows(load(rtf("\\trowd\\trleft0\\cellx2000\\cellx5000\\pard\\intbl a\\cell b\\cell\\row"
                               "\\trowd\\trleft0\\cellx1000\\cellx1500\\cellx6000\\pard\\intbl c\\cell d\\cell e\\cell\\row\\pard\\par")));
  const auto& cells = rows.page(1).cells;
  ASSERT_EQ(cells.size(), 5u);
  double widths[] = {2000, 3000, 1000, 500, 4500};
  for (size_t i = 0; i < cells.size(); ++i) EXPECT_DOUBLE_EQ(cells[i].rect.width(), widths[i]) << i;
  EXPECT_DOUBLE_EQ(cells[0].rect.left(), 1417);
  EXPECT_DOUBLE_EQ(cells[2].rect.top(), cells[0].rect.bottom());
}

TEST(LayoutTest, HeadersAndFootersSitOnTheirPages) {
  std::string parts = "{\\headerf\\pard erste Kopfzeile\\par}{\\header\\pard Kopfzeile\\par}"
                      "{\\footerf\\pard erste Fu\\'dfzeile\\par}{\\footer\\pard Fu\\'dfzeile\\par}";
  std::string body = "eins\\page zwei\\par";
  DocumentLayout titled(load(rtf(parts + body, "\\titlepg")));
  ASSERT_EQ(titled.pageCount(), 2);
  EXPECT_EQ(partsOn(titled, 1), (std::set<int>{kMainText, kFirstHeader, kFirstFooter}));
  EXPECT_EQ(partsOn(titled, 2), (std::set<int>{kMainText, kHeader, kFooter}));

  DocumentLayout plain(load(rtf(parts + body)));
  EXPECT_EQ(partsOn(plain, 1), (std::set<int>{kMainText, kHeader, kFooter}));
  EXPECT_DOUBLE_EQ(bodyTop(plain, 1), 1417);

  std::string tall = "{\\header\\pard 1\\line 2\\line 3\\line 4\\line 5\\line 6\\line 7\\line 8\\par}";
  DocumentLayout pushed(load(rtf(tall + body)));
  EXPECT_GT(bodyTop(pushed, 1), 1417 + 500);
}

TEST(LayoutTest, PictureRaisesItsLineAndShowsOnIt) {
  Editor editor;
  ASSERT_TRUE(editor.loadRtfText(rtf("vor  nach\\par")).isOk());
  const PlacedLines before = DocumentLayout(editor.document()).page(1).lines.front();
  double plain = before.bottom - before.top;
  ASSERT_TRUE(editor.insertPicture(test::dataPath("wall.bmp"), 3, 800, 800, 1));
  DocumentLayout layout(editor.document());
  const auto& para = std::get<Paragraph>(editor.document().parts.at(kMainText).blocks.front());
  const Picture* pic = nullptr;
  for (const Inline& in : para.inlines)
    if (in.picture) pic = in.picture.get();
  ASSERT_TRUE(pic);
  const PlacedLines raised = layout.page(1).lines.front();
  double height = raised.bottom - raised.top;
  EXPECT_GE(height, pic->goalHeight * pic->scaleY / 100.0);
  EXPECT_GT(height, plain);

  // The page shows it on that line: a blue square as large as the picture.
  QImage image(600, 850, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.scale(1 / 20.0, 1 / 20.0);
    layout.paintPage(painter, 1);
  }
  int blue = 0;
  for (int y = static_cast<int>(raised.top / 20); y < static_cast<int>(raised.bottom / 20); ++y)
    for (int x = 0; x < image.width(); ++x) {
      QColor c = image.pixelColor(x, y);
      if (c.blue() > c.red() + 60) ++blue;
    }
  const double side = pic->goalWidth * pic->scaleX / 100.0 / 20;
  EXPECT_GT(blue, side * side / 2);
}

TEST(LayoutTest, PageCountFollowsTheDocument) {
  Editor editor;
  ASSERT_TRUE(editor.loadRtfText(test::tenderRtf({.rows = 10})).isOk());
  EXPECT_EQ(pageCount(editor.document()), 1);
  editor.setSelectionStart(editor.cellStart(11, 2, 1));
  ASSERT_TRUE(editor.insertRows(2, 150));
  int grown = pageCount(editor.document());
  EXPECT_GE(grown, 3);
  for (int i = 0; i < 100; ++i) {
    editor.setSelectionStart(editor.cellStart(11, 2, 1));
    editor.deleteRow();
  }
  EXPECT_LT(pageCount(editor.document()), grown);
}

// The page count kept with the editor goes on from the last page before an
// edit: after every kind of edit, anywhere, it must be the count of the
// document laid out afresh. The document keeps headings with the next
// paragraph, repeats a header row, keeps rows together and breaks before a
// paragraph; one variant shows the page count in the main text.
TEST(LayoutTest, PageCountKeptWithTheEditorIsTheCountLaidOutAfresh) {
  auto body = [](bool countField) {
    std::string text = "{\\footer\\pard Seite {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\par}"
                       "\\pard\\keepn Kopf\\par\\pard Einleitung";
    if (countField) text += " von {\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 3}}";
    text += "\\par\\trowd\\trhdr\\cellx2000\\cellx9000\\intbl Pos\\cell Text\\cell\\row";
    for (int r = 1; r <= 70; ++r)
      text += "\\trowd\\cellx2000\\cellx9000\\intbl " + std::to_string(r) + "\\cell Zeile " + std::to_string(r) +
              "\\cell\\row";
    text += "\\pard\\keepn Zweiter Kopf\\par";
    for (int r = 1; r <= 30; ++r)
      text += "\\trowd\\trkeep\\cellx4000\\cellx9000\\intbl " + std::to_string(r) + "\\cell Posten\\line zwei\\cell\\row";
    return text + "\\pard\\pagebb Neue Seite\\par\\pard Ende\\par";
  };
  const std::string texts[] = {"", "kurz", "eine Zeile\r\nund noch eine\r\nund eine dritte\r\nund eine vierte",
                               "\f", std::string(400, 'x')};
  for (bool countField : {false, true}) {
    SCOPED_TRACE(countField ? "with NUMPAGES" : "without");
    Editor ed;
    ASSERT_TRUE(ed.loadRtfText(rtf(body(countField))).isOk());
    std::mt19937 rng(countField ? 7 : 3);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto text = [&] { return texts[pick(5)]; };
    ASSERT_GE(pageCount(ed), 3);
    for (int step = 1; step <= 250; ++step) {
      const Document& doc = std::as_const(ed).document();
      const Table* first = doc.findTable(11);
      int rows = first ? static_cast<int>(first->rows.size()) : 0;
      int length = doc.parts.at(kMainText).length();
      std::string edit;
      switch (pick(10)) {
        case 0: case 1: case 2:
          edit = "cell text";
          ed.setCellText(11 + pick(2), 1 + pick(std::max(rows, 1)), 1 + pick(2), text());
          break;
        case 3:
          edit = "rows inserted";
          ed.setSelectionStart(pick(length));
          if (ed.canInsertRows()) ed.insertRows(1 + pick(2), 1 + pick(6));
          break;
        case 4:
          edit = "row deleted";
          ed.setSelectionStart(pick(length));
          ed.deleteRow();
          break;
        case 5:
          edit = "text typed";
          ed.setSelectionStart(pick(length));
          ed.setSelectionLength(pick(4));
          ed.setSelectedText(text());
          break;
        case 6:
          edit = "bold";
          ed.setSelectionStart(pick(length));
          ed.setSelectionLength(pick(40));
          ed.setSelectionBold(pick(2));
          break;
        case 7:
          edit = "cell width";
          ed.setCellAttribute(11 + pick(2), 1 + pick(std::max(rows, 1)), 2, 1, 3000 + pick(4000));
          break;
        case 8:
          edit = "footer";
          ed.selectPart(kFooter);
          ed.setSelectionStart(0);
          ed.setSelectedText(pick(2) ? "x" : "Zeile\r\n");
          ed.selectPart(kMainText);
          break;
        case 9:
          edit = "margin";
          ed.setPageMargin(MarginSide::Top, 1000 + pick(1000));
          break;
      }
      int kept = pageCount(ed);
      ASSERT_EQ(kept, pageCount(std::as_const(ed).document())) << "step " << step << ": " << edit;
    }
  }
}

// A count that comes out with more digits than the page-count field was
// saved with (the list templates save "1") is laid out once more with it;
// the count kept with the editor stays the count laid out afresh as a list
// grows row by row past 9 and past 99 pages.
TEST(LayoutTest, PageCountKeptWithTheEditorAsTheCountGainsDigits) {
  const std::string text =
      "{\\footer\\pard Seite {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} von "
      "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}"
      "\\trowd\\cellx2000\\cellx9000\\intbl 0\\cell Zeile\\cell\\row\\pard Ende\\par";
  Editor ed;
  ASSERT_TRUE(ed.loadRtfText(rtf(text)).isOk());
  int checked = 0;
  for (int r = 1; r <= 1500; ++r) {
    ed.setSelectionStart(ed.cellStart(11, r, 1));
    ASSERT_TRUE(ed.insertRows(2, 1));
    ed.setCellText(11, r + 1, 2,
                   "Zeile " + std::to_string(r) + "\r\nzwei\r\ndrei" + (r % 3 == 0 ? "\r\nvier\r\nf\xc3\xbcnf\r\nsechs" : ""));
    int kept = pageCount(ed);
    if (r % 25 == 0 || (kept >= 9 && kept <= 11) || kept >= 99) {
      ASSERT_EQ(kept, pageCount(std::as_const(ed).document())) << "after row " << r;
      ++checked;
    }
  }
  EXPECT_GE(pageCount(ed), 100);
  EXPECT_GT(checked, 48);
}

// A footer that gains page fields or lines: the count kept with the editor
// is the count laid out afresh, whether the footer keeps its height (the
// pages stay) or grows past its margin (the main text gets less room).
TEST(LayoutTest, PageCountKeptWithTheEditorFollowsTheFooter) {
  std::string text = "{\\footer\\pard Seite\\par}";
  for (int r = 1; r <= 150; ++r)
    text += "\\trowd\\cellx2000\\cellx9000\\intbl " + std::to_string(r) + "\\cell Zeile\\cell\\row";
  Editor ed;
  ASSERT_TRUE(ed.loadRtfText(rtf(text + "\\pard Ende\\par")).isOk());
  const int before = pageCount(ed);
  ASSERT_GE(before, 3);
  struct Step {
    const char* name;
    std::function<void()> edit;
  } steps[] = {
      {"page number field", [&] {
         ed.setSelectionStart(6);
         ed.insertField("");
         ed.setFieldKind(ed.currentField(), 3);
       }},
      {"page count as text", [&] {
         ed.setSelectionStart(7);
         ed.insertField("");
         ed.setFieldText(" von " + std::to_string(before));
       }},
      {"many lines", [&] {
         ed.setSelectionStart(0);
         ed.setSelectedText(std::string(30 * 8, 'x') + "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
       }},
  };
  for (const Step& step : steps) {
    ASSERT_TRUE(ed.selectPart(kFooter));
    step.edit();
    ed.selectPart(kMainText);
    EXPECT_EQ(pageCount(ed), pageCount(std::as_const(ed).document())) << step.name;
  }
  EXPECT_GT(pageCount(ed), before);
}

// Edits that reach behind what the kept page count noted at a page's start:
// a change of format only, header rows that become repeated once a plain row
// follows them, and a chain of paragraphs kept together whose end decides
// where its start goes. Each is tried with the document shifted by 0 to 69
// lines, so that every place of the page breaks is met.
TEST(LayoutTest, PageCountKeptWithTheEditorFollowsEditsThatReachBack) {
  auto lines = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "\\pard Zeile\\par";
    return text;
  };
  auto row = [](const std::string& flags, const std::string& text) {
    return "\\trowd" + flags + "\\cellx2000\\cellx9000\\intbl 1\\cell " + text + "\\cell\\row";
  };
  const std::string xs(150, 'x');
  struct Case {
    const char* name;
    std::function<std::string()> body;
    std::function<void(Editor&)> edit;
  } cases[] = {
      {"bold everywhere",
       [&] {
         std::string text;
         for (int r = 0; r < 40; ++r) text += row("", xs);
         return text + "\\pard Ende\\par";
       },
       [](Editor& ed) {
         ed.setSelectionStart(0);
         ed.setSelectionLength(1 << 30);
         ed.setSelectionBold(1);
       }},
      {"a narrow cell",
       [&] {
         std::string text;
         for (int r = 0; r < 40; ++r) text += row("", xs);
         return text + "\\pard Ende\\par";
       },
       [](Editor& ed) { ed.setCellAttribute(11, 30, 2, 1, 600); }},
      {"header rows followed by plain ones",
       [&] {
         std::string tall = "Kopf\\line 2\\line 3\\line 4\\line 5";
         return row("\\trhdr", tall) + row("\\trhdr", tall) + row("\\trhdr", tall) + "\\pard Ende\\par";
       },
       [](Editor& ed) {
         ed.setSelectionStart(ed.cellStart(11, 3, 1));
         ASSERT_TRUE(ed.insertRows(2, 150));
       }},
      {"a table row a chain looked at",
       [&] { return "\\pard\\keepn Kopf\\par\\pard\\keepn Unterkopf\\page\\par" + row("", "Zeile") + lines(5); },
       [](Editor& ed) {
         std::string tall;
         for (int i = 0; i < 40; ++i) tall += "Zeile\r\n";
         ASSERT_TRUE(ed.setCellText(11, 1, 2, tall));
       }},
      {"a chain kept together made short",
       [&] {
         std::string text;
         for (int p = 0; p < 30; ++p) text += "\\pard\\keepn Kette " + std::to_string(p) + "\\line zweite Zeile\\par";
         return text + lines(40);
       },
       [](Editor& ed) {
         ASSERT_TRUE(ed.find("Kette 12", 0));
         int from = ed.selectionStart();
         ASSERT_TRUE(ed.find("Kette 29", 0));
         int to = ed.selectionStart();
         ed.setSelectionStart(from);
         ed.setSelectionLength(to - from);
         ed.setSelectedText("kurz");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int shift = 0; shift < 70; ++shift) {
      Editor ed;
      ASSERT_TRUE(ed.loadRtfText(rtf(lines(shift) + c.body())).isOk());
      pageCount(ed);  // notes where the pages start
      c.edit(ed);
      ASSERT_EQ(pageCount(ed), pageCount(std::as_const(ed).document())) << "shifted by " << shift << " lines";
    }
  }
}

// A list writes into rows it inserted below the caret and leaves the unused
// ones below what it wrote until it is finished; the count kept with the
// editor places the rows behind an edit by what it knew of them. After each
// edit - in the rows written, in the unused ones or in the template's rows
// behind them (one with a page number, one kept together) - it must be the
// count of the document laid out afresh.
TEST(LayoutTest, PageCountKeptWithTheEditorAsAListWritesIntoRowsInsertedAhead) {
  const std::string cells = "\\cellx1000\\cellx6000\\cellx9000\\intbl ";
  // The row the list starts in, copied by every row inserted: of an exact
  // height (kept together, its text may reach below), or of a least height
  // with lines of three sizes (split over two pages, line by line).
  const std::string starts[] = {"\\trowd\\trrh-200" + cells + "\\cell\\cell\\cell\\row",
                                "\\trowd\\trrh700" + cells + "\\fs16\\cell\\fs24\\cell\\fs48\\cell\\row"};
  std::string words;
  for (int i = 0; i < 100; ++i) words += "Wand ";
  const std::string texts[] = {"", "kurz", "eine Zeile\r\nund noch eine\r\nund eine dritte", "\f", words};
  for (const std::string& start : starts) {
    SCOPED_TRACE(start);
    const std::string text =
        "{\\footer\\pard Seite {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} von "
        "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}"
        "\\trowd\\trhdr" + cells + "Pos\\cell Text\\cell Menge\\cell\\row" + start +
        "\\trowd" + cells + "\\cell Seite {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}\\cell\\cell\\row"
        "\\trowd\\trkeep" + cells + "\\cell Summe\\line netto\\cell\\cell\\row"
        "\\pard Ende\\par";
    Editor ed;
    ASSERT_TRUE(ed.loadRtfText(rtf(text)).isOk());
    std::mt19937 rng(11);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto rows = [&] { return static_cast<int>(std::as_const(ed).document().findTable(11)->rows.size()); };
    auto same = [&] { return pageCount(ed) == pageCount(std::as_const(ed).document()); };
    int row = 2;  // where the list writes next
    std::vector<Row> aside;  // rows taken off the table's end, the next to come back last
    ASSERT_EQ(pageCount(ed), 1);
    for (int step = 1; step <= 400; ++step) {
      const int below = row + 1 + pick(std::max(rows() - row, 1));  // a row behind the caret's, or none
      std::string edit;
      switch (pick(14)) {
        case 0: case 1: case 2: case 3: case 4:
          edit = "a block written";
          ed.setSelectionStart(ed.cellStart(11, row, 1));
          ASSERT_TRUE(ed.insertRows(2, 3 + pick(3)));
          ed.setCellText(11, row, 2, texts[pick(5)]);
          if (pick(2)) ed.setCellAttribute(11, row + 1, 1, 1, 600 + 200 * pick(3));
          row += 1 + pick(2);
          break;
        case 5: {
          edit = "bold over rows";
          const int last = std::min(below + pick(3), rows());
          for (int r = below; r <= last; ++r) ed.setCellText(11, r, 2, texts[4]);
          ASSERT_TRUE(same()) << "step " << step << ": written";
          const int from = ed.cellStart(11, below, 1);
          ed.setSelectionStart(from);
          ed.setSelectionLength(ed.cellStart(11, last, 3) - from);
          ed.setSelectionBold(1);
          break;
        }
        case 6:
          edit = "a row behind written";
          ed.setCellText(11, below, 2 + pick(2), texts[pick(5)]);
          break;
        case 7:
          edit = "a row behind made narrow";
          ed.setCellText(11, below, 2, texts[4]);
          ASSERT_TRUE(same()) << "step " << step << ": written";
          ed.setCellAttribute(11, below, 2, 1, 1500 + 1000 * pick(3));
          break;
        case 8:
          edit = "a row behind deleted";
          ed.setSelectionStart(ed.cellStart(11, below, 1));
          ed.deleteRow();
          break;
        case 9:
          edit = "rows inserted at a row behind";
          ed.setCellText(11, below, 2, texts[pick(5)]);
          ASSERT_TRUE(same()) << "step " << step << ": written";
          ed.setSelectionStart(ed.cellStart(11, below, 1));
          ed.insertRows(1 + pick(2), 1 + pick(8));
          break;
        case 10:
          edit = "the last row deleted";
          ed.setSelectionStart(ed.cellStart(11, rows(), 1));
          ed.deleteRow();
          break;
        case 11:
          edit = "text typed behind";
          ed.setSelectionStart(ed.cellStart(11, below, 2));
          ed.setSelectedText(texts[pick(5)]);
          break;
        case 12: {
          edit = "the rows behind taken off";
          std::vector<Row> taken;
          if (!ed.takeRows(11, below, taken)) break;
          aside.insert(aside.end(), std::make_move_iterator(taken.rbegin()), std::make_move_iterator(taken.rend()));
          break;
        }
        case 13: {
          edit = "rows put back";
          std::vector<Row> back;
          for (int n = 1 + pick(8); n > 0 && !aside.empty(); --n) {
            back.push_back(std::move(aside.back()));
            aside.pop_back();
          }
          ASSERT_TRUE(ed.appendRows(11, std::move(back)));
          break;
        }
      }
      row = std::min(row, rows());
      ASSERT_TRUE(same()) << "step " << step << ": " << edit;
    }
    EXPECT_GE(pageCount(ed), 12);
  }
}

// The count the page-count fields were saved with, the first guess of a
// count, is kept with the editor from the rows above and behind each edit;
// after edits anywhere in a table whose rows hold such fields it is the one
// read from the whole document.
TEST(LayoutTest, SavedPageCountKeptWithTheEditorIsTheOneReadAfresh) {
  struct Kept final : Editor::DocumentCache {
    SavedPageCount saved;
    void changedFrom(int, size_t block, int row) override { saved.changedFrom(block, static_cast<size_t>(row)); }
    void changedRowsFrom(int, size_t block, int row, size_t, size_t rowsBehind) override {
      saved.changedRowsFrom(block, static_cast<size_t>(row), rowsBehind);
    }
    void changedAll() override { saved.changedAll(); }
  };
  std::mt19937 rng(5);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::string text = "\\pard Kopf\\par";
  for (int r = 0; r < 60; ++r)
    text += "\\trowd\\cellx2000\\cellx9000\\intbl " + std::to_string(r) + "\\cell von {\\field{\\*\\fldinst NUMPAGES}"
            "{\\fldrslt " + std::to_string(1 + pick(400)) + "}}\\cell\\row";
  Editor ed;
  ASSERT_TRUE(ed.loadRtfText(rtf(text + "\\pard Ende\\par")).isOk());
  auto kept = std::make_unique<Kept>();
  Kept& k = *kept;
  ed.setCache(std::move(kept));
  auto rows = [&] { return static_cast<int>(std::as_const(ed).document().findTable(11)->rows.size()); };
  std::vector<Row> aside;
  for (int step = 1; step <= 300 && rows() > 1; ++step) {
    const int row = 1 + pick(rows());
    switch (pick(6)) {
      case 0: ed.setCellText(11, row, 2, "kurz"); break;
      case 1: ed.setSelectionStart(ed.cellStart(11, row, 1)); ed.insertRows(1 + pick(2), 1 + pick(5)); break;
      case 2: ed.setSelectionStart(ed.cellStart(11, row, 1)); ed.deleteRow(); break;
      case 3: ed.setCellAttribute(11, row, 2, 1, 3000 + pick(4000)); break;
      case 4: ed.takeRows(11, std::max(row, rows() - pick(8)), aside); break;
      case 5: ed.appendRows(11, std::exchange(aside, {})); break;
    }
    const Document& doc = std::as_const(ed).document();
    ASSERT_EQ(k.saved.value(doc), savedPageCount(doc)) << "step " << step;
  }
}

// Cells that read alike are laid out once for painting, and each still
// shows its own selection and gives its own positions; a cell bold or in a
// narrower column is laid out on its own.
TEST(LayoutTest, ParagraphsThatReadAlikeShareOneBoxYetKeepTheirPlaces) {
  auto row = [](int right, const std::string& text) {
    return "\\trowd\\cellx" + std::to_string(right) + "\\pard\\intbl " + text + "\\cell\\row";
  };
  DocumentLayout layout(load(rtf(row(4000, "gleich gleich") + "\\pard Mitte\\par" + row(4000, "gleich gleich") +
                                 row(4000, "{\\b gleich gleich}") + row(1500, "gleich gleich") + "\\pard\\par")));
  std::vector<PlacedLines> cells;
  for (const PlacedLines& l : layout.page(1).lines)
    if (l.part == kMainText && l.paragraph && !l.paragraph->inlines.empty() &&
        l.paragraph->inlines.front().text.find(U"gleich") == 0)
      cells.push_back(l);
  ASSERT_EQ(cells.size(), 4u);
  const PlacedLines &first = cells[0], &second = cells[1], &bold = cells[2], &narrow = cells[3];
  ASSERT_TRUE(first.box());
  EXPECT_EQ(second.box(), first.box());
  EXPECT_NE(bold.box(), first.box());
  EXPECT_NE(narrow.box(), first.box());
  EXPECT_GT(narrow.to - narrow.from, first.to - first.from) << "the narrow cell breaks its line";

  // A click into the second cell lands in the second cell.
  QPointF inside(second.origin.x() + 200, (second.top + second.bottom) / 2);
  int pos = layout.positionAt(1, inside);
  EXPECT_GT(pos, second.startPos);
  EXPECT_LT(pos, second.startPos + second.paragraph->length());

  // The second cell selected: the highlight stands over it, not over the first.
  QImage image(600, 850, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.scale(1 / 20.0, 1 / 20.0);
    layout.paintPage(painter, 1, second.startPos, second.startPos + second.paragraph->length());
  }
  auto highlighted = [&](const PlacedLines& l) {
    int hits = 0;
    for (int y = static_cast<int>(l.top / 20) + 1; y < static_cast<int>(l.bottom / 20); ++y)
      for (int x = static_cast<int>(l.origin.x() / 20); x < static_cast<int>((l.origin.x() + 1500) / 20); ++x)
        if (image.pixelColor(x, y) == QColor(51, 153, 255)) ++hits;
    return hits;
  };
  EXPECT_GT(highlighted(second), 0);
  EXPECT_EQ(highlighted(first), 0);
}

// Text shows its own colour whatever pen the painter held before: automatic
// and black text black, red text red.
TEST(LayoutTest, TextIsDrawnInItsOwnColour) {
  DocumentLayout layout(load(rtf("\\fs48 {\\cf1 Schwarz}\\par {\\cf2 Rot}\\par Auto\\par",
                                 "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}")));
  QImage image(600, 850, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setPen(QPen(Qt::green, 3));
    painter.scale(1 / 20.0, 1 / 20.0);
    layout.paintPage(painter, 1);
  }
  std::vector<PlacedLines> lines;
  for (const PlacedLines& l : layout.page(1).lines)
    if (l.part == kMainText) lines.push_back(l);
  ASSERT_EQ(lines.size(), 3u);
  struct Counts {
    int black = 0, red = 0, other = 0;
  };
  auto inks = [&](const PlacedLines& l) {
    Counts c;
    for (int y = static_cast<int>(l.top / 20); y < static_cast<int>(l.bottom / 20); ++y)
      for (int x = 0; x < image.width(); ++x) {
        QColor p = image.pixelColor(x, y);
        if (p == Qt::white) continue;
        if (p.red() < 100 && p.green() < 100 && p.blue() < 100) ++c.black;
        else if (p.red() > 150 && p.green() < 100 && p.blue() < 100) ++c.red;
        else if (p.green() > p.red() + 50) ++c.other;
      }
    return c;
  };
  for (int i : {0, 2}) {
    Counts c = inks(lines[i]);
    EXPECT_GT(c.black, 20) << i;
    EXPECT_EQ(c.red, 0) << i;
    EXPECT_EQ(c.other, 0) << i;
  }
  Counts red = inks(lines[1]);
  EXPECT_GT(red.red, 20);
  EXPECT_EQ(red.black, 0);
  EXPECT_EQ(red.other, 0);
}

// A paragraph whose text is in one format that its paragraph mark does not
// share is drawn in the text's font: as wide as that font makes the word.
TEST(LayoutTest, TextInOneFormatIsDrawnInThatFormat) {
  Document doc = load(rtf("{\\fs48\\b Breit}\\par {\\fs48\\b Breit}{\\fs16 klein}\\par"));
  DocumentLayout layout(doc);
  QImage image(600, 850, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.scale(1 / 20.0, 1 / 20.0);
    layout.paintPage(painter, 1);
  }
  CharFormat big;
  big.halfPoints = 48;
  big.bold = true;
  const double wide = QFontMetricsF(qtFont(doc, big)).horizontalAdvance(QStringLiteral("Breit")) / 20;
  const LaidOutPage page = layout.page(1);
  const PlacedLines& alone = page.lines.at(0);
  const PlacedLines& mixed = page.lines.at(1);
  auto inkWidth = [&](const PlacedLines& l) {
    int left = image.width(), right = -1;
    for (int y = static_cast<int>(l.top / 20); y < static_cast<int>(l.bottom / 20); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != Qt::white) left = std::min(left, x), right = std::max(right, x);
    return right - left + 1;
  };
  EXPECT_NEAR(inkWidth(alone), wide, wide * 0.15);
  EXPECT_GT(inkWidth(mixed), inkWidth(alone));
}

// Text behind a tab stands where its stop says: from a left stop on, ending
// at a right one, centred on a centred one. A decimal stop ends it as a
// right one does, with a separator or without: figures of as many decimals
// stand aligned.
TEST(LayoutTest, TextBehindATabStandsAsItsStopSays) {
  constexpr int kLeft = 1417, kStop = 6000;  // the margin and the stop, in twips
  enum Edge { LeftEdge, RightEdge, Middle };
  struct Case {
    const char* stop;
    const char* text;
    Edge edge;   // of the text's ink that stands at the stop
  };
  const Case cases[] = {
      {"\\tx6000", "Betrag", LeftEdge},
      {"\\tqr\\tx6000", "Betrag", RightEdge},
      {"\\tqr\\tx6000", "{\\fs16 1.191,70 EUR}", RightEdge},
      {"\\tqc\\tx6000", "Mitte der Zeile", Middle},
      {"\\tqdec\\tx6000", "1191", RightEdge},
      {"\\tqdec\\tx6000", "1.191,70", RightEdge},
  };
  std::string body;
  for (const Case& c : cases) body += std::string("\\pard") + c.stop + "\\tab " + c.text + "\\par\n";
  DocumentLayout layout(load(rtf(body)));
  constexpr double kScale = 10;  // twips a pixel
  QImage image(static_cast<int>(11906 / kScale), static_cast<int>(16838 / kScale), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.scale(1 / kScale, 1 / kScale);
    layout.paintPage(painter, 1);
  }
  const LaidOutPage page = layout.page(1);
  ASSERT_EQ(page.lines.size(), std::size(cases));
  // The ink of a line, in twips from the margin: its left and right edge.
  auto ink = [&](const PlacedLines& l) {
    int left = image.width(), right = -1;
    for (int y = static_cast<int>(l.top / kScale); y < static_cast<int>(l.bottom / kScale); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != Qt::white) left = std::min(left, x), right = std::max(right, x + 1);
    return std::pair<double, double>(left * kScale - kLeft, right * kScale - kLeft);
  };
  constexpr double kBearing = 40;  // room a glyph's side bearing leaves between its ink and its edge
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto [left, right] = ink(page.lines[i]);
    const double at = cases[i].edge == LeftEdge ? left : cases[i].edge == RightEdge ? right : (left + right) / 2;
    EXPECT_NEAR(at, kStop, kBearing) << cases[i].stop << " " << cases[i].text << ": ink " << left << "-" << right;
  }
}

// Where the layout keeps the glyphs of its lines instead of the laid-out
// paragraphs, painting gives the same PDF, byte for byte, and the same pixels
// as with the paragraphs kept or laid out again: text in colours, bold and
// italic, on tabs, justified, centred and to the right, in a fallback font,
// long words broken anywhere, line and page breaks, table cells, headers and
// footers with page numbers, and what the glyphs do not take (underlined
// text, pictures, lines of nothing but coloured tabs).
TEST(LayoutTest, KeptGlyphsPaintWhatTheLaidOutParagraphsPaint) {
  const std::string cjk = "\\u20013?\\u25991?\\u23383?";
  const std::string field = "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}";
  std::string body = "{\\header\\pard Kopf {\\cf1 rot}\\tab {\\b fett}\\par}"
                     "{\\footer\\pard\\qc Seite " + field + "\\par}\n\\pard vor  nach\\par\n";
  for (int i = 0; i < 40; ++i)
    body += "\\pard\\qj Blocksatz " + cjk + " mit Text, der gedehnt wird, {\\cf2 blau " + cjk + "} und " +
            "{\\i kursiv} noch ein paar Worte mehr, damit die Zeile bricht " + std::to_string(i) + "\\par\n";
  body += "\\pard\\qc {\\cf1 zentriert rot} und {\\b fett}\\tab {\\cf2\\tab}\\tab x\\par\n"
          "\\pard {\\cf1 \\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab\\tab}\\par\n"
          "\\pard {\\cf1 rot   }{\\cf2     blau     }\\line {\\cf1 nach dem Umbruch}\\line\\par\n"
          "\\pard\\qr Rechts {\\cf2 \\u945?\\u946?\\u947? \\u10003? \\u8364?}\\par\n"
          "\\pard " + std::string(600, 'W') + "\\par\n"
          "\\pard {\\cf1 " + std::string(700, 'w') + "}\\par\n"
          "\\pard\\fi-567\\li567\\tx567\\tx2000 1.\\tab Aufz\\'e4hlung {\\cf1\\tab rot} weiter\\par\n"
          "\\pard\\tx3000 Menge\\tab 12 St\\'fcck\\tab\\tab\\par\n"
          "\\pard\\tqr\\tx5000\\tqc\\tx7000\\tqdec\\tx8500 Summe\\tab {\\cf1 1.191,70}\\tab {\\b Mitte}\\tab 2,5\\par\n"
          "\\pard vor dem Umbruch\\page danach {\\cf1 rot}\\par\n"
          "\\pard {\\ul unterstrichen} und nicht\\par\n";
  for (int r = 0; r < 30; ++r)
    body += "\\trowd\\clbrdrb\\brdrs\\brdrw10\\cellx3000\\cellx9000\\pard\\intbl " + std::to_string(r % 3) +
            "\\cell {\\cf1 gleich} Zelle\\tab " + cjk + "\\line zweite Zeile\\cell\\row\n";
  body += "\\pard\\par";
  Editor editor;
  ASSERT_TRUE(editor.loadRtfText("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}"
                                 "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n" + body + "}")
                  .isOk());
  ASSERT_TRUE(editor.insertPicture(test::dataPath("wall.bmp"), 4, 400, 400, 1));
  const Document& doc = std::as_const(editor).document();

  DocumentLayout boxes(doc);
  DocumentLayout glyphs(doc, {.boxBytes = 0});
  DocumentLayout neither(doc, {.boxBytes = 0, .glyphBytes = 0});
  ASSERT_GT(boxes.pageCount(), 2);
  EXPECT_EQ(boxes.keptGlyphBytes(), 0);
  EXPECT_EQ(neither.keptGlyphBytes(), 0);
  // Most runs of lines are drawn from glyphs.
  int drawn = 0, all = 0;
  for (int p = 1; p <= glyphs.pageCount(); ++p)
    for (const PlacedLines& l : glyphs.page(p).lines) {
      ++all;
      drawn += l.glyphs() != nullptr;
      EXPECT_EQ(l.box(), nullptr);
    }
  EXPECT_GT(drawn, all * 3 / 4) << all;
  EXPECT_LT(drawn, all);

  auto pdf = [](const DocumentLayout& layout) {
    const std::string path = tempPath("kept_glyphs.pdf");
    EXPECT_TRUE(writePdf(layout, path).isOk());
    std::string bytes = test::readFile(path);
    const size_t date = bytes.find("/CreationDate (");
    if (date != std::string::npos) bytes.erase(date, bytes.find(')', date) - date);
    return bytes;
  };
  auto pixels = [](const DocumentLayout& layout, int page) {
    QImage image(600, 850, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(1 / 20.0, 1 / 20.0);
    layout.paintPage(painter, page);
    return image;
  };
  const std::string expected = pdf(boxes);
  EXPECT_TRUE(pdf(glyphs) == expected) << "drawn from glyphs";
  EXPECT_TRUE(pdf(neither) == expected) << "laid out again";
  for (int p = 1; p <= boxes.pageCount(); ++p) EXPECT_TRUE(pixels(glyphs, p) == pixels(boxes, p)) << "page " << p;
}

TEST(LayoutTest, PdfSaveWritesWholeFilesOnly) {
  DocumentLayout layout(load(test::tenderRtf({.rows = 60})));
  std::string path = tempPath("save.pdf");
  ASSERT_TRUE(writePdf(layout, path).isOk());
  EXPECT_EQ(test::readFile(path).substr(0, 5), "%PDF-");

  std::string missing = tempPath("no/such/folder/save.pdf");
  Status failed = writePdf(layout, missing);
  EXPECT_FALSE(failed.isOk());
  EXPECT_NE(failed.message().find(missing), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(missing).parent_path()));
}

// The detail list's page numbering, made through the editing interface on
// the template's footers: "Seite: n von m" on every page.
TEST(LayoutTest, PageNumberFieldsMadeByTheWindowsShowTheirPage) {
  if (test::findProgram("pdftotext").empty() || test::findProgram("pdfinfo").empty())
    GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
  Editor editor;
  ASSERT_TRUE(editor.loadRtfFile(test::dataPath("template.rtf")).isOk());
  editor.setSelectionStart(editor.cellStart(12, 2, 1));
  ASSERT_TRUE(editor.insertRows(2, 120));
  int pages = pageCount(editor.document());
  ASSERT_GE(pages, 3);
  for (int part : {kFirstFooter, kFooter}) {
    ASSERT_TRUE(editor.selectPart(part));
    editor.setSelectionStart(7);
    editor.setSelectedText("  ");
    editor.insertField("");
    ASSERT_TRUE(editor.setFieldKind(editor.currentField(), 3));
    editor.setSelectionStart(9);
    editor.setSelectedText("  ");
    editor.insertField("");
    ASSERT_TRUE(editor.setFieldText(" von  " + std::to_string(pages)));
    editor.selectPart(kMainText);
  }
  DocumentLayout layout(editor.document());
  ASSERT_EQ(layout.pageCount(), pages);
  std::string path = tempPath("numbered.pdf");
  ASSERT_TRUE(writePdf(layout, path).isOk());
  for (int p = 1; p <= pages; ++p) {
    std::string text = test::pdfPageText(path, p);
    std::string expected = "Seite: " + std::to_string(p) + " von " + std::to_string(pages);
    std::string squeezed;
    for (char c : text)
      if (c != ' ' || (squeezed.size() && squeezed.back() != ' ')) squeezed += c;
    EXPECT_NE(squeezed.find(expected), std::string::npos) << "page " << p << ":\n" << text;
  }
}

// The document of 60 rows as our writer saves it, laid out by us and by
// LibreOffice, in a font installed as TrueType and in the templates' Arial
// (a substitute here); page-number fields must read the page they stand on.
// Inputs that strain the line breaking: every one is laid out completely,
// with text on every page, in a number of pages its lines call for.
TEST(LayoutTest, StrainingInputsGiveTheirTextOnSensiblyManyPages) {
  auto repeated = [](const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
  };
  // A word in a table cell 100 twips wide: each letter is wider than the
  // cell and stands on a line of its own.
  auto narrowCell = [&](int letters) {
    return rtf("\\trowd\\trgaph0\\cellx100\\pard\\intbl " + repeated("a", letters) + "\\cell\\row\\pard\\par");
  };
  // A word of letters higher than a page's half: one letter a page.
  auto hugeLetters = [&](int letters) { return rtf("{\\fs1000 " + repeated("W", letters) + "}\\par"); };
  const std::string stops = "\\tx1000\\tx2000\\tx3000\\tx4000\\tx5000\\tx6000\\tx7000\\tx8000 ";
  auto pagesOf = [](const std::string& text) { return DocumentLayout(load(text)).pageCount(); };
  const int cellPages = pagesOf(narrowCell(256));  // broken by the text engine itself

  struct Case {
    const char* what;
    std::string text;
    int fewest, most;
  };
  const Case cases[] = {
      {"257 letters in a narrow cell", narrowCell(257), cellPages, cellPages + 1},
      {"2,000 letters in a narrow cell", narrowCell(2000), (cellPages - 1) * 2000 / 256, cellPages * 2000 / 256 + 1},
      {"257 letters of 500 points", hugeLetters(257), 257, 258},
      {"2,000 tabs at eight stops of the paragraph", rtf("\\pard" + stops + repeated("Pos\\tab ", 2000) + "\\par"), 2, 12},
      {"a word of 300,000 letters", rtf(repeated("abcdefghij", 30000) + "\\par"), 30, 150},
      {"300,000 letters in words, justified",
       rtf("\\pard\\qj " + repeated("Wort Wörter Text\\tab ", 15000) + "\\par"), 30, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocumentLayout layout(load(c.text));
    EXPECT_TRUE(layout.complete());
    EXPECT_GE(layout.pageCount(), c.fewest);
    EXPECT_LE(layout.pageCount(), c.most);
    int blank = 0;
    for (int p = 1; p <= layout.pageCount(); ++p) blank += layout.page(p).lines.empty();
    EXPECT_EQ(blank, 0) << "pages without text";
    RecordProperty(c.what, layout.pageCount());
  }
}

// A long paragraph is laid out in pieces; its lines break where one layout
// of the whole paragraph breaks them, with tab stops of its own as well.
TEST(LayoutTest, ALongParagraphBreaksAsOneLayoutOfItWould) {
  Document doc = load(rtf("\\pard\\tx1500\\tx4000\\tx6100 x\\par"));
  Paragraph& para = std::get<Paragraph>(doc.parts.at(kMainText).blocks.front());
  std::u32string text;
  for (int i = 0; text.size() < 20000; ++i)
    text += (i % 7 == 0 ? U"Montageelement\t" : i % 3 == 0 ? U"Wand " : U"Vorwandinstallation ");
  para.inlines.front().text = text;
  const double width = 9000;
  ParagraphBox box(doc, para, width, PageNumbers{}, 0);

  QTextLayout whole(QString::fromStdU32String(text), qtFont(doc, para.inlines.front().format));
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTabStopDistance(720);
  option.setTabs({QTextOption::Tab(1500, QTextOption::LeftTab), QTextOption::Tab(4000, QTextOption::LeftTab),
                  QTextOption::Tab(6100, QTextOption::LeftTab)});
  whole.setTextOption(option);
  whole.beginLayout();
  for (QTextLine line = whole.createLine(); line.isValid(); line = whole.createLine()) line.setLineWidth(width);
  whole.endLayout();
  EXPECT_GT(whole.lineCount(), 50);
  EXPECT_EQ(static_cast<int>(box.lineSlots().size()), whole.lineCount());
}

TEST(LayoutComparisonTest, SixtyRowsPaginateLikeLibreOffice) {
  std::string soffice = test::findLibreOffice();
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice/libreoffice) is not installed";
  if (test::findProgram("pdftotext").empty() || test::findProgram("pdfinfo").empty())
    GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";

  std::string dir = std::filesystem::path(tempPath("lo/x")).parent_path().string();
  std::filesystem::create_directories(dir);
  const char* fonts[] = {"DejaVu Sans", "Arial"};
  std::vector<Document> docs;
  std::vector<std::string> rtfPaths;
  for (const char* font : fonts) {
    Editor editor;
    ASSERT_TRUE(editor.loadRtfText(test::tenderRtf({.rows = 60, .font = font, .longTexts = true})).isOk());
    rtfPaths.push_back(dir + "/sixty-" + std::to_string(rtfPaths.size()) + ".rtf");
    ASSERT_TRUE(editor.saveRtfFile(rtfPaths.back()).isOk());
    docs.push_back(editor.document());
  }
  std::vector<std::string> loPdfs = test::libreOfficePdfs(soffice, rtfPaths, dir);

  for (size_t i = 0; i < docs.size(); ++i) {
    SCOPED_TRACE(fonts[i]);
    ASSERT_FALSE(loPdfs[i].empty()) << "LibreOffice could not convert " << rtfPaths[i];
    DocumentLayout layout(docs[i]);
    std::string ours = dir + "/ours-" + std::to_string(i) + ".pdf";
    ASSERT_TRUE(writePdf(layout, ours).isOk());
    int theirs = test::pdfPageCount(loPdfs[i]);
    ASSERT_GT(theirs, 1);
    EXPECT_EQ(test::pdfPageCount(ours), layout.pageCount());
    EXPECT_LE(std::abs(layout.pageCount() - theirs), 1)
        << "ours " << layout.pageCount() << " pages, LibreOffice " << theirs;

    for (int p = 1; p <= layout.pageCount(); ++p) {
      std::string text = test::pdfPageText(ours, p);
      EXPECT_NE(text.find("Seite: " + std::to_string(p)), std::string::npos) << "page " << p << ":\n" << text;
      bool first = text.find("Angebot 4711") != std::string::npos;
      bool running = text.find("Leistungsverzeichnis (Fortsetzung)") != std::string::npos;
      EXPECT_EQ(first, p == 1) << "page " << p;
      EXPECT_EQ(running, p > 1) << "page " << p;
    }
  }
  std::filesystem::remove_all(dir);  // LibreOffice's profile is large
}

}  // namespace
}  // namespace kav::textdoc
