// A list refused for its data ("... Die Liste wird nicht erstellt.") leaves
// a window that writes and prints nothing, in every edition and whatever
// refused it: every tool that runs a command is disabled, a click on its
// button does nothing, and neither does the command by any other way (a
// menu, a key): no file or printer dialog is asked for, nothing reaches the
// clipboard and no file is written, although each would be answered.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/lists/edition_lists.h"
#include "tests/lists/refused_window.h"

namespace kav::listtest {
namespace {

// What refuses the list.
struct Refusal {
  const char* name;
  const char* price;  // the article's price cell as SQL writes it
  const char* vat;    // the VAT as typed
};

const Refusal kRefusals[] = {
    {"a price that is no number", "'abc'", "19"},
    {"a VAT that is no number", "12.5", "neunzehn"},
};

template <class Edition>
void refusedListsWriteNothing(Edition& edition, ui::RecordingUi& ui, const std::filesystem::path& folder,
                              const std::vector<std::string>& kinds) {
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.name);
    edition.store(r.price);
    edition.settings(r.vat, "0", "50");
    for (const std::string& kind : kinds) {
      SCOPED_TRACE(kind);
      ui.clear();
      std::unique_ptr<walllists::PrintWindow> window = edition.window(kind);
      ASSERT_EQ(ui.messageTexts().size(), 1u);
      EXPECT_NE(ui.messageTexts()[0].find(" Die Liste wird nicht erstellt."), std::string::npos);
      expectNothingWritten(*window, ui, folder);
      window->unload();
    }
  }
}

TEST_F(OlPrices, ARefusedListWritesNothing) { refusedListsWriteNothing(*this, ui, root, {"Ausschreibung", "Material"}); }
TEST_F(VeltPrices, ARefusedListWritesNothing) { refusedListsWriteNothing(*this, ui, root, {"Ausschreibung"}); }
TEST_F(KelvaroPrices, ARefusedListWritesNothing) { refusedListsWriteNothing(*this, ui, folder(), {"Ausschreibung"}); }

class ArticleRefused : public EachEdition<ArticlePrices> {};
class HeatRefused : public EachEdition<HeatPrices> {};

TEST_P(ArticleRefused, ARefusedListWritesNothing) { refusedListsWriteNothing(*this, ui, root, {"Ausschreibung"}); }
TEST_P(HeatRefused, ARefusedListWritesNothing) { refusedListsWriteNothing(*this, ui, folder(), {"Angebot"}); }
INSTANTIATE_TEST_SUITE_P(Editions, ArticleRefused, ::testing::Values("RU", "ZN"), editionName);
INSTANTIATE_TEST_SUITE_P(Editions, HeatRefused, ::testing::Values("QVM", "KVM"), editionName);

}  // namespace
}  // namespace kav::listtest
