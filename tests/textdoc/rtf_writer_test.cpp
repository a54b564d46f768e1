// Writing RTF: what is written reads back as the same model.

#include <gtest/gtest.h>

#include "platform/textdoc/document.h"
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
    EXPECT_EQ(dumpDocument(back), dumpDocument(doc)) << name;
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
  for (const char* rtf : cases) {
    Document doc, back;
    ASSERT_TRUE(readRtf(rtf, doc));
    roundTrip(doc, back);
    EXPECT_EQ(dumpDocument(back), dumpDocument(doc)) << rtf;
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

TEST(RtfWriter, PictureBytesSurvive) {
  Editor ed;
  ed.setSelectedText("ab");
  ASSERT_TRUE(ed.insertPicture(dataPath("wall.bmp"), 0, 50, 200, 7));
  Editor back;
  ASSERT_TRUE(back.loadRtfText(ed.rtfText()));
  const auto& inlines = std::get<Paragraph>(back.document().parts.at(0).blocks[0]).inlines;
  ASSERT_EQ(inlines.size(), 3u);
  ASSERT_EQ(inlines[1].kind, Inline::Kind::Picture);
  EXPECT_EQ(inlines[1].picture->data, readFile(dataPath("wall.bmp")));
  EXPECT_EQ(inlines[1].picture->id, 7);
  EXPECT_EQ(inlines[1].picture->scaleX, 50);
  EXPECT_EQ(dumpDocument(back.document()), dumpDocument(ed.document()));
}

}  // namespace
}  // namespace kav::textdoc::test
