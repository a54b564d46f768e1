// Reading RTF: templates, word-processor output, escapes and bad input.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/textdoc/document.h"
#include "platform/textdoc/picture_data.h"
#include "platform/textdoc/probe.h"
#include "platform/textdoc/rtf_reader.h"
#include "tests/textdoc/model_bytes.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc::test {
namespace {

// Loads the RTF into a fresh Editor and returns the text of part 0, the main text, as partText
// gives it; a load that fails is recorded as a test failure, yet the text of whatever the editor
// then holds is still returned.
std::string mainText(const std::string& rtf) {
  Editor ed;
  EXPECT_TRUE(ed.loadRtfText(rtf));
  return partText(ed, 0);
}

// Reads the template file through loadLikeListWindow and checks its page setup, its header and
// footer parts, its twelve fields, the cell widths of table 11 and the picture it holds.
TEST(RtfReader, TemplatePartsFieldsPictureAndRowWidths) {
  Editor ed;
  Loaded loaded = loadLikeListWindow(ed, dataPath("template.rtf"));
  ASSERT_TRUE(loaded.status);
  const Document& doc = ed.document();
  EXPECT_TRUE(doc.page.titlePage);
  EXPECT_EQ(doc.page.marginLeft, 1134);
  // Parts are addressed by number; the header test below maps \header to 1, \headerf to 2, \footer
  // to 4 and \footerf to 8.
  EXPECT_EQ(partText(ed, 1).substr(0, 3), "ART");
  EXPECT_NE(partText(ed, 1).find("in1"), std::string::npos);
  EXPECT_EQ(partText(ed, 4), "Seite: \r\n");
  EXPECT_EQ(partText(ed, 8), "Seite: \r\n");
  // The template sets titlePage, yet no part is made under kFirstHeader.
  EXPECT_EQ(doc.findPart(kFirstHeader), nullptr);
  // Fields 1 to 12 must all have text, and number 13 must not exist, so fieldText gives "" for a
  // missing field.
  for (int n = 1; n <= 12; ++n) EXPECT_NE(ed.fieldText(n), "") << n;
  EXPECT_EQ(ed.fieldText(1), "Titel");
  EXPECT_EQ(ed.fieldText(13), "");
  // Without a numbering callback, the first table gets number 11.
  const Table* t = doc.findTable(11);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->rows.size(), 2u);
  // The fifth cells of the two rows have different widths, so each row keeps its own cell
  // definitions instead of taking the first row's.
  EXPECT_EQ(t->rows[0].cells[4].width, 3000);
  EXPECT_EQ(t->rows[1].cells[4].width, 3800);
  EXPECT_EQ(t->rows[0].cells[0].borders.bottom, 10);
  // The bitmap is dumped with its pixel size 4x3 and its goal size of 600x450.
  EXPECT_NE(dumpDocument(doc).find("<picture id 0 bmp 4x3 goal 600x450"), std::string::npos);
}

// Reads a word processor's file and checks that its body text, tables, running header, page field
// and PNG picture survive, while skipped destinations leave nothing in the text.
TEST(RtfReader, WordProcessorOutputKeepsTextAndTables) {
  Editor ed;
  ASSERT_TRUE(ed.loadRtfFile(dataPath("wordprocessor.rtf")));
  std::string text = partText(ed, 0);
  // The text is UTF-8 and must start at offset 0, so nothing from the skipped groups comes before
  // it.
  EXPECT_EQ(text.find("Sehr geehrte Damen und Herren, wir bieten Tr\xc3\xa4gerw\xc3\xa4nde zum Preis von 100 \xe2\x82\xac an."), 0u);
  EXPECT_NE(text.find("Webseite\r\n"), std::string::npos);
  // The literal is split so that the "e" after \x9f is not taken as a further hex digit of that
  // escape.
  EXPECT_NE(text.find("Mit freundlichen Gr\xc3\xbc\xc3\x9f" "en"), std::string::npos);
  // Nothing of the skipped destinations leaks into the text.
  for (const char* leak : {"Normal", "Angebot", "panose", "Helvetica", "504b03", "Musterbau", "schemas"})
    EXPECT_EQ(text.find(leak), std::string::npos) << leak;
  // cellText takes a table number, then a row and a cell counted from 1.
  EXPECT_EQ(ed.cellText(11, 1, 1), "Artikel");
  // Two paragraphs in one cell come back joined by \r\n, with no line end after the last one.
  EXPECT_EQ(ed.cellText(11, 1, 2), "Beschreibung\r\nzweiter Absatz");
  EXPECT_EQ(ed.cellText(11, 2, 1), "W1");
  const Table* t = ed.document().findTable(11);
  ASSERT_NE(t, nullptr);
  // The two rows have different numbers of cells, 2 and 3, and each row keeps its own count.
  EXPECT_EQ(t->rows[0].cells.size(), 2u);
  EXPECT_EQ(t->rows[1].cells.size(), 3u);
  EXPECT_EQ(t->rows[0].cells[0].width, 3020);
  EXPECT_EQ(t->rows[1].cells[1].width, 2000);
  EXPECT_EQ(t->rows[0].cells[1].borders.bottom, 15);
  // \headerr is the running header; the \par that ends it starts no empty paragraph.
  EXPECT_EQ(partText(ed, 1), "Kopfzeile mit Fett\r\n");
  // The dump shows each run's format in brackets, so this also checks that font, size, bold and
  // italic reach the run.
  std::string dump = dumpDocument(ed.document());
  EXPECT_NE(dump.find("<field 1 page"), std::string::npos);
  EXPECT_NE(dump.find("<picture id 0 png 1x1"), std::string::npos);
  EXPECT_NE(dump.find("[f0 s22 b i]\"Tr\xc3\xa4gerw\xc3\xa4nde\""), std::string::npos);
}

