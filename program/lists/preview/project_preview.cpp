#include "program/lists/preview/project_preview.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/page_counter.h"
#include "program/startup/app_state.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/page_furniture.h"
#include "program/lists/frame/template_tables.h"

namespace kav::documents {

namespace {

using program::app;
using walllists::dialogLoaded;
using walllists::dialogText;

using walllists::kPrintOptions;
constexpr int kMargin = 576;

// Writes the text fields in the order of an edition's map.
class FieldWriter {
 public:
  explicit FieldWriter(textdoc::Editor& doc) : doc_(doc) {}

  void text(int field, const std::string& value) { walllists::setField(doc_, field, value); }
  void date(int field) { text(field, walllists::todayText()); }
  // Consecutive fields from `first`, one caption each.
  void captions(int first, int32_t dialog, std::initializer_list<int32_t> elements) {
    for (int32_t e : elements) text(first++, dialogText(dialog, e, "Caption"));
  }
  // Fields from `first` with the captions of `count` elements from `element` on.
  void captionRun(int first, int32_t dialog, int32_t element, int count) {
    for (int i = 0; i < count; ++i) text(first + i, dialogText(dialog, element + i, "Caption"));
  }
  // The action library's load caption when the dialog holds data, else the
  // element's caption.
  std::string loadCaption(int32_t dialog, int32_t element) {
    if (!dialogLoaded(dialog)) return dialogText(dialog, element, "Caption");
    auto r = app().DialogContainer.tryCall("GetLoadCaption", {0, dialog, element});
    return r.ok() ? r.value.toString() : "";
  }
  // The item scan: for each dialog, as many consecutive elements as it has
  // Edit items, from its start element (the last item whose "Value" is 1)
  // on, whatever their control type; the start element goes on from dialog
  // to dialog when a dialog has no item of value 1. Returns the next field.
  int itemScan(int first, std::initializer_list<int32_t> dialogs) {
    int f = first;
    int32_t start = 0;
    for (int32_t d : dialogs) {
      const int32_t n = walllists::integerOf(dialogText(d, 0, "ItemAnzahl"));
      int edits = 0;
      for (int32_t p = 1; p < n; ++p) {
        const int32_t e = walllists::integerOf(dialogText(d, 0, std::to_string(p)));
        if (dialogText(d, e, "ControlType") == "Edit") ++edits;
        if (walllists::integerOf(dialogText(d, e, "Value")) == 1) start = e;
      }
      for (int i = 0; i < edits; ++i) text(f++, loadCaption(d, start++));
    }
    return f;
  }

