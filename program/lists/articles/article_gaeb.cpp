#include "program/lists/articles/article_gaeb.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "automation/client.h"
#include "platform/forms/application.h"
#include "program/lists/articles/article_entry.h"
#include "program/lists/frame/first_row.h"
#include "program/lists/frame/gaeb_writer.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/text_blocks.h"

namespace kav::articlelists {

namespace {

using automation::AutoRef;

struct SubPosition {
  double quantity = 0;
  std::string unit;
  std::string text;
};

// The unit, title and text of an article's block: the first row holds
// "unit~title", the last row the text, whose "~" become line breaks.
bool readSubPosition(walllists::TextBlockTable table, int32_t articleId, SubPosition& out) {
  std::string unit, title;
  const int rows = walllists::readTextBlock(table, articleId, {nullptr, [&](int i, int n) {
    std::string text = walllists::printTextRow().Text;
    if (i == 0) {
      const std::size_t tilde = text.find('~');
      const std::size_t p = tilde == std::string::npos ? 0 : tilde + 1;  // 1-based, 0 for none
      if (tilde != std::string::npos) unit = text.substr(0, tilde);
      walllists::AddCRLF(text);
      title = text.substr(std::min(p, text.size()));
      text = walllists::printTextRow().Text;
    }
    if (i == n - 1) out.text = title + " " + walllists::AddCRLF(text);
  }}, [](walllists::BlockPlace place) {
    // The unit and title of the first row and the text of the last; a row
    // between them is in no sub-position.
    if (place == walllists::BlockPlace::Middle) return std::vector<walllists::ColumnUse>{};
    return std::vector<walllists::ColumnUse>{{"Text", walllists::ReadUse::Printed}};
  });
  out.unit = gaebUnit(unit);
  return rows > 0;
}

}  // namespace

std::string gaebUnit(const std::string& unit) {
  std::string lower = unit;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "m2" || lower == "m\xc2\xb2" ? "qm" : unit;
}

void cmdGAEB_export() {
  const int16_t kind = walllists::listState().ListKind;
  if (kind != walllists::kLongTenderList && kind != walllists::kShortTenderList) return;
  forms::HourglassScope hourglass;
  const walllists::TextBlockTable table = kind == walllists::kShortTenderList
                                              ? walllists::TextBlockTable::DruckATexteKurz
                                              : walllists::TextBlockTable::DruckATexteLang;
  walllists::clearRefusal();
  const walllists::FirstRowsKept rows;
  const std::vector<ArticleEntry> articles = projectArticles();
  {
    const AutoRef& w = walllists::gaebWriter();
    walllists::gaebHeader(w, {1034, 1036, 1038, {1046, 1048, 1050, 1052}});
    w.call("AddLos", {std::string("dummylos")});
    w.call("BeginLVPos", {1, std::string("Artikel")});
    for (const ArticleEntry& e : articles) {
      SubPosition sub;
      if (!readSubPosition(table, e.id, sub)) continue;
      // The quantity the tender prints and prices: the second quantity only
      // where the quantity is 0.
      sub.quantity = e.quantity == 0 && kind == walllists::kShortTenderList ? e.second : e.quantity;
      w.call("BeginSubPos");
      w.call("SetMenge", {sub.quantity});
      w.call("SetEinheit", {sub.unit});
      w.call("SetLangText", {sub.text});
      w.call("EndSubPos");
    }
    w.call("EndLVPos");
    if (!walllists::refuseExportOnData("Die GAEB-Datei wird nicht geschrieben.")) w.call("Write");
  }
  walllists::renewGaebWriter();
}

}  // namespace kav::articlelists