// The space between a row's cells: \trgaph, or the paddings a word
// processor writes in its place (in twips, unit 3). A row's padding stands
// for \trgaph on its side, a cell's for the row's; Word and LibreOffice write
// a cell's left padding as \clpadt. A row whose cells differ keeps the row's.
TEST(RtfReader, CellPaddingsTakeThePlaceOfTheRowGap) {
  // Each case gives a row definition and the gap that row must get. The cases show that the gap is
  // the mean of the two sides. In "one side of the row", left padding 0 in twips stands for one
  // side and the right side keeps \trgaph 100, so the gap is (0 + 100) / 2 = 50. A padding without
  // its unit 3 is ignored, and with no gap and no padding the gap is 108.
  const struct {
    const char* what;
    const char* definition;
    int gap;
  } cases[] = {
      {"\\trgaph", "\\trgaph40\\cellx1000\\cellx2000", 40},
      {"nothing", "\\cellx1000\\cellx2000", 108},
      {"row paddings", "\\trgaph108\\trpaddfl3\\trpaddl0\\trpaddfr3\\trpaddr0\\cellx1000\\cellx2000", 0},
      {"row paddings without their unit", "\\trgaph108\\trpaddl0\\trpaddr0\\cellx1000\\cellx2000", 108},
      {"one side of the row", "\\trgaph100\\trpaddfl3\\trpaddl0\\cellx1000\\cellx2000", 50},
      {"LibreOffice's cells",
       "\\trleft-40\\trpaddfl3\\trpaddl0\\trpaddfr3\\trpaddr0\\clpadft3\\clpadt40\\clpadfr3\\clpadr40\\cellx490"
       "\\clpadft3\\clpadt40\\clpadfr3\\clpadr40\\cellx1000",
       40},
      {"the unit after the width", "\\trgaph108\\clpadt40\\clpadft3\\clpadr40\\clpadfr3\\cellx1000\\clpadt40\\clpadft3"
                                   "\\clpadr40\\clpadfr3\\cellx2000", 40},
      {"\\clpadl is the top", "\\trgaph108\\clpadfl3\\clpadl0\\cellx1000\\clpadfl3\\clpadl0\\cellx2000", 108},
      {"cells that differ", "\\trgaph60\\clpadft3\\clpadt20\\clpadfr3\\clpadr20\\cellx1000\\cellx2000", 60},
  };
  // Each definition becomes a one-row table of two cells, followed by an empty paragraph, so the
  // table is a block of the main text.
  for (const auto& c : cases) {
    Editor ed;
    ASSERT_TRUE(ed.loadRtfText(std::string("{\\rtf1\\trowd") + c.definition + "\\pard\\intbl a\\cell b\\cell\\row\\pard\\par}"))
        << c.what;
    const Table* t = nullptr;
    // Takes the last Table block of part 0; only one table is written, so this is the table being
    // tested.
    for (const Block& b : ed.document().findPart(0)->blocks)
      if (std::holds_alternative<Table>(b)) t = &std::get<Table>(b);
    ASSERT_NE(t, nullptr) << c.what;
    // at(0) throws if the table has no row, so a missing row shows as a failed test.
    EXPECT_EQ(t->rows.at(0).gap, c.gap) << c.what;
  }
}

