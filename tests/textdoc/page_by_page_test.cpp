// Writing a document as PDF while it is laid out, page by page: the same file
// as a whole layout gives, every page handed over once and none kept; and
// what the pages cannot show (cells past the paper's edge, pictures that do
// not decode, content past its bottom edge) told to the caller. The pages an
// editor's page count keeps for painting are those a layout of the document
// gives, after edits too; a picture on every page is embedded once.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/file_error.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_counter.h"
#include "platform/textdoc/pdf_export.h"
#include "platform/textdoc/picture_data.h"
#include "tests/full_disk.h"
#include "tests/textdoc/a4_document.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/sample_documents.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc {
namespace {

std::string rtf(const std::string& body, const std::string& setup = "") { return test::a4Rtf(body, setup); }

Document load(const std::string& text) { return test::loadedDocument(text); }

// The file's bytes without its creation date.
std::string pdfBytes(const std::string& path) {
  std::string bytes = test::readFile(path);
  const size_t date = bytes.find("/CreationDate (");
  if (date != std::string::npos) bytes.erase(date, bytes.find(')', date) - date);
  return bytes;
}

std::string field(const char* instruction, const char* result) {
  return std::string("{\\field{\\*\\fldinst ") + instruction + "}{\\fldrslt " + result + "}}";
}

// Pages numbered "Seite n von m (s)" in two sections, the count saved as 1.
std::string countedSections() {
  std::string body = "{\\footer\\pard Seite " + field("PAGE", "1") + " von " + field("NUMPAGES", "1") + " (" +
                     field("SECTIONPAGES", "1") + ")\\par}";
  for (int p = 1; p <= 14; ++p) body += "\\pard Seite " + std::to_string(p) + (p == 5 ? "\\sect" : "\\page") + "\n";
  return rtf(body + "\\pard Ende\\par");
}

// A table row of `cells` cells `width` twips wide, each saying its number
// (or nothing).
std::string row(int cells, int width, bool text = true) {
  std::string r = "\\trowd\\trgaph60\\trleft0";
  for (int c = 1; c <= cells; ++c) r += "\\cellx" + std::to_string(c * width);
  for (int c = 1; c <= cells; ++c) r += "\\pard\\intbl " + (text ? "Z" + std::to_string(c) : std::string()) + "\\cell";
  return r + "\\row\\pard\\par";
}

std::string hex(const std::string& bytes) {
  static const char* const digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

void putLe(std::string& s, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// An RLE-compressed device-independent bitmap of `side` x `side` pixels in
// two colours, half and half.
std::string rleBitmap(int side) {
  std::string dib;
  putLe(dib, 40, 4);
  putLe(dib, static_cast<uint32_t>(side), 4);
  putLe(dib, static_cast<uint32_t>(side), 4);
  putLe(dib, 1, 2);
  putLe(dib, 8, 2);
  putLe(dib, 1, 4);  // RLE8
  putLe(dib, 0, 4);
  putLe(dib, 3780, 4);
  putLe(dib, 3780, 4);
  putLe(dib, 2, 4);
  putLe(dib, 2, 4);
  putLe(dib, 0x0000FF, 4);  // blue
  putLe(dib, 0xFFFF00, 4);  // yellow
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; x += 255) {
      const int run = std::min(255, side - x);
      dib += static_cast<char>(run);
      dib += static_cast<char>(x < side / 2 ? 0 : 1);
    }
    dib += std::string("\0\0", 2);  // end of the row
  }
  return dib + std::string("\0\1", 2);  // end of the bitmap
}

std::string picture(const std::string& kind, const std::string& data, int goal) {
  return "{\\pict\\" + kind + "\\picwgoal" + std::to_string(goal) + "\\pichgoal" + std::to_string(goal) + " " +
         hex(data) + "}";
}

// A PNG whose header says 4 x 4 pixels (with a wrong checksum) and whose
// pixels are missing.
std::string brokenPng() {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  png += std::string("\0\0\0\x0dIHDR\0\0\0\x04\0\0\0\x04\x08\x02\0\0\0", 21);
  return png + std::string("\0\0\0\0", 4);
}

TEST(PageByPageTest, SavesTheFileThatAWholeLayoutSaves) {
  Editor pictured;
  std::string text;
  for (int p = 0; p < 80; ++p) text += "Absatz " + std::to_string(p) + "\\par ";
  ASSERT_TRUE(pictured.loadRtfText(rtf(text + row(3, 3000))).isOk());
  ASSERT_TRUE(pictured.insertPicture(test::dataPath("wall.bmp"), 4, 400, 400, 1));
  struct Case {
    const char* name;
    Document doc;
  } cases[] = {
      {"tender of long texts", load(test::tenderRtf({.rows = 60, .longTexts = true, .keepRows = true}))},
      {"page count and section pages, saved wrong", load(countedSections())},
      {"picture", pictured.document()},
  };
  for (const Case& c : cases) {
    const std::string whole = test::tempPath("whole.pdf"), paged = test::tempPath("paged.pdf");
    const DocumentLayout layout(c.doc);
    ASSERT_GT(layout.pageCount(), 1) << c.name;
    ASSERT_TRUE(writePdf(layout, whole).isOk()) << c.name;
    ASSERT_TRUE(writePdf(c.doc, paged).isOk()) << c.name;
    EXPECT_TRUE(pdfBytes(paged) == pdfBytes(whole)) << c.name;
  }
  if (test::findProgram("pdftotext").empty()) return;
  const std::string paged = test::tempPath("counted.pdf");
  ASSERT_TRUE(writePdf(load(countedSections()), paged).isOk());
  for (const auto& [page, expected] : {std::pair{1, "Seite 1 von 15 (5)"}, {5, "Seite 5 von 15 (5)"},
                                       {6, "Seite 6 von 15 (10)"}, {15, "Seite 15 von 15 (10)"}})
    EXPECT_NE(test::pdfPageText(paged, page).find(expected), std::string::npos) << page;
}

// A disk that refuses the PDF's bytes, in the last block (a one-page
// document) or in one of many: the write is reported with its cause, and
// neither the file nor its temporary file is left. With room again, the same
// write succeeds.
TEST(PageByPageTest, AWriteTheDiskRefusesIsReportedAndLeavesNoFile) {
  struct Case {
    const char* name;
    std::string rtf;
    bool severalBlocks;
  } cases[] = {
      {"one page", rtf("\\pard Eine Seite\\par"), false},
      {"tender of long texts", test::tenderRtf({.rows = 400, .longTexts = true}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Document doc = load(c.rtf);
    testfiles::onFullDisk([&](testfiles::FullDisk& disk) {
      const std::string path = disk.file("liste.pdf");
      disk.fill(1024);
      const Status paged = writePdf(doc, path);
      const Status whole = writePdf(DocumentLayout(doc), path);
      for (const Status& written : {paged, whole}) {
        EXPECT_EQ(written.message(), "Die Datei " + path + " konnte nicht geschrieben werden. " +
                                         fileErrorText(disk.refusal()));
      }
      disk.free();
      std::vector<std::string> left;
      for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        left.push_back(entry.path().filename().string());
      EXPECT_EQ(left, std::vector<std::string>()) << "no file, no temporary file";
      ASSERT_TRUE(writePdf(doc, path).isOk());
      EXPECT_EQ(std::filesystem::file_size(path) > 64 * 1024, c.severalBlocks);
    });
  }
}

TEST(PageByPageTest, HandsOverEveryPageOnceAndKeepsNone) {
  const Document doc = load(test::tenderRtf({.rows = 200}));
  std::vector<int> handed;
  size_t placed = 0;
  const DocumentLayout layout = DocumentLayout::pageByPage(doc, [&](const DocumentLayout& l, int number) {
    handed.push_back(number);
    EXPECT_EQ(l.pageCount(), number) << "the page being laid out is the last";
    const LaidOutPage page = l.page(number);
    EXPECT_FALSE(page.lines.empty()) << number;
    placed += page.lines.size() + page.cells.size();
    for (int before = 1; before < number; ++before) EXPECT_TRUE(l.page(before).cells.empty()) << before;
  });
  const DocumentLayout whole(doc);
  ASSERT_GT(whole.pageCount(), 3);
  std::vector<int> expected;
  size_t wholePlaced = 0;
  for (int p = 1; p <= whole.pageCount(); ++p) {
    expected.push_back(p);
    wholePlaced += whole.page(p).lines.size() + whole.page(p).cells.size();
  }
  EXPECT_EQ(handed, expected);
  EXPECT_EQ(placed, wholePlaced);
  EXPECT_EQ(layout.pageCount(), whole.pageCount());
  EXPECT_TRUE(layout.complete());
}

// A row of exact height (300 twips) whose cell holds `lines` paragraphs.
std::string exactRow(int lines) {
  std::string r = "\\trowd\\trgaph60\\trleft0\\trrh-300\\cellx5000";
  for (int l = 1; l <= lines; ++l) r += "\\pard\\intbl Zeile " + std::to_string(l) + (l < lines ? "\\par" : "\\cell");
  return r + "\\row\\pard danach\\par";
}

// A header or footer group of `lines` paragraphs.
std::string furniture(const char* part, int lines) {
  std::string text = std::string("{\\") + part;
  for (int l = 1; l <= lines; ++l) text += "\\pard Kopf " + std::to_string(l) + "\\par";
  return text + "}";
}

TEST(PageByPageTest, WhatThePagesCannotShowIsTold) {
  const std::string pastFoot =
      "1 Absatz oder Tabellenzelle reicht über den unteren Papierrand hinaus, ihr Inhalt fehlt teilweise.";
  // A bitmap of 2000 x 40000 twips, taller than any page, and one as tall
  // as the reader takes.
  const std::string tall = "{\\pict\\dibitmap0\\picwgoal2000\\pichgoal40000 " + hex(rleBitmap(4)) + "}";
  const std::string tallest = "{\\pict\\dibitmap0\\picwgoal2000\\pichgoal100000000 " + hex(rleBitmap(4)) + "}";
  const std::string twoPages = "\\pard eins\\page\\pard zwei\\par";
  struct Case {
    const char* name;
    std::string body;
    int cells, pictures, pastFoot;
    std::string said;
  } cases[] = {
      // 1417 + 12 x 1440 twips on paper 11906 wide: cells 8 to 12 reach past it.
      {"twelve cells of 1440 twips", row(12, 1440), 5, 0, 0,
       "5 Tabellenzellen reichen über den rechten Papierrand hinaus, ihr Text fehlt ganz oder teilweise."},
      {"seven cells of 1440 twips", row(7, 1440), 0, 0, 0, ""},
      {"empty cells past the edge", row(12, 1440, false), 0, 0, 0, ""},
      {"picture that does not decode", "vor " + picture("pngblip", brokenPng(), 600) + " nach\\par", 0, 1, 0,
       "1 Bild konnte nicht gezeichnet werden."},
      // A PNG read as the JPEG that its size group declares is no picture.
      {"PNG declared a JPEG",
       "vor {\\pict\\pngblip{\\*\\kavpicsize\\jpegblip}\\picwgoal600\\pichgoal600 " +
           hex(pngFromBmp(bmpFromDib(rleBitmap(4)))) + "} nach\\par",
       0, 1, 0, "1 Bild konnte nicht gezeichnet werden."},
      {"both", row(8, 1440) + picture("pngblip", brokenPng(), 600) + picture("pngblip", brokenPng(), 700) + "\\par",
       1, 2, 0,
       "1 Tabellenzelle reicht über den rechten Papierrand hinaus, ihr Text fehlt ganz oder teilweise; 2 Bilder "
       "konnten nicht gezeichnet werden."},
      // Its lines run on below the row, and those below the paper's edge are cut.
      {"row of exact height holding 200 lines", exactRow(200), 0, 0, 1, pastFoot},
      {"row of exact height holding 3 lines", exactRow(3), 0, 0, 0, ""},
      {"picture of 40,000 twips", "vor\\par " + tall + "\\par nach\\par", 0, 0, 1, pastFoot},
      {"picture of 40,000 twips in a cell",
       "\\trowd\\trgaph60\\trleft0\\cellx3000\\pard\\intbl " + tall + "\\cell\\row\\pard\\par", 0, 0, 1, pastFoot},
      // A header or footer taller than the page is cut off on every page.
      {"header of 600 lines", furniture("header", 600) + "Text\\par", 0, 0, 1, pastFoot},
      {"footer of 600 lines on two pages", furniture("footer", 600) + twoPages, 0, 0, 2,
       "2 Absätze oder Tabellenzellen reichen über den unteren Papierrand hinaus, ihr Inhalt fehlt teilweise."},
      {"header of 20 lines", furniture("header", 20) + twoPages, 0, 0, 0, ""},
      {"picture as tall as the reader takes in a header", "{\\header\\pard " + tallest + "\\par}Text\\par", 0, 0, 1,
       pastFoot},
      {"picture as tall as the reader takes in a footer cell",
       "{\\footer\\trowd\\trgaph60\\trleft0\\cellx3000\\pard\\intbl " + tallest + "\\cell\\row\\pard\\par}Text\\par", 0,
       0, 1, pastFoot},
      {"long text over pages", std::string(200, 'x') + "\\par" + [] {
         std::string t;
         for (int p = 0; p < 150; ++p) t += "\\pard Absatz " + std::to_string(p) + "\\par";
         return t;
       }(), 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    const Document doc = load(rtf(c.body));
    const DocumentLayout layout(doc);
    EXPECT_EQ(layout.cellsPastEdge(), c.cells) << c.name;
    EXPECT_EQ(layout.pastFoot(), c.pastFoot) << c.name;
    for (bool paged : {false, true}) {
      LeftOut leftOut{-1, -1, -1};
      const std::string path = test::tempPath("left_out.pdf");
      ASSERT_TRUE((paged ? writePdf(doc, path, {}, &leftOut) : writePdf(layout, path, {}, &leftOut)).isOk()) << c.name;
      EXPECT_EQ(leftOut.cells, c.cells) << c.name << (paged ? " page by page" : "");
      EXPECT_EQ(leftOut.pictures, c.pictures) << c.name << (paged ? " page by page" : "");
      EXPECT_EQ(leftOut.pastFoot, c.pastFoot) << c.name << (paged ? " page by page" : "");
      EXPECT_EQ(describeLeftOut(leftOut), c.said) << c.name;
    }
  }
}

// A bitmap as large as the reader takes (8192 x 8192 pixels) is drawn, not
// left out: its pixels decode beyond the image library's usual limit.
TEST(PageByPageTest, LargestBitmapIsDrawn) {
  const Document doc = load(rtf("vor " + picture("dibitmap0", rleBitmap(8192), 2000) + " nach\\par"));
  const std::string path = test::tempPath("largest_bitmap.pdf");
  LeftOut leftOut{-1, -1};
  ASSERT_TRUE(writePdf(doc, path, {}, &leftOut).isOk());
  EXPECT_EQ(leftOut.pictures, 0);
  EXPECT_NE(test::readFile(path).find("/Subtype /Image"), std::string::npos);
}

// How often a PDF file embeds a picture.
int embeddedPictures(const std::string& path) {
  const std::string bytes = test::readFile(path);
  int count = 0;
  for (size_t at = bytes.find("/Subtype /Image"); at != std::string::npos; at = bytes.find("/Subtype /Image", at + 1))
    ++count;
  return count;
}

// A PNG of `side` x `side` pixels in colour, in stripes.
std::string stripedPng(int side) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(QColor(40, 90, 160));
  for (int y = 0; y < side; y += 16)
    for (int x = 0; x < side; ++x) image.setPixel(x, y, qRgb(230, 200, 40));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data().toStdString();
}

// A logo in the header, too large to be kept among the pictures decoded
// lately (2100 x 2100 pixels in colour decode to 17 MB), on each of 51
// pages: the PDF holds it once, written page by page or from a whole layout.
TEST(PageByPageTest, PictureOnEveryPageIsEmbeddedOnce) {
  std::string body = "{\\header\\pard " + picture("pngblip", stripedPng(2100), 1000) + "\\par}";
  for (int p = 1; p <= 51; ++p) body += "\\pard Seite " + std::to_string(p) + (p < 51 ? "\\page\n" : "\\par");
  const Document doc = load(rtf(body));
  const std::string paged = test::tempPath("logo_paged.pdf"), whole = test::tempPath("logo_whole.pdf");
  LeftOut leftOut{-1, -1};
  ASSERT_TRUE(writePdf(doc, paged, {}, &leftOut).isOk());
  EXPECT_EQ(leftOut.pictures, 0);
  const DocumentLayout layout(doc);
  ASSERT_EQ(layout.pageCount(), 51);
  ASSERT_TRUE(writePdf(layout, whole).isOk());
  EXPECT_EQ(embeddedPictures(paged), 1);
  EXPECT_EQ(embeddedPictures(whole), 1);
}

// A list's table: a header row repeated on every page; rows with empty
// cells (one paragraph without text, some in a type and with spacing of
// their own), rows of no text at all, cells of two paragraphs the first of
// them empty, rows of another gap and indent, and a row too long for a
// page, split over two.
std::string listWithEmptyCells() {
  const std::string empty = "\\pard\\intbl\\cell", text = "\\pard\\intbl Text\\cell";
  const std::string spaced = "\\pard\\intbl\\sb120\\sa60\\fs40\\cell";
  const std::string two = "\\pard\\intbl\\par zweite Zeile\\cell";
  std::string lines = "\\pard\\intbl Zeile 1";
  for (int n = 2; n <= 80; ++n) lines += "\\line Zeile " + std::to_string(n);
  lines += "\\cell";
  auto rowOf = [](const std::string& setup, const std::vector<std::string>& cells) {
    std::string r = "\\trowd" + setup;
    for (size_t c = 1; c <= cells.size(); ++c) r += "\\cellx" + std::to_string(c * 3000);
    for (const std::string& cell : cells) r += cell;
    return r + "\\row\n";
  };
  std::string table = rowOf("\\trgaph60\\trhdr", {"\\pard\\intbl Pos\\cell", empty, text});
  for (int r = 0; r < 150; ++r) {
    if (r == 70) table += rowOf("\\trgaph60", {lines, empty, text});
    switch (r % 5) {
      case 0: table += rowOf("\\trgaph60", {text, empty, text}); break;
      case 1: table += rowOf("\\trgaph60", {empty, empty, empty}); break;
      case 2: table += rowOf("\\trgaph60", {spaced, two, text}); break;
      case 3: table += rowOf("\\trgaph150\\trleft-100", {empty, text, spaced}); break;
      default: table += rowOf("\\trgaph60", {text, text, text}); break;
    }
  }
  return rtf(table + "\\pard Ende\\par");
}

// The pages a count keeps for painting place no lines for the empty cells of
// a list (they draw nothing, and a list has a million); yet every point of
// every page finds the position a layout of the document finds, the empty
// cells' among them, and the pages write the file that layout writes.
TEST(PageByPageTest, PagesKeptForPaintingFindAPointInAnEmptyCell) {
  Editor editor;
  ASSERT_TRUE(editor.loadRtfText(listWithEmptyCells()).isOk());
  const DocumentLayout& kept = pageLayout(editor);
  const DocumentLayout whole(std::as_const(editor).document());
  ASSERT_EQ(kept.pageCount(), whole.pageCount());
  ASSERT_GE(kept.pageCount(), 3);
  size_t keptLines = 0, wholeLines = 0;
  int points = 0, different = 0;
  for (int p = 1; p <= kept.pageCount(); ++p) {
    keptLines += kept.page(p).lines.size();
    wholeLines += whole.page(p).lines.size();
    for (double y = -50; y < 16900; y += 47) {
      for (double x = -50; x < 12000; x += 173) {
        const QPointF at(x, y);
        ++points;
        const int found = kept.positionAt(p, at), expected = whole.positionAt(p, at);
        if (found != expected && ++different <= 5)
          ADD_FAILURE() << "page " << p << " at " << x << ", " << y << ": " << found << " instead of " << expected;
      }
    }
  }
  EXPECT_EQ(different, 0) << "of " << points << " points";
  EXPECT_LT(keptLines * 3, wholeLines * 2) << "the empty cells' lines are not placed";
  const std::string shown = test::tempPath("empty_cells_kept.pdf"), anew = test::tempPath("empty_cells_anew.pdf");
  ASSERT_TRUE(writePdf(kept, shown).isOk());
  ASSERT_TRUE(writePdf(whole, anew).isOk());
  EXPECT_TRUE(pdfBytes(shown) == pdfBytes(anew));
}

// A list's way: its pages counted, the count written into the footer, the
// header's marker replaced; the pages the count keeps for painting then
// write the file a layout of the finished document writes. A footer that
// grows, or an edit of the main text, lays them out anew.
TEST(PageByPageTest, PagesKeptForPaintingAreThoseOfTheFinishedDocument) {
  std::string body = "{\\header\\pard Liste ART\\par}{\\footer\\pard Seite \\par}";
  for (int p = 0; p < 40; ++p) body += row(3, 3000);
  const auto sameFile = [](Editor& editor, const char* name) {
    const std::string shown = test::tempPath("kept_pages.pdf"), anew = test::tempPath("laid_out_anew.pdf");
    ASSERT_TRUE(writePdf(pageLayout(editor), shown).isOk()) << name;
    ASSERT_TRUE(writePdf(DocumentLayout(std::as_const(editor).document()), anew).isOk()) << name;
    EXPECT_TRUE(pdfBytes(shown) == pdfBytes(anew)) << name;
  };
  Editor editor;
  ASSERT_TRUE(editor.loadRtfText(rtf(body)).isOk());
  keepPagesForPainting(editor);
  editor.selectPart(kFooter);
  editor.setSelectionStart(6);
  const int number = editor.insertField("");
  editor.setFieldKind(number, 3);
  const int pages = pageCount(editor);
  ASSERT_GT(pages, 1);
  editor.setSelectionStart(editor.selectionStart() + 1);
  editor.insertField("");
  editor.setFieldText(" von " + std::to_string(pages));
  editor.selectPart(kHeader);
  ASSERT_TRUE(editor.find("ART"));
  editor.insertField("");
  editor.setFieldText("Ausschreibung");
  editor.selectPart(kMainText);
  EXPECT_EQ(pageCount(editor), pages);
  sameFile(editor, "footer and header filled in");

  editor.selectPart(kFooter);
  editor.setSelectionStart(0);
  editor.setSelectedText("Firma\n");
  editor.selectPart(kMainText);
  sameFile(editor, "a footer grown by a line");

  editor.setSelectionStart(0);
  editor.setSelectedText("Vorwort ");
  sameFile(editor, "the main text changed");
}

}  // namespace
}  // namespace kav::textdoc
