#pragma once
// The lists and exports of each edition that the tests spoiling the data
// build (spoilt_data_test, spoilt_entries_test), the same in both: each
// output as it came out, and the fixtures that produce every edition's
// outputs of the data they set up; and the entries of the project's lists
// they spoil.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/textdoc/document.h"
#include "program/lists/articles/article_gaeb.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/read_use.h"
#include "program/lists/ol/exports.h"
#include "program/startup/dialog_items.h"
#include "tests/file_text.h"
#include "tests/lists/edition_lists.h"

namespace kav::listtest {

// One list or export as it came out: the document as dumped (or the file
// written) and, for a document at hand, the text of every cell of its
// tables.
struct Output {
  bool made = false;
  std::vector<std::string> messages;
  std::string content;
  std::vector<std::string> cells;
};

struct Producer {
  std::string name;
  std::function<Output()> make;
};

inline std::vector<std::string> cellTexts(const textdoc::Editor& doc) {
  std::vector<std::string> out;
  for (const auto& [code, part] : doc.document().parts) {
    for (const textdoc::Block& block : part.blocks) {
      const auto* table = std::get_if<textdoc::Table>(&block);
      if (!table) continue;
      for (std::size_t r = 0; r < table->rows.size(); ++r)
        for (std::size_t c = 0; c < table->rows[r].cells.size(); ++c)
          out.push_back(doc.cellText(table->id, static_cast<int>(r) + 1, static_cast<int>(c) + 1));
    }
  }
  return out;
}

// A list as built, nothing when it is refused; with its cells where its
// document is at hand.
inline Output outputOf(const Built& b) { return {b.made, b.messages, b.made ? b.dump : "", {}}; }
inline Output outputOf(const Built& b, const textdoc::Editor& doc) {
  Output o = outputOf(b);
  if (b.made) o.cells = cellTexts(doc);
  return o;
}

// An export into `file`: what it wrote, and what it said. A user interface
// of its own answers its file dialog: a refused export leaves no answer for
// the next.
inline Output exported(const std::filesystem::path& file, const std::function<void()>& run) {
  std::filesystem::remove(file);
  ui::RecordingUi ui;
  const ui::ScopedHostUi scope(ui);
  ui.queueFile(file.string());
  run();
  Output o;
  o.made = std::filesystem::exists(file);
  o.messages = ui.messageTexts();
  if (o.made) o.content = testfiles::fileText(file);
  return o;
}

// The number of entries of the list of `list`, and the value of entry `e`.
// The container keeps one list under a dialog, an element and a key,
// whatever the product a reader names.
inline int32_t countOf(const walllists::EntryPlace& list) {
  return program::app().DialogContainer.call("GetDialogDataCount", {0, list.dialog, list.element, list.key}).toInt();
}
inline std::string valueOf(const walllists::EntryPlace& e) {
  return program::GetContainerValue(0, e.dialog, e.element, e.key, e.index);
}

// Entry `e` made `text`, the list's other entries kept.
inline void setEntry(const walllists::EntryPlace& e, const std::string& text) {
  std::vector<std::string> values;
  for (int32_t i = 0, n = countOf(e); i < n; ++i) values.push_back(i == e.index ? text : valueOf({e.dialog, e.element, e.key, i}));
  for (std::size_t i = 0; i < values.size(); ++i)
    program::SetContainerValue(0, e.dialog, e.element, e.key, values[i], i > 0);
}

// Where two outputs part, for a message.
inline std::string difference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return "";
  const std::size_t from = i < 80 ? 0 : i - 80;
  return "\n  here: " + a.substr(from, 200) + "\n  there: " + b.substr(from, 200);
}