// Each case reads a short RTF text and compares the main text as UTF-8, which always ends with
// \r\n.
TEST(RtfReader, Escapes) {
  struct Case { const char* rtf; const char* text; };
  const Case cases[] = {
      {"{\\rtf1 a\\'e4\\'80b}", "a\xc3\xa4\xe2\x82\xac" "b\r\n"},
      {"{\\rtf1\\uc1 \\u8364?x}", "\xe2\x82\xacx\r\n"},
      {"{\\rtf1\\uc1 \\u-10179?\\u-8704?}", "\xf0\x9f\x98\x80\r\n"},
      {"{\\rtf1\\uc2 \\u228\\'e4\\'e4z}", "\xc3\xa4z\r\n"},
      {"{\\rtf1\\uc0 \\u228 z}", "\xc3\xa4z\r\n"},
      {"{\\rtf1 \\{\\}\\\\\\~x}", "{}\\\xc2\xa0x\r\n"},
      {"{\\rtf1 a\\par b\\line c\\page d}", "a\r\nb\r\nc\fd\r\n"},
      {"{\\rtf1 \\unknownword12 a{\\*\\unknowndest skipped}b{\\footnote gone}c}", "abc\r\n"},
      {"{\\rtf1 x\\'zz y}", "xzz y\r\n"},
  };
  // mainText reports a failed load on its own; the case's RTF is streamed so that a failure names
  // its input.
  for (const Case& c : cases) EXPECT_EQ(mainText(c.rtf), c.text) << c.rtf;
}

// Maps each header and footer group to its part number and checks that \titlepg sets titlePage.
TEST(RtfReader, HeaderFooterGroupsMapToParts) {
  Editor ed;
  // \headerl is read but checked nowhere; the main text shows only that its "L" does not leak into
  // the body.
  ASSERT_TRUE(ed.loadRtfText("{\\rtf1\\titlepg{\\header H}{\\headerf HF}{\\footer F}{\\footerf FF}{\\headerl L}body}"));
  EXPECT_EQ(partText(ed, 1), "H\r\n");
  EXPECT_EQ(partText(ed, 2), "HF\r\n");
  EXPECT_EQ(partText(ed, 4), "F\r\n");
  EXPECT_EQ(partText(ed, 8), "FF\r\n");
  EXPECT_EQ(partText(ed, 0), "body\r\n");
  EXPECT_TRUE(ed.document().page.titlePage);
}

// A callback passed to loadRtfText is called once per table, and its result becomes that table's
// number.
TEST(RtfReader, TablesAreReportedMainTextFirstThenHeaderParts) {
  const char* rtf =
      "{\\rtf1{\\header\\trowd\\cellx1000\\intbl h\\cell\\row\\pard}"
      "\\trowd\\cellx500\\intbl a\\cell\\row\\pard x\\par"
      "\\trowd\\cellx700\\intbl b\\cell\\row\\pard}";
  Editor ed;
  std::vector<int> numbers;
  // The callback receives -32768, -32767 and -32766 in turn and answers 101, 102 and 103, so the
  // returned numbers follow the order in which the tables are reported.
  ASSERT_TRUE(ed.loadRtfText(rtf, [&](int n) {
    numbers.push_back(n);
    return 100 + static_cast<int>(numbers.size());
  }));
  // The header's table comes first in the file, yet it is reported last: tables of the main text
  // are numbered before those of the header parts.
  EXPECT_EQ(numbers, (std::vector<int>{-32768, -32767, -32766}));
  EXPECT_EQ(ed.cellText(101, 1, 1), "a");
  EXPECT_EQ(ed.cellText(102, 1, 1), "b");
  EXPECT_EQ(ed.cellText(103, 1, 1), "h");
  // Without a callback the numbers run 11, 12, and so on in the same order, so the second
  // main-text table is 12.
  Editor plain;  // without a callback: 11, 12, ...
  ASSERT_TRUE(plain.loadRtfText(rtf));
  EXPECT_EQ(plain.cellText(12, 1, 1), "b");
}

// A field numbered in the file by \*\kavfieldnum keeps that number. The other merge and page
// fields are numbered from 1 up, the main text before the footer.
TEST(RtfReader, FieldNumbersFromFileAndInOrder) {
  Editor ed;
  ASSERT_TRUE(ed.loadRtfText(
      "{\\rtf1{\\footer {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}"
      "{\\field{\\*\\kavfieldnum 5}{\\*\\fldinst MERGEFIELD x}{\\fldrslt five}}"
      "{\\field{\\*\\fldinst MERGEFIELD a}{\\fldrslt one}}"
      "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}"));
  EXPECT_EQ(ed.fieldText(5), "five");
  EXPECT_EQ(ed.fieldText(1), "one");
  // The HYPERLINK field's result "link" stays in the text, yet it does not take number 2, which
  // goes to the footer's page field.
  EXPECT_EQ(ed.fieldText(2), "1");  // the footer's page field comes after the main text
  EXPECT_EQ(partText(ed, 0), "fiveonelink\r\n");
}

