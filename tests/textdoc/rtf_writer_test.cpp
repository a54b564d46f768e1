// Writing RTF: what is written reads back as the same model.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "platform/textdoc/document.h"
#include "platform/textdoc/picture_data.h"
#include "platform/textdoc/probe.h"
#include "platform/textdoc/rtf_reader.h"
#include "platform/textdoc/rtf_writer.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc::test {
namespace {

std::string roundTrip(const Document& doc, Document& back) {
  std::string rtf = writeRtf(doc);
  EXPECT_TRUE(readRtf(rtf, back));
  return rtf;
}

TEST(RtfWriter, FixturesReadBackUnchanged) {
  for (const char* name : {"template.rtf", "wordprocessor.rtf"}) {
    Document doc, back;
    ASSERT_TRUE(readRtf(readFile(dataPath(name)), doc));
    roundTrip(doc, back);
    EXPECT_EQ(withPicturesAsWritten(dumpDocument(back)), withPicturesAsWritten(dumpDocument(doc))) << name;
    // Written again, nothing changes at all.
    Document again;
    roundTrip(back, again);
    EXPECT_EQ(dumpDocument(again), dumpDocument(back)) << name;
  }
}

TEST(RtfWriter, OddInputReadsBackUnchanged) {
  const char* cases[] = {
      "{\\rtf1{\\fonttbl{\\f0 A\\u8364?\\tab B;}} x}",                       // escapes in a font name
      "{\\rtf1 a\\u0 b\\'00c}",                                              // control characters
      "{\\rtf1{\\fonttbl{\\f0 A;}} a{\\f7 b}c}",                               // unknown font joins runs
      "{\\rtf1\\trowd\\cellx100\\intbl a\\cell\\row\\pard b\\intbl\\cell\\row}",  // rows right behind a table
      "{\\rtf1{\\pict\\dibitmap0 28000000040003000100000001001800000000000000000000000000000000000000000000000000}}",  // very wide
      "{\\rtf1{\\footer\\trowd\\cellx9\\intbl f\\cell\\row}\\trowd\\cellx9\\intbl m\\cell\\row}",
      // what moves text over pages: paragraph and row properties, section breaks, page fields
      "{\\rtf1\\pard\\pagebb\\keepn\\keep\\widctlpar a\\par\\pard b\\sect\\sectd c\\par\\sect\\sectd\\sbknone d"
      "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 3}}{\\field{\\*\\fldinst SECTIONPAGES}{\\fldrslt 2}}\\par}",
      "{\\rtf1\\trowd\\trhdr\\trkeep\\cellx9\\intbl h\\cell\\row\\trowd\\cellx9\\intbl r\\sect\\cell\\row\\sect x\\par}",
  };
  // Cells without a \cellx of their own, so many that they end past the
  // farthest edge a row may have.
  auto undefinedCells = [](const std::string& row, int cells) {
    std::string rtf = "{\\rtf1" + row;
    for (int i = 0; i < cells; ++i) rtf += "\\intbl c\\cell";
    return rtf + "\\row}";
  };
  std::vector<std::string> all(std::begin(cases), std::end(cases));
  all.push_back(undefinedCells("\\trowd\\cellx100", 200));
  all.push_back(undefinedCells("\\trowd\\trleft90000\\cellx199000", 3));
  for (const std::string& rtf : all) {
    Document doc, back;
    ASSERT_TRUE(readRtf(rtf, doc));
    roundTrip(doc, back);
    EXPECT_EQ(withPicturesAsWritten(dumpDocument(back)), withPicturesAsWritten(dumpDocument(doc))) << rtf;
  }
}

// A run keeps its size and colour, and a cell its borders and shading, in
// 16 bits: the largest values the reader takes are held and written as read.
TEST(RtfWriter, TheLargestSizesBordersAndShadingsAreKept) {
  std::string colours = "{\\colortbl;";
  for (int i = 1; i <= 1023; ++i) colours += "\\red1\\green2\\blue3;";
  const std::string rtf = "{\\rtf1" + colours +
                          "}\\trowd\\clbrdrt\\brdrs\\brdrw99999\\clbrdrr\\brdrs\\brdrw1000\\clcbpat99999"
                          "\\cellx100\\intbl{\\fs99999\\cf99999 a}\\cell\\row}";
  Document doc, back;
  ASSERT_TRUE(readRtf(rtf, doc));
  const std::string written = roundTrip(doc, back);
  for (const Document* d : {&doc, &back}) {
    const Table& table = std::get<Table>(d->parts.at(kMainText).blocks.front());
    const Cell& cell = table.rows.front().cells.front();
    EXPECT_EQ(cell.borders.top, 1000);
    EXPECT_EQ(cell.borders.right, 1000);
    EXPECT_EQ(cell.shading, 1023);
    const Inline& run = cell.paragraphs.front().inlines.front();
    EXPECT_EQ(run.format.halfPoints, 3276);
    EXPECT_EQ(run.format.colour, 1023);
  }
  for (const char* word : {"\\fs3276", "\\cf1023", "\\brdrw1000", "\\clcbpat1023"})
    EXPECT_NE(written.find(word), std::string::npos) << word;
}

// Tab stops keep their kind: \tqr, \tqc and \tqdec say it for the \tx
// behind them, which is read, written and read back as it was declared; a
// kind stands for one stop only, and \pard forgets one that no stop took.
TEST(RtfWriter, TabStopsKeepTheirKinds) {
  struct Case {
    const char* rtf;
    const char* stops;    // as the dump shows them
    const char* written;  // the paragraph's alignment and stops as the writer writes them
  };
  const Case cases[] = {
      {"\\pard\\tx720 a\\tab b", " tab=720 ", "\\ql\\tx720 "},
      {"\\pard\\tqr\\tx9584 a\\tab b", " tab=right:9584 ", "\\ql\\tqr\\tx9584 "},
      {"\\pard\\tqc\\tx3000 a\\tab b", " tab=center:3000 ", "\\ql\\tqc\\tx3000 "},
      {"\\pard\\tqdec\\tx5000 a\\tab 1,5", " tab=decimal:5000 ", "\\ql\\tqdec\\tx5000 "},
      {"\\pard\\tx500\\tqr\\tx8554\\tx9000\\tqc\\tx9654 a",
       " tab=500 tab=right:8554 tab=9000 tab=center:9654 ", "\\ql\\tx500\\tqr\\tx8554\\tx9000\\tqc\\tx9654 "},
      {"\\pard\\tqr\\pard\\tx100 a", " tab=100 ", "\\ql\\tx100 "},
      {"\\pard\\tqdec\\tqr\\tx100 a", " tab=right:100 ", "\\ql\\tqr\\tx100 "},
  };
  for (const Case& c : cases) {
    Document doc, back;
    ASSERT_TRUE(readRtf(std::string("{\\rtf1") + c.rtf + "\\par}", doc));
    const std::string dump = dumpDocument(doc);
    EXPECT_NE(dump.find(c.stops), std::string::npos) << c.rtf << "\n" << dump;
    const std::string written = roundTrip(doc, back);
    EXPECT_NE(written.find(c.written), std::string::npos) << c.rtf << "\n" << written;
    EXPECT_EQ(dumpDocument(back), dump) << c.rtf;
  }
}

TEST(RtfWriter, EmptyDocumentReadsBackUnchanged) {
  Document doc, back;
  roundTrip(doc, back);
  EXPECT_EQ(dumpDocument(back), dumpDocument(doc));
}

TEST(RtfWriter, TextOutsideCodePageAndSpecialCharacters) {
  Editor ed;
  ed.setSelectedText("\xe2\x82\xac \xc3\xa4 \xf0\x9f\x98\x80 \xce\xa9 {a} \\b\tc\r\nd\fe");
  Document back;
  std::string rtf = roundTrip(ed.document(), back);
  EXPECT_EQ(rtf.find_first_of("\x80\xff"), std::string::npos);  // 7-bit output
  EXPECT_EQ(dumpDocument(back), dumpDocument(ed.document()));
}

TEST(RtfWriter, PartsKeepTheirGroupsAndFirstPageSwitch) {
  Editor ed;
  ed.document().page.titlePage = true;
  for (int part : {1, 2, 4, 8}) {
    ed.selectPart(part);
    ed.setSelectedText("part " + std::to_string(part));
  }
  std::string rtf = ed.rtfText();
  for (const char* group : {"\\titlepg", "{\\header\n", "{\\headerf\n", "{\\footer\n", "{\\footerf\n"})
    EXPECT_NE(rtf.find(group), std::string::npos) << group;
  Editor back;
  ASSERT_TRUE(back.loadRtfText(rtf));
  EXPECT_EQ(partText(back, 2), "part 2\r\n");
  EXPECT_EQ(partText(back, 8), "part 8\r\n");
  EXPECT_EQ(dumpDocument(back.document()), dumpDocument(ed.document()));
}

// A bitmap goes into the RTF as the PNG of its pixels (a fraction of its
// hex digits); its place, identifier, size and scale stay. A PNG or JPEG
// goes as it is.
TEST(RtfWriter, BitmapsAreWrittenAsPngAndOtherPicturesAsTheyAre) {
  Editor ed;
  ed.setSelectedText("ab");
  ASSERT_TRUE(ed.insertPicture(dataPath("wall.bmp"), 0, 50, 200, 7));
  const std::string rtf = ed.rtfText();
  EXPECT_NE(rtf.find("\\pngblip"), std::string::npos);
  EXPECT_EQ(rtf.find("\\dibitmap"), std::string::npos);
  Editor back;
  ASSERT_TRUE(back.loadRtfText(rtf));
  const auto& inlines = std::get<Paragraph>(back.document().parts.at(0).blocks[0]).inlines;
  ASSERT_EQ(inlines.size(), 3u);
  ASSERT_EQ(inlines[1].kind, Inline::Kind::Picture);
  EXPECT_EQ(inlines[1].picture->format, PictureFormat::Png);
  EXPECT_EQ(inlines[1].picture->id, 7);
  EXPECT_EQ(inlines[1].picture->scaleX, 50);
  EXPECT_EQ(inlines[1].picture->scaleY, 200);
  EXPECT_EQ(withPicturesAsWritten(dumpDocument(back.document())), withPicturesAsWritten(dumpDocument(ed.document())));

  // The PNG read back is written as it is.
  const std::string png = inlines[1].picture->data;
  Editor again;
  ASSERT_TRUE(again.loadRtfText(back.rtfText()));
  EXPECT_EQ(std::get<Paragraph>(again.document().parts.at(0).blocks[0]).inlines[1].picture->data, png);
}

// A bitmap of a kind the PNG conversion does not read (16 bits a pixel)
// goes as a device-independent bitmap, and reads back byte for byte.
TEST(RtfWriter, AnUnusualBitmapStaysABitmap) {
  std::string bmp = readFile(dataPath("wall.bmp"));
  bmp[28] = 16;  // bits a pixel
  const std::string file = tempPath("sixteen.bmp");
  std::ofstream(file, std::ios::binary) << bmp;
  Editor ed;
  ASSERT_TRUE(ed.insertPicture(file, 0, 100, 100, 1));
  const std::string rtf = ed.rtfText();
  EXPECT_NE(rtf.find("\\dibitmap0"), std::string::npos);
  Editor back;
  ASSERT_TRUE(back.loadRtfText(rtf));
  const auto& inlines = std::get<Paragraph>(back.document().parts.at(0).blocks[0]).inlines;
  auto picture = std::find_if(inlines.begin(), inlines.end(), [](const Inline& in) { return in.picture != nullptr; });
  ASSERT_NE(picture, inlines.end());
  EXPECT_EQ(picture->picture->format, PictureFormat::Bmp);
  EXPECT_EQ(picture->picture->data, bmp);
  std::remove(file.c_str());
}

// A form feed in a table cell (the lists put one in the row above each
// wall): word processors break no page inside a table, so the table ends
// behind that row and a paragraph outside it starts the next page before
// the rows go on; the cell keeps its form feed, and the rows read back as
// one table.
TEST(RtfWriter, AFormFeedInATableCellBreaksThePageWhereWordProcessorsDo) {
  Document doc, back;
  ASSERT_TRUE(readRtf("{\\rtf1\\trowd\\cellx3000\\cellx6000\\intbl Wand 1\\cell a\\cell\\row"
                      "\\trowd\\cellx3000\\cellx6000\\intbl \\page\\cell\\cell\\row"
                      "\\trowd\\cellx3000\\cellx6000\\intbl Wand 2\\cell b\\cell\\row\\pard\\par}",
                      doc));
  const std::string rtf = roundTrip(doc, back);
  EXPECT_EQ(dumpDocument(back), dumpDocument(doc));
  ASSERT_EQ(back.parts.at(kMainText).blocks.size(), 2u);
  EXPECT_EQ(std::get<Table>(back.parts.at(kMainText).blocks[0]).rows.size(), 3u);
  // Within the rows no page break a word processor sees.
  size_t rowStart = 0;
  for (int row = 0; row < 3; ++row) {
    rowStart = rtf.find("\\trowd", rowStart);
    ASSERT_NE(rowStart, std::string::npos);
    const size_t rowEnd = rtf.find("\\row\n", rowStart);
    const std::string inRow = rtf.substr(rowStart, rowEnd - rowStart);
    EXPECT_FALSE(std::regex_search(inRow, std::regex(R"(\\page(bb)?[^a-z])"))) << inRow;
    // Between the row with the form feed and the next one: a paragraph of
    // the main flow that starts a page.
    const std::string between = rtf.substr(rowEnd, rtf.find("\\trowd", rowEnd) - rowEnd);
    if (row == 1) {
      EXPECT_TRUE(std::regex_search(between, std::regex(R"(\\pard[^{]*\\pagebb[^{]*\{[^}]*\}\\par\n)"))) << between;
      EXPECT_EQ(between.find("\\intbl"), std::string::npos) << between;
    } else {
      EXPECT_EQ(between.find("\\pagebb"), std::string::npos) << between;
    }
    rowStart = rowEnd;
  }
}

// A picture wider than its paragraph is shown at the paragraph's width: the
// RTF declares that size to word processors (which show what is declared),
// and the picture reads back with its own size and scale.
TEST(RtfWriter, APictureWiderThanItsParagraphIsDeclaredAtTheSizeItIsShown) {
  auto sketch = std::make_shared<Picture>();
  sketch->data = readFile(dataPath("wall.bmp"));
  ASSERT_TRUE(describePicture(sketch->data, *sketch));
  sketch->goalWidth = 4799;
  sketch->goalHeight = 3000;
  sketch->scaleX = 100;
  sketch->scaleY = 100;
  struct Case {
    const char* where;
    bool inCell;
    int indent;
    double shownWidth;  // twips
  };
  const PageSetup page;
  const Case cases[] = {
      {"a cell 2804 wide", true, 0, 2804 - 2 * 70},
      {"an indented paragraph", false, 6000, page.width - page.marginLeft - page.marginRight - 6000.0},
  };
  for (const Case& c : cases) {
    Document doc, back;
    Paragraph p;
    p.format.leftIndent = c.indent;
    p.inlines.push_back(Inline::makePicture(sketch, CharFormat{}));
    Part& main = doc.parts[kMainText];
    main.blocks.clear();
    if (c.inCell) {
      Row row;
      row.gap = 70;
      row.cells.push_back(Cell{2804, {}, 0, {p}});
      main.blocks.emplace_back(Table{11, {row}});  // as the reader numbers it
      main.blocks.emplace_back(Paragraph{});
    } else {
      main.blocks.emplace_back(p);
    }
    const std::string rtf = roundTrip(doc, back);
    EXPECT_EQ(withPicturesAsWritten(dumpDocument(back)), withPicturesAsWritten(dumpDocument(doc))) << c.where;
    // The size a word processor reads: the first goal and scale of the picture.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(rtf, m, std::regex(R"(\\picwgoal(\d+)\\pichgoal(\d+)\\picscalex(\d+)\\picscaley(\d+))")))
        << c.where;
    const double width = std::stoi(m[1]) * std::stoi(m[3]) / 100.0, height = std::stoi(m[2]) * std::stoi(m[4]) / 100.0;
    EXPECT_NEAR(width, c.shownWidth, 1) << c.where;
    EXPECT_NEAR(height, 3000 * c.shownWidth / 4799, 1) << c.where;
  }
}

// Word processors set a field in the type of its instruction's text, and
// fill in a page number's result themselves: the instruction is written in
// the field's type, so "Seite 1 von 10" reads in one type.
TEST(RtfWriter, AFieldsInstructionIsWrittenInTheFieldsType) {
  Document doc, back;
  ASSERT_TRUE(readRtf("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}\\deff1"
                      "{\\footer\\pard\\qc\\f0\\fs16 Seite {\\field{\\*\\fldinst PAGE}{\\fldrslt }} von "
                      "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 10}}\\par}"
                      "\\pard\\f1\\fs24 {\\f0\\b\\fs20{\\field{\\*\\fldinst MERGEFIELD Feld1}{\\fldrslt Muster}}}"
                      "\\par}",
                      doc));
  const std::string rtf = roundTrip(doc, back);
  EXPECT_EQ(dumpDocument(back), dumpDocument(doc));
  for (const char* instruction : {"{\\*\\fldinst {\\plain\\f0\\fs16 PAGE}}", "{\\*\\fldinst {\\plain\\f0\\fs16 NUMPAGES}}",
                                  "{\\*\\fldinst {\\plain\\f0\\fs20\\b MERGEFIELD Feld1}}"})
    EXPECT_NE(rtf.find(instruction), std::string::npos) << instruction << "\n" << rtf;
}

// LibreOffice takes a merge field for a database field and hides the
// paragraph of one that shows nothing, label and all: a text field without
// text is written without instruction and reads back as the same field.
// Fields that show something, and page fields, keep their instructions.
TEST(RtfWriter, AnEmptyTextFieldIsWrittenWithoutInstruction) {
  Document doc, back;
  ASSERT_TRUE(readRtf("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}"
                      "{\\footer\\pard Seite {\\field{\\*\\fldinst PAGE}{\\fldrslt }}\\par}"
                      "\\pard Bearbeiter:\\tab {\\field{\\*\\fldinst MERGEFIELD Feld4}{\\fldrslt }}\\par"
                      "\\pard Bemerkung:\\tab {\\field{\\*\\fldinst MERGEFIELD Feld21}{\\fldrslt  }}\\par"
                      "\\pard Ort:\\tab {\\field{\\*\\fldinst MERGEFIELD Feld7}{\\fldrslt Musterstadt}}\\par}",
                      doc));
  const std::string rtf = roundTrip(doc, back);
  EXPECT_EQ(dumpDocument(back), dumpDocument(doc));
  // Each label with the first word of its field's instruction.
  const std::pair<const char*, const char*> cases[] = {
      {"Seite ", "PAGE"}, {"Bearbeiter:", ""}, {"Bemerkung:", "MERGEFIELD"}, {"Ort:", "MERGEFIELD"}};
  for (const auto& [label, instruction] : cases) {
    const std::regex field(std::string(label) +
                           "[^{]*\\{[^{]*\\{\\\\field\\{\\\\\\*\\\\kavfieldnum \\d+\\}"
                           "\\{\\\\\\*\\\\fldinst \\{[^ }]* ?([^ }]*)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(rtf, m, field)) << label << "\n" << rtf;
    EXPECT_EQ(m[1].str(), instruction) << label;
  }
}

// A cell narrower than its row's gap on both sides (the tender's text rows
// set two of 50 twips beside the text in a row of 70-twip gaps) is written
// without padding, which word processors would make larger than the cell;
// the other cells keep the row's gap, and the row reads back as it was. A
// row of narrow cells alone keeps its gap.
TEST(RtfWriter, ACellNarrowerThanItsGapsIsWrittenWithoutPadding) {
  struct Case {
    const char* name;
    std::string row;
    std::vector<bool> padded;  // per cell: written without padding
  } cases[] = {
      {"text row", "\\trowd\\trgaph70\\cellx530\\cellx7800\\cellx7850\\cellx7900", {false, false, true, true}},
      {"cell of twice the gap and one twip", "\\trowd\\trgaph70\\cellx141\\cellx3000", {false, false}},
      {"cell of twice the gap", "\\trowd\\trgaph70\\cellx140\\cellx3000", {true, false}},
      {"no gap", "\\trowd\\trgaph0\\cellx10\\cellx3000", {false, false}},
      {"narrow cells alone", "\\trowd\\trgaph70\\cellx50\\cellx100", {false, false}},
  };
  for (const Case& c : cases) {
    std::string cells;
    for (size_t i = 0; i < c.padded.size(); ++i) cells += "\\pard\\intbl " + std::to_string(i + 1) + "\\cell";
    Document doc, back;
    ASSERT_TRUE(readRtf("{\\rtf1 " + c.row + cells + "\\row\\pard\\par}", doc)) << c.name;
    const std::string rtf = roundTrip(doc, back);
    EXPECT_EQ(dumpDocument(back), dumpDocument(doc)) << c.name;
    // The row's definitions, each cell's ending with its \\cellx.
    const size_t start = rtf.find("\\trowd");
    const std::string definitions = rtf.substr(start, rtf.find('\n', start) - start);
    std::vector<bool> padded;
    for (size_t from = 0, at; (at = definitions.find("\\cellx", from)) != std::string::npos; from = at + 1)
      padded.push_back(definitions.substr(from, at - from).find("\\clpadft3\\clpadt0\\clpadfr3\\clpadr0") !=
                       std::string::npos);
    EXPECT_EQ(padded, c.padded) << c.name << ": " << definitions;
  }
}

}  // namespace
}  // namespace kav::textdoc::test