 private:
  textdoc::Editor& doc_;
};

struct PreviewEdition {
  const char* code;
  const char* icon;
  int32_t optionElement;  // 0: the neutral template always
  const char* editionTemplate;
  const char* footerTemplate;  // with Framework.OLFusszeile set; none: editionTemplate
  void (*fields)(FieldWriter&);
};

void ruFields(FieldWriter& w) {
  w.text(1, "1");
  w.date(2);
  std::string clerk;
  if (dialogLoaded(103)) clerk = w.loadCaption(103, 813);
  w.text(3, clerk.empty() ? dialogText(program::kClerkDialog, 637, "Caption") : clerk);
  const int next = w.itemScan(4, {100, 102, 103, 104, 105});
  w.text(next, w.loadCaption(106, 845));
}

// Nine consecutive element captions of each of the dialogs 100, 103, 102 and
// 104, then one of dialog 105, into the fields from `first`; `elements` holds
// each dialog's first element.
void projectDialogCaptions(FieldWriter& w, int first, const std::array<int32_t, 5>& elements) {
  constexpr int32_t kDialogs[] = {100, 103, 102, 104, 105};
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const int count = kDialogs[i] == 105 ? 1 : 9;
    w.captionRun(first, kDialogs[i], elements[i], count);
    first += count;
  }
}

void heatFields(FieldWriter& w) {
  w.date(1);
  projectDialogCaptions(w, 2, {156, 206, 181, 231, 264});
}

void kelvaroFields(FieldWriter& w) {
  w.date(2);
  projectDialogCaptions(w, 3, {1636, 1686, 1661, 1711, 1735});
}

void veltFields(FieldWriter& w) {
  w.date(2);
  w.captions(3, program::kClerkDialog, {37, 36, 38, 39, 40, 41, 42, 43, 44});
  w.captions(12, 100, {155, 157, 158, 156, 159, 160, 161, 162, 163, 164});
  const int next = w.itemScan(22, {102, 103, 104});
  w.text(next, w.loadCaption(105, 265));
}

void olFields(FieldWriter& w) {
  w.date(2);
  w.captions(3, 90, {1245, 1171, 1246, 1247, 1248, 1249, 1250, 1251, 1243});
  w.captions(12, 91, {1004, 1005});
  w.captions(14, 90, {991, 992, 993, 994, 995, 996, 1242, 997});
}

const std::vector<PreviewEdition>& editions() {
  static const std::vector<PreviewEdition> list{
      {"RU", "ruva.ico", 671, "rtf\\RU-Projektdaten.rtf", nullptr, ruFields},
      {"QVM", "Quirex.ico", 84, "rtf\\QX-Projektdaten.rtf", nullptr, heatFields},
      {"KELVARO", "Kelvaro.ico", 1469, "rtf\\KELVARO-Projektdaten.rtf", nullptr, kelvaroFields},
      {"KVM", "Kelvaro.ico", 84, "rtf\\QX-Projektdaten.rtf", nullptr, heatFields},
      {"VELT", "VELT.ico", 0, "rtf\\Projektdaten.rtf", nullptr, veltFields},
      {"OL", "OL.ico", 1239, "rtf\\OL-Projektdaten.rtf", "rtf\\OLF-Projektdaten.rtf", olFields},
  };
  return list;
}

std::string templateName(const PreviewEdition& edition, bool footer) {
  if (!dialogLoaded(kPrintOptions) || edition.optionElement == 0) return "rtf\\Projektdaten.rtf";
  if (walllists::printOptionSet(edition.optionElement)) return "rtf\\Projektdaten.rtf";
  return footer && edition.footerTemplate ? edition.footerTemplate : edition.editionTemplate;
}

}  // namespace

PreviewBuild PrintProjektdaten(textdoc::Editor& doc) {
  PreviewBuild build;
  const program::AppState& a = app();
  const auto& list = editions();
  auto edition = std::find_if(list.begin(), list.end(), [&](const PreviewEdition& e) { return a.ManufacturerCode == e.code; });
  if (edition == list.end()) {
    program::ShowMessage(11);
    return build;
  }
  bool footer = false;
  if (a.ManufacturerCode == "OL") {
    program::TableHandle h(a.DBServer);
    if (!h.valid()) {
      build.outcome = PreviewOutcome::NoHandle;
      return build;
    }
    if (!h.open(a.DialogDatabasePath, "Framework", false)) {
      program::ShowMessage(2);
      build.outcome = PreviewOutcome::NoDatabase;
      return build;
    }
    h.moveFirst();
    footer = h.integer("OLFusszeile") != 0;
  }
  build.icon = a.ManufacturerFolder + edition->icon;
  build.templatePath = a.ManufacturerFolder + templateName(*edition, footer);
  Status loaded = walllists::loadWholeTemplate(doc, resolvePath(nativePath(build.templatePath)));
  if (!loaded) {
    walllists::refuseUnreadTemplate(doc, build.templatePath, loaded.message());
    build.outcome = PreviewOutcome::NoTemplate;
    return build;
  }
  if (a.ManufacturerCode == "RU") {
    doc.setPageMargin(textdoc::MarginSide::Left, kMargin);
    doc.setPageMargin(textdoc::MarginSide::Right, kMargin);
  }
  FieldWriter writer(doc);
  edition->fields(writer);
  walllists::listState().PageCount = static_cast<int16_t>(textdoc::pageCount(doc));
  build.outcome = PreviewOutcome::Built;
  return build;
}

}  // namespace kav::documents