// What word processors write to move or bind text over pages.
TEST(RtfReader, PageFlowPropertiesSectionBreaksAndPageFields) {
  // Each case holds a paragraph or row, and a piece of text that its dump must contain.
  struct Case { const char* name; const char* rtf; const char* dumped; };
  // In the widow-control case, \nowidctlpar cancels the \widctlpar before it. \sbkpage marks the
  // second paragraph as starting a section, and \sbknone does not. Field instructions with extra
  // spaces, lower case or a \* MERGEFORMAT switch still dump as numpages and sectionpages.
  const Case cases[] = {
      {"page break before", "\\pard a\\par\\pard\\pagebb b\\par", "left pagebb mark"},
      {"keep with next, together", "\\pard\\keepn\\keep a\\par", "left keepn keep mark"},
      {"widow control off again", "\\pard\\widctlpar\\nowidctlpar a\\par\\pard\\widctlpar b\\par", "left widctl mark"},
      {"section break", "a\\sect\\sectd\\sbkpage b\\par", "p @2 section left"},
      {"continuous section", "a\\sect\\sectd\\sbknone b\\par", "p @2 left"},
      {"header and kept rows", "\\trowd\\trhdr\\trkeep\\cellx900\\pard\\intbl h\\cell\\row\\pard\\par", "height 0 header keep cells 1"},
      {"page count fields", "{\\field{\\*\\fldinst  NUMPAGES }{\\fldrslt 5}}{\\field{\\*\\fldinst sectionpages \\\\* MERGEFORMAT}{\\fldrslt 2}}\\par",
       "<field 1 numpages [f0 s24]\"5\"> <field 2 sectionpages [f0 s24]\"2\">"},
  };
  for (const Case& c : cases) {
    Document doc;
    // Each case is wrapped in {\rtf1 ...} before it is read.
    ASSERT_TRUE(readRtf(std::string("{\\rtf1 ") + c.rtf + "}", doc)) << c.name;
    // On a failure the whole dump is printed, so the difference can be seen.
    EXPECT_NE(dumpDocument(doc).find(c.dumped), std::string::npos) << c.name << "\n" << dumpDocument(doc);
  }
  Document rows;
  ASSERT_TRUE(readRtf("{\\rtf1\\trowd\\trhdr\\trkeep\\cellx900\\pard\\intbl h\\cell\\row"
                      "\\trowd\\cellx900\\pard\\intbl r\\cell\\row\\pard\\par}", rows));
  const Table& t = std::get<Table>(rows.parts.at(kMainText).blocks.front());
  EXPECT_TRUE(t.rows[0].header && t.rows[0].keep);
  EXPECT_FALSE(t.rows[1].header || t.rows[1].keep);
  // The \par that ends a part starts no other paragraph; a part still ends with one.
  Document ended;
  // "a\par b\par" gives two paragraphs, not three: the closing \par ends "b" and opens nothing.
  ASSERT_TRUE(readRtf("{\\rtf1 a\\par b\\par}", ended));
  EXPECT_EQ(ended.parts.at(kMainText).blocks.size(), 2u);
}

// A run of more than 16 M characters is kept whole.
TEST(RtfReader, LongRunsAreKeptWhole) {
  // The length is 2^24 + 100 = 16,777,316 characters, just over 16 M.
  const size_t length = (size_t{1} << 24) + 100;
  Document doc;
  ASSERT_TRUE(readRtf("{\\rtf1 " + std::string(length, 'a') + "\\par}", doc));
  const Paragraph& p = std::get<Paragraph>(doc.parts.at(kMainText).blocks.front());
  // The whole length must land in one inline, not be cut into several runs.
  ASSERT_EQ(p.inlines.size(), 1u);
  EXPECT_EQ(p.inlines.front().text.size(), length);
}