// The demo edition's four lists and its GAEB 90 and UGL exports, on the
// demo fixture `Fixture` (prices printed where its data ask for them).
template <class Fixture>
class OlOutputs : public Fixture {
 protected:
  std::vector<Producer> producers() {
    std::vector<Producer> out;
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Material", "Details"})
      out.push_back({kind, [this, kind] {
                       const Built b = wallList(this->doc, this->ui, walllists::olEdition(), kind);
                       return outputOf(b, this->doc);
                     }});
    out.push_back({"GAEB 90", [this] {
                     return exported(this->root / "bill.d81", [] {
                       walllists::listState().ListKind = walllists::kTenderList;
                       walllists::cmdGAEB_export({});
                       program::app().GaebWriter = automation::CreateObject("IGaeb90");
                     });
                   }});
    out.push_back({"UGL", [this] {
                     return exported(this->root / "order.ugl", [] {
                       program::app().UglWriter = automation::CreateObject("kavugl");
                       walllists::cmdUGL_export();
                     });
                   }});
    return out;
  }
};

// The VELT lists: the tender with long texts and with short texts, the
// calculation, the material and the detail list.
class VeltOutputs : public VeltPrices {
 protected:
  std::vector<Producer> producers() {
    std::vector<Producer> out;
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Material", "Details"})
      out.push_back({kind, [this, kind] { return outputOf(wallList(doc, ui, walllists::veltEdition(), kind), doc); }});
    out.push_back({"Ausschreibung mit Kurztexten", [this] {
                     set(94, 71, "Value", "1");
                     const Output o = outputOf(wallList(doc, ui, walllists::veltEdition(), "Ausschreibung"), doc);
                     set(94, 71, "Value", "0");
                     return o;
                   }});
    return out;
  }
};

// The article lists (RU, or ZN by its code): the tender with short texts
// and with long texts and the bill of quantities of each, the calculation,
// the material list and the data sheet.
class ArticleOutputs : public ArticlePrices {
 protected:
  std::vector<Producer> producers() {
    printOptions("1", "1");
    std::vector<Producer> out;
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Material", "Datenblatt"})
      out.push_back({kind, [this, kind] { return outputOf(list(kind)); }});
    out.push_back({"Ausschreibung mit Langtexten", [this] {
                     printOptions("0", "1");
                     const Output o = outputOf(list("Ausschreibung"));
                     printOptions("1", "1");
                     return o;
                   }});
    for (const int16_t tender : {walllists::kShortTenderList, walllists::kLongTenderList})
      out.push_back({tender == walllists::kShortTenderList ? "GAEB 90" : "GAEB 90 mit Langtexten", [this, tender] {
                       return exported(root / "bill.d81", [tender] {
                         walllists::listState().ListKind = tender;
                         articlelists::cmdGAEB_export();
                         program::app().GaebWriter = automation::CreateObject("IGaeb90");
                       });
                     }});
    return out;
  }
};

// The KELVARO tender with long texts, its prices printed; the one with
// short texts lists no products and the data sheet reads only the dialogs.
class KelvaroOutputs : public KelvaroPrices {
 protected:
  std::vector<Producer> producers() {
    return {{"Ausschreibung", [this] { return outputOf(build(true)[0]); }}};
  }
};

// The heat-exchanger offer and data sheet (QVM, or KVM by its code) of the
// chosen grid row, for steam and for water (their texts of index 0 and 1),
// with the prices.
class HeatOutputs : public HeatPrices {
 protected:
  template <class Window>
  Output document() {
    set(94, 74, "Value", "1");
    ui.clear();
    Window window(nullptr, &grid);
    window.load();
    Output o;
    o.made = !walllists::listRefused();
    o.messages = ui.messageTexts();
    if (o.made) {
      o.content = textdoc::dumpDocument(window.document().document());
      o.cells = cellTexts(window.document());
    }
    window.unload();
    return o;
  }
  std::vector<Producer> producers() {
    std::vector<Producer> out;
    for (const std::string medium : {"Dampf", "Wasser"}) {
      for (const bool isSheet : {false, true}) {
        out.push_back({std::string(isSheet ? "Datenblatt" : "Angebot") + ", " + medium, [this, medium, isSheet] {
                         caption(4, 390, medium);
                         const Output o = isSheet ? document<documents::frmDatenblatt>() : document<documents::frmDruck>();
                         caption(4, 390, "Dampf");
                         return o;
                       }});
      }
    }
    return out;
  }
};

}  // namespace kav::listtest
