// Long seeded sequences of editing operations on the template: nothing may
// crash, the positions the editor keeps between calls must match those of an
// editor that works them out afresh, and after every stretch the document
// must survive save and reload unchanged (the editing operations keep the
// model's invariants).

#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <utility>

#include "platform/textdoc/probe.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc::test {
namespace {

// Table identifiers come from the load, so a table deleted before saving
// shifts the later ones; compare the dumps without them.
std::string withoutTableIds(const std::string& dump) {
  return std::regex_replace(dump, std::regex("\n  table -?[0-9]+ rows"), "\n  table # rows");
}

// The texts of the parts and the starts of the template's cells, as `ed`
// gives them and as an editor given a copy of its document does.
void expectFreshPositions(Editor& ed, const std::string& where) {
  Editor fresh;
  fresh.document() = std::as_const(ed).document();
  for (const auto& [code, part] : std::as_const(ed).document().parts)
    ASSERT_EQ(partText(ed, code), partText(fresh, code)) << where << " part " << code;
  for (int table = 11; table <= 25; ++table)
    for (int row = 1; row <= 6; ++row)
      for (int column = 1; column <= 8; ++column)
        ASSERT_EQ(ed.cellStart(table, row, column), fresh.cellStart(table, row, column))
            << where << " cell " << table << "/" << row << "/" << column;
}

TEST(EditorSequence, RandomEditsKeepTheDocumentWritable) {
  const int kParts[] = {0, 1, 2, 4, 8};
  const char* texts[] = {"", "x", "Wand 1", "a\r\nb", "\f", "\xc3\xa4\xe2\x82\xac", "{}\\", "t\tab", "~"};
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    Editor ed;
    ASSERT_TRUE(loadLikeListWindow(ed, dataPath("template.rtf")).status);
    std::mt19937 rng(seed);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<Row> aside;
    for (int step = 1; step <= 3000; ++step) {
      int length = std::as_const(ed).document().parts.at(ed.currentPart()).length();
      switch (pick(16)) {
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
        case 14: ed.takeRows(11 + pick(15), pick(5), aside); break;
        case 15: ed.appendRows(11 + pick(15), std::exchange(aside, {})); break;
      }
      ed.selectedText();
      if (step % 5 == 0) expectFreshPositions(ed, "seed " + std::to_string(seed) + " step " + std::to_string(step));
      if (step % 150 == 0) {
        std::string dump = withPicturesAsWritten(withoutTableIds(dumpDocument(ed.document())));
        Editor back;
        ASSERT_TRUE(back.loadRtfText(ed.rtfText(), [](int n) { return static_cast<int16_t>(n + 32779); }));
        ASSERT_EQ(withPicturesAsWritten(withoutTableIds(dumpDocument(back.document()))), dump)
            << "seed " << seed << " step " << step;
        ed.selectedRtf();
      }
    }
  }
}

}  // namespace
}  // namespace kav::textdoc::test