// Bitmap heights as BMP headers store them: negative for a picture stored
// top down, any 32-bit value in a damaged file.
TEST(PictureData, BitmapHeightsOfEverySign) {
  // Builds a 54-byte BMP: "BM" and 52 zero bytes, with the info-header size 40 at offset 14, the
  // width 10 at offset 18 and the given height at offset 22.
  auto bmp = [](int32_t height) {
    std::string b = "BM" + std::string(52, '\0');
    auto put32 = [&b](size_t at, uint32_t v) {
      // put32 writes its value little-endian, one byte at a time, as BMP headers store it.
      for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
    };
    put32(14, 40);
    put32(18, 10);
    put32(22, static_cast<uint32_t>(height));
    return b;
  };
  // Each pair is a stored height and the pixel height expected, where 0 means describePicture
  // refuses the header. Heights of up to 2^20 in size are taken, with a negative one flipped.
  // -(2^20) - 1, INT32_MIN, INT32_MAX and 0 are refused.
  const std::pair<int32_t, int> cases[] = {{5, 5}, {-5, 5}, {1 << 20, 1 << 20}, {-(1 << 20) - 1, 0},
                                           {INT32_MIN, 0}, {INT32_MAX, 0}, {0, 0}};
  for (const auto& [stored, expected] : cases) {
    Picture picture;
    EXPECT_EQ(describePicture(bmp(stored), picture), expected != 0) << stored;
    // For a refused header only the false result is checked; the picture's fields are left
    // unchecked.
    if (expected) {
      EXPECT_EQ(picture.pixelHeight, expected) << stored;
    }
  }
}

// A picture whose data are not a picture of its declared format (or none
// at all) keeps its place and size, so that the pages tell it was not
// drawn; a picture of a format we do not read (a metafile, which word
// processors write beside a copy we read) is passed over.
TEST(RtfReader, APictureWhoseDataAreNotItsFormatKeepsItsPlace) {
  // Hex data that the first case below dumps as a 1x1 PNG: 140 hex digits, so 70 bytes.
  const std::string png =
      "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da636460f85f0f00"
      "02870180eb47ba920000000049454e44ae426082";
  struct Case {
    const char* name;
    std::string picture;
    const char* dumped;  // "" for none
  } cases[] = {
      {"PNG", "{\\pict\\pngblip\\picwgoal300\\pichgoal200 " + png + "}", "<picture id 0 png 1x1 goal 300x200"},
      {"PNG declared a JPEG behind its size",
       "{\\pict\\pngblip{\\*\\kavpicsize\\jpegblip}\\picwgoal300\\pichgoal200 " + png + "}",
       "<picture id 0 jpeg 0x0 goal 300x200 scale 100x100 bytes 70"},
      {"PNG declared a JPEG", "{\\pict\\jpegblip\\picw1\\pich1 " + png + "}", "<picture id 0 jpeg 1x1 goal 0x0"},
      {"no picture data", "{\\pict\\pngblip\\picw40\\pich30 0102030405}",
       "<picture id 0 png 40x30 goal 0x0 scale 100x100 bytes 5"},
      {"bitmap without its header", "{\\pict\\dibitmap0\\picwgoal600\\pichgoal450 28000000}",
       "<picture id 0 bmp 0x0 goal 600x450 scale 100x100 bytes 0"},
      {"metafile", "{\\pict\\wmetafile8\\picwgoal300\\pichgoal200 0102030405}", ""},
  };
  for (const Case& c : cases) {
    Document doc;
    // Text before and after the picture checks that the picture sits inside the paragraph.
    ASSERT_TRUE(readRtf("{\\rtf1 vor " + c.picture + " nach\\par}", doc)) << c.name;
    const std::string dump = dumpDocument(doc);
    if (*c.dumped) EXPECT_NE(dump.find(c.dumped), std::string::npos) << c.name << "\n" << dump;
    else EXPECT_EQ(dump.find("<picture"), std::string::npos) << c.name << "\n" << dump;
  }
}

// Groups nested deeper than the reader keeps states for: their text stays in
// the document, their formatting ends with the group around them that has a
// state, and destinations in them are passed over but a field's result.
TEST(RtfReader, TextOfDeeplyNestedGroupsIsKept) {
  // Wraps inner in depth nested braces: for example, depth 3 gives "{{{" + inner + "}}}".
  auto nested = [](int depth, const std::string& inner) {
    return std::string(depth, '{') + inner + std::string(depth, '}');
  };
  struct Case {
    std::string inner;
    const char* text;
  };
  // The cases put plain text, a bold group, an unknown destination, a picture, a field and the
  // font table, an empty \* and a header inside the nesting; only the text and the field's result
  // may stay.
  const Case cases[] = {
      {"x", "axb"},
      {"Tiefe {\\b fett}{\\*\\unbekannt weg}{\\pict\\pngblip 00} ok", "aTiefe fett okb"},
      {"{\\field{\\*\\fldinst MERGEFIELD Name}{\\fldrslt Ergebnis}}", "aErgebnisb"},
      {"{\\fonttbl{\\f0 Arial;}}{\\*}{\\header kopf}z", "azb"},
  };
  // The depths lie around 200 and go well beyond it, up to 5000.
  for (int depth : {198, 199, 200, 250, 5000}) {
    for (const Case& c : cases) {
      Document doc;
      // The bold group after the nesting ends before "d", so the last run must not be bold.
      const std::string rtf = "{\\rtf1 a" + nested(depth, c.inner) + "b{\\b\\i0 c}d\\par}";
      ASSERT_TRUE(readRtf(rtf, doc));
      const Paragraph& p = std::get<Paragraph>(doc.parts.at(kMainText).blocks.front());
      std::u32string text;
      for (const Inline& in : p.inlines) text += in.text;
      std::u32string expected;
      // The expected texts are ASCII, so widening each byte to char32_t gives the code points.
      for (const char* t = c.text; *t; ++t) expected += static_cast<char32_t>(*t);
      EXPECT_EQ(text, expected + U"cd") << depth << " " << c.inner;
      EXPECT_FALSE(p.inlines.back().format.bold) << "formatting ends with its group: " << depth << " " << c.inner;
    }
  }
}

