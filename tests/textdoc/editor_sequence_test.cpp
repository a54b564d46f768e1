// Long seeded sequences of editing operations on the template: nothing may
// crash, and after every stretch the document must survive save and reload
// unchanged (the editing operations keep the model's invariants).

#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "platform/textdoc/probe.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc::test {
namespace {

// Table identifiers come from the load, so a table deleted before saving
// shifts the later ones; compare the dumps without them.
std::string withoutTableIds(const std::string& dump) {
  return std::regex_replace(dump, std::regex("\n  table -?[0-9]+ rows"), "\n  table # rows");
}

TEST(EditorSequence, RandomEditsKeepTheDocumentWritable) {
  const int kParts[] = {0, 1, 2, 4, 8};
  const char* texts[] = {"", "x", "Wand 1", "a\r\nb", "\f", "\xc3\xa4\xe2\x82\xac", "{}\\", "t\tab", "~"};
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    Editor ed;
    ASSERT_TRUE(loadLikeListWindow(ed, dataPath("template.rtf")).status);
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int step = 1; step <= 3000; ++step) {
      int length = ed.document().part(ed.currentPart()).length();
      switch (pick(14)) {
        case 0: ed.setSelectionStart(pick(length + 5) - 2); break;
        case 1: ed.setSelectionLength(pick(12)); break;
        case 2: ed.setSelectedText(texts[pick(9)]); break;
        case 3: ed.insertField(texts[pick(9)]); break;
        case 4: ed.setCurrentField(pick(25)); ed.setFieldText(texts[pick(9)]); break;
        case 5: ed.setFieldKind(pick(25), pick(2) ? 3 : 0); break;
        case 6: ed.setSelectionBold(pick(2)); break;
        case 7: if (ed.canInsertRows()) ed.insertRows(pick(2) + 1, pick(3) + 1); break;
        case 8: ed.deleteRow(); break;
        case 9: ed.setCellText(11 + pick(15), pick(4), pick(8), texts[pick(9)]); break;
        case 10: ed.setCellAttribute(11 + pick(15), pick(4), pick(8), pick(2) ? 1 : 8, pick(3000)); break;
        case 11: ed.insertPicture(dataPath("wall.bmp"), pick(length + 2) - 2, 100, 100, pick(9)); break;
        case 12: ed.selectPart(kParts[pick(5)]); break;
        case 13: ed.find(texts[pick(9)], pick(3) ? std::optional<int>() : std::optional<int>(pick(30) - 1), pick(2) ? 17 : 16); break;
      }
      ed.selectedText();
      if (step % 150 == 0) {
        std::string dump = withoutTableIds(dumpDocument(ed.document()));
        Editor back;
        ASSERT_TRUE(back.loadRtfText(ed.rtfText(), [](int n) { return static_cast<int16_t>(n + 32779); }));
        ASSERT_EQ(withoutTableIds(dumpDocument(back.document())), dump) << "seed " << seed << " step " << step;
        ed.selectedRtf();
      }
    }
  }
}

}  // namespace
}  // namespace kav::textdoc::test