// A row of more cells than a row holds goes on in the next rows of the
// table, every cell's text kept, in order.
TEST(RtfReader, CellsBeyondTheLastOfARowGoOnInTheNextRow) {
  // The counts lie around 1000 cells per row and go beyond it.
  for (int cells : {999, 1000, 1001, 2500}) {
    std::string rtf = "{\\rtf1\\trowd";
    for (int i = 1; i <= cells; ++i) rtf += "\\cellx" + std::to_string(i * 10);
    for (int i = 1; i <= cells; ++i) rtf += "\\intbl c" + std::to_string(i) + "\\cell";
    rtf += "\\row\\pard danach\\par}";
    Editor ed;
    ASSERT_TRUE(ed.loadRtfText(rtf));
    const Table* table = ed.document().findTable(11);
    ASSERT_NE(table, nullptr) << cells;
    std::vector<size_t> widths;
    std::string all;
    for (const Row& row : table->rows) {
      widths.push_back(row.cells.size());
      for (const Cell& cell : row.cells) {
        EXPECT_EQ(cell.width, 10) << cells;
        for (const Paragraph& p : cell.paragraphs)
          for (const Inline& in : p.inlines) all += std::string(in.text.begin(), in.text.end()) + " ";
      }
    }
    std::vector<size_t> expectedWidths;
    // A row holds at most 1000 cells, so 2500 cells become rows of 1000, 1000 and 500.
    for (int left = cells; left > 0; left -= 1000) expectedWidths.push_back(std::min(left, 1000));
    EXPECT_EQ(widths, expectedWidths) << cells;
    std::string expected;
    for (int i = 1; i <= cells; ++i) expected += "c" + std::to_string(i) + " ";
    EXPECT_EQ(all, expected) << cells;
    // The paragraph after the table must still end the main text, with its last 8 bytes being
    // "danach\r\n".
    EXPECT_EQ(partText(ed, 0).substr(partText(ed, 0).size() - 8), "danach\r\n") << cells;
  }
}

// The main text's blocks in short: a table as its rows in brackets, cells
// parted by "|"; a paragraph as its text.
std::string blockShapes(const Document& doc) {
  // Joins a paragraph's runs as UTF-8, with no line end added.
  auto text = [](const Paragraph& p) {
    std::string s;
    for (const Inline& in : p.inlines) s += toUtf8(in.text);
    return s;
  };
  std::string shapes;
  for (const Block& block : doc.parts.at(kMainText).blocks) {
    if (!shapes.empty()) shapes += " ";
    if (const auto* p = std::get_if<Paragraph>(&block)) {
      shapes += text(*p);
      continue;
    }
    // A cell shows as its paragraphs joined by "/", then ":" and its width. For example,
    // \cellx1000\cellx2500 with texts a and b gives "[a:1000|b:1500]".
    for (const Row& row : std::get<Table>(block).rows) {
      shapes += "[";
      for (size_t c = 0; c < row.cells.size(); ++c) {
        if (c > 0) shapes += "|";
        for (size_t k = 0; k < row.cells[c].paragraphs.size(); ++k)
          shapes += (k > 0 ? "/" : "") + text(row.cells[c].paragraphs[k]);
        shapes += ":" + std::to_string(row.cells[c].width);
      }
      shapes += "]";
    }
  }
  return shapes;
}

// Text that a \cell closes is a cell of the row being read, whether or not
// its paragraph says \intbl (as word processors read it); text that a \par
// closes outside the table ends the row.
TEST(RtfReader, CellTextWithoutIntblBelongsToThePendingRow) {
  // Each case holds a body and its expected blockShapes. In the last one, the row has two
  // definitions but only one \cell, and "Rest" is never closed by a \row. The row gets an empty
  // second cell, and "Rest" follows as a paragraph.
  struct Case { const char* name; const char* rtf; const char* shapes; };
  const Case cases[] = {
      {"no cell says intbl",
       "\\trowd\\cellx3000\\cellx6000\\cellx9000 c0\\cell c1\\cell c2\\cell \\row\\pard Ende\\par",
       "[c0:3000|c1:3000|c2:3000] Ende"},
      {"pard before a cell drops intbl",
       "\\trowd\\cellx1000\\cellx2500\\pard\\intbl a\\cell\\pard b\\cell\\row\\pard Ende\\par",
       "[a:1000|b:1500] Ende"},
      {"a row of the same definitions",
       "\\trowd\\cellx1000\\cellx2000 a\\cell b\\cell\\row c\\cell d\\cell\\row\\pard Ende\\par",
       "[a:1000|b:1000][c:1000|d:1000] Ende"},
      {"a paragraph between two tables",
       "\\trowd\\cellx1000 a\\cell\\row\\pard zwischen\\par\\trowd\\cellx1200 b\\cell\\row\\pard Ende\\par",
       "[a:1000] zwischen [b:1200] Ende"},
      {"text behind the last cell, the row not ended",
       "\\trowd\\cellx1000\\cellx2000 a\\cell Rest", "[a:1000|:1000] Rest"},
  };
  for (const Case& c : cases) {
    Document doc;
    // Every body comes after a header with a font table, as word processors write it.
    ASSERT_TRUE(readRtf(std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}") + c.rtf + "}", doc));
    EXPECT_EQ(blockShapes(doc), c.shapes) << c.name;
  }
}

// Whatever a document holds, the model read from it takes no more than a
// small multiple of the text's own size: no cell, row, paragraph, picture or
// field is made or copied that the text does not pay for with its own bytes.
TEST(RtfReader, ModelStaysASmallMultipleOfTheText) {
  // Builds n copies of s; the cases use it to make many of one thing from a few bytes each.
  auto repeat = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  // One row of 1000 definitions, 9 twips apart. Cases that reuse it check that it is not copied
  // into each row or cell beyond what the text pays for.
  std::string definitions = "\\trowd";
  for (int i = 1; i <= 1000; ++i) definitions += "\\cellx" + std::to_string(i * 9);
  // A paragraph with 64 tab stops, so each later paragraph or cell that inherits them would be
  // costly if copied.
  const std::string tabs = "\\pard" + repeat("\\tx720", 64) + " ";
  const std::string png =
      "89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478da636460f85f0f00"
      "02870180eb47ba920000000049454e44ae426082";
  // A small bitmap in hex, read through \dibitmap0, in the same way as the PNG above.
  const std::string dib = "28000000010000000100000001001800000000000400000000000000000000000000000000000000"
                          "0000ff00";
  std::string fonts = "{\\fonttbl";
  // Defines 5000 fonts, to check that a large font table also stays within the bound.
  for (int i = 0; i < 5000; ++i) fonts += "\\f" + std::to_string(i) + " A;";
  fonts += "}";
  struct Case { const char* name; std::string body; };
  const Case cases[] = {
      {"cells without intbl under 1000 definitions", definitions + repeat("c\\cell ", 2000) + "\\row"},
      {"row ends under 1000 definitions", definitions + repeat("\\row", 1000)},
      {"one-cell rows under 1000 definitions", definitions + repeat("\\intbl c\\cell\\row", 500)},
      {"rows of 1000 definitions each", repeat(definitions + "\\row", 10)},
      {"cells", repeat("\\intbl\\cell", 20000) + "\\row"},
      {"rows", repeat("\\cell\\row", 10000)},
      {"cell definitions", "\\trowd" + repeat("\\cellx1", 50000) + "\\intbl x\\cell\\row"},
      {"paragraphs with 64 tab stops", tabs + repeat("\\par", 20000)},
      {"paragraphs ended by a backslash and a line end", tabs + repeat("\\\n", 50000)},
      {"cell paragraphs", tabs + "\\intbl" + repeat("\\\n", 50000) + "\\cell\\row"},
      {"cells of 64 tab stops", tabs + repeat("\\intbl\\cell", 10000) + "\\row"},
      {"runs of changing formatting", repeat("\\b a\\b0 a", 10000)},
      {"line breaks", repeat("\\line", 20000)},
      {"pictures", repeat("{\\pict\\pngblip " + png + "}", 1000)},
      {"bitmaps", repeat("{\\pict\\dibitmap0 " + dib + "}", 1000)},
      {"empty pictures", repeat("{\\pict}", 20000)},
      {"fields", repeat("{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}", 5000)},
      {"empty fields", repeat("{\\field}", 20000)},
      {"deep groups", std::string(100000, '{') + "x" + std::string(100000, '}')},
      {"groups", repeat("{\\b x}", 20000)},
      {"header parts", repeat("{\\header h}{\\footer f}", 10000)},
      {"fonts", fonts},
      {"colours", "{\\colortbl" + repeat("\\red1;", 10000) + "}"},
      {"sections", repeat("a\\sect ", 20000)},
      {"characters", repeat("\\u8364?", 20000)},
  };
  for (const Case& c : cases) {
    const std::string rtf = "{\\rtf1 " + c.body + "}";
    Document doc;
    ASSERT_TRUE(readRtf(rtf, doc)) << c.name;
    // The same bound as the fuzz target's: kModelBytesPerRtfByte for each byte of RTF, plus
    // kModelBytesOfAnyDocument.
    EXPECT_LE(modelBytes(doc), kModelBytesPerRtfByte * rtf.size() + kModelBytesOfAnyDocument)
        << c.name << ": " << rtf.size() << " bytes of RTF";
  }
}

TEST(RtfReader, RefusesTextThatIsNotRtf) {
  Editor ed;
  // A failed load must leave the editor's document as it was, so "keep" is still the main text
  // after the two refused texts.
  ASSERT_TRUE(ed.loadRtfText("{\\rtf1 keep}"));
  EXPECT_FALSE(ed.loadRtfText("plain text"));
  EXPECT_FALSE(ed.loadRtfText(""));
  EXPECT_EQ(partText(ed, 0), "keep\r\n");
  // A file that cannot be opened is refused too.
  EXPECT_FALSE(ed.loadRtfFile(dataPath("does-not-exist.rtf")));
}

// Every damaged text below must still load, and what can be read of it must appear somewhere in
// the parts or in table 11.
TEST(RtfReader, BadInputGivesBestEffortModel) {
  // Nests 100000 groups around x, far deeper than the nesting test above.
  std::string deep = "{\\rtf1 a" + std::string(100000, '{') + "x" + std::string(100000, '}') + "b}";
  std::string manyCells = "{\\rtf1\\trowd";
  // Defines 5000 cells, so the row is split into several rows of at most 1000.
  for (int i = 0; i < 5000; ++i) manyCells += "\\cellx" + std::to_string(i * 10);
  manyCells += "\\intbl x\\cell\\row}";
  struct Case { std::string rtf; std::string contains; };
  const Case cases[] = {
      {"{\\rtf1 abc\\par de", "abc\r\nde"},                                     // truncated
      {"{\\rtf1\\trowd\\cellx1000\\intbl cell text", "cell text"},                // truncated in a row
      {"{\\rtf1 a}}}}}more", "a"},                                              // text after the end
      {deep, "axb"},                                                            // nesting too deep
      {"{\\rtf1\\fs99999999999999999\\cellx-99999999999 \\u-99999999 \\paperw99999999999 z}", "z"},
      {"{\\rtf1 {\\pict\\pngblip 89504e47zz}{\\pict\\dibitmap0 28000000}{\\pict\\bin999999 x", ""},
      {"{\\rtf1 {\\header {\\header inner} outer} main}", "main"},
      {"{\\rtf1 {\\field{\\*\\fldinst {\\field{\\*\\fldinst PAGE}}}{\\fldrslt {\\field r}}} t}", "t"},
      {"{\\rtf1 \\cell\\cell\\row\\row\\cell x}", "x"},
      {"{\\rtf1 a{\\*\\x}b\\*\\y c}\\*\\y\\*\\z", "ab"},               // unknown \\* destinations anywhere
      {"{\\rtf1 \\", ""},
      {"{\\rtf1 \\'", ""},
      {manyCells, "x"},
  };
  for (const Case& c : cases) {
    Editor ed;
    ASSERT_TRUE(ed.loadRtfText(c.rtf)) << c.rtf.substr(0, 60);
    std::string all;
    // The text of the main text and of the four header and footer parts is joined.
    for (int part : {0, 1, 2, 4, 8}) all += partText(ed, part);
    if (const Table* t = ed.document().findTable(11)) {
      for (size_t r = 0; r < t->rows.size(); ++r)
        for (size_t k = 0; k < t->rows[r].cells.size(); ++k) all += ed.cellText(11, r + 1, k + 1);
    }
    EXPECT_NE(all.find(c.contains), std::string::npos) << c.rtf.substr(0, 60);
    // The dump's result is not used; it only has to get through whatever model the bad input gave.
    dumpDocument(ed.document());
  }
}

}  // namespace
}  // namespace kav::textdoc::test
