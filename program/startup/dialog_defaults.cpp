#include "program/startup/dialog_defaults.h"

#include <cmath>
#include <map>
#include <vector>

#include "platform/forms/application.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_element.h"
#include "program/startup/dialog_items.h"
#include "program/startup/main_window_host.h"
#include "program/startup/messages.h"
#include "program/startup/sql_text.h"
#include "program/startup/tab_strip_entries.h"
#include "program/startup/table_handle.h"

namespace kav::program {
namespace {

std::string dialogQuery(int32_t dialog) {
  return "SELECT * FROM Dialog WHERE DialogID = " + numberText(dialog) + " ORDER BY ControlType";
}

// The entries of a drop-down list from its lookup table ("DLLTAB…").
void writeLookupEntries(const DialogElement& e) {
  TableHandle h(app().DBServer);
  if (!h.valid()) ShowMessage(2);
  if (h.valid() && isSqlIdentifier(e.Action)) {
    h.open(app().DialogDatabasePath, "SELECT * FROM " + e.Action + " ORDER BY ID");
    int32_t rows = h.recordCount(false);
    h.moveFirst();
    bool first = true;
    for (int32_t k = 0; k < rows; ++k) {
      std::string text = h.text(e.SpaltenName);
      if (!text.empty()) {
        SetDialogItem(e.ID, "Caption", text, !first);
        first = false;
      }
      h.moveNext();
    }
  }
  SetDialogItem(e.ID, "Value", "0", false);
}

// The entries of a drop-down list from its caption, split at "|" (empty
// pieces are skipped); the caption keeps the last piece.
void writeCaptionEntries(DialogElement& e) {
  auto put = elementWriter(e);
  std::string rest = e.Caption;
  std::string last;
  size_t bar;
  while ((bar = rest.find('|')) != std::string::npos) {
    std::string piece = rest.substr(0, bar);
    if (!piece.empty()) {
      put("Caption", piece);
      last = piece;
    }
    rest = rest.substr(bar + 1);
  }
  if (!rest.empty()) {
    put("Caption", rest);
    last = rest;
  }
  e.Caption = last.empty() ? rest : last;
}

void writeTypeKeys(TableHandle& h, DialogElement& e, MainWindowHost& window, int& picturesBefore) {
  const AppState& a = app();
  auto put = elementWriter(e);
  const std::string& t = e.ControlType;
  put("TabIndex", numberText(e.TabIndex));
  if (t == "Tree") {
    put("Spaltenname", h.text("Spaltenname"));
  } else if (t == "Button") {
    // The address that a modal window's "Inter" or "Email" button opens.
    e.SpaltenName = h.text("SpaltenName");
    writeActionKey(h, e);
  } else if (t == "aCard") {
    e.TabCardAnzahl = static_cast<int16_t>(h.longValue("TabCardAnzahl"));
    writeTabStripEntry("TabCardDialogID", numberText(a.CurrentDialogID), e.bList);
    put("TabCardAnzahl", numberText(e.TabCardAnzahl));
    writeTabStripEntry("bTabActive", "0", e.bList);
    e.Width = static_cast<int16_t>(std::nearbyint(e.Width / static_cast<double>(a.TwipsPerPixelX)));
    e.Height = static_cast<int16_t>(std::nearbyint(e.Height / static_cast<double>(a.TwipsPerPixelY)));
    put("Width", numberText(e.Width));
    put("Height", numberText(e.Height));
  } else if (t == "Picture") {
    writePictureKeys(h, e, window.pictureHandle(picturesBefore++));
  } else if (t == "Grid") {
    writeGridKeys(h, e);
  } else if (t == "Combo") {
    writeComboKeys(h, e);
  } else if (t == "ComboList") {
    writeComboListKeys(h, e);
    if (e.Action.rfind("DLLTAB", 0) == 0) writeLookupEntries(e);
    else writeCaptionEntries(e);
  } else if (t == "Label") {
    e.SpaltenName = h.text("SpaltenName");
    writeActionKey(h, e);
  } else if (t == "Edit") {
    writeEditKeys(h, e);
  } else if (t == "List") {
    e.Action = h.text("Action");
    put("Action", e.Action);
    put("DiaName", "");
    put("ZeichnungsName", "");
  }
}


// The rows of table Dialog for every dialog, read once: the handle holds
// them ordered by dialog and, within a dialog, as the query of one dialog
// orders them; `first` gives each dialog's first record and its count.
class AllDialogRows {
 public:
  explicit AllDialogRows(const AppState& a) : h(a.DBServer) {
    if (!h.valid() || !h.open(a.DialogDatabasePath, "SELECT * FROM Dialog ORDER BY DialogID, ControlType")) return;
    int32_t record = 1;
    for (bool more = h.moveFirst(); more; more = h.moveNext(), ++record) {
      Span& span = first[h.longValue("DialogID")];
      if (span.count == 0) span.record = record;
      ++span.count;
    }
  }
  struct Span {
    int32_t record = 0, count = 0;
  };
  TableHandle h;
  std::map<int32_t, Span> first;
};

// The defaults of the current dialog from the rows the handle stands on:
// the row it stands on and every further one while `more` finds one.
template <class More>
void writeDialogDefaults(TableHandle& h, MainWindowHost& window, More more) {
  AppState& a = app();
  int32_t n = 1;
  int picturesBefore = 0;
  do {
    DialogElement e;
    readElementColumns(h, e);
    e.Caption = h.text("Caption");
    e.Active = static_cast<int16_t>(h.integer("Active"));
    e.Value = h.longValue("Value");
    e.FrameVisible = static_cast<int16_t>(h.integer("FrameVisible"));
    e.TabIndex = static_cast<int16_t>(h.integer("TabIndex"));
    if (e.ControlType == "Combo" || e.ControlType == "Edit") e.ErrorMsg = h.text("ErrorMsg");
    writeTypeKeys(h, e, window, picturesBefore);
    // A combo box keeps its entries in "ComboCaption" and starts with the
    // first of them as its value, as a build from the table gives it.
    if (e.ControlType == "Combo") e.Caption = comboDefault(e.Caption);
    // A drop-down list keeps the entries of its lookup table: its own
    // caption would replace them unless it is added to the list.
    bool lookupEntries = e.ControlType == "ComboList" && e.Action.rfind("DLLTAB", 0) == 0 && !e.bList;
    writeCommonKeys(e, n, CommonKeys::Defaults, lookupEntries);
    if (!e.WindowCaption.empty()) SetDialogItem(0, "ModalWindowCaption", e.WindowCaption, e.bList);
    ++n;
  } while (more());
  SetDialogItem(0, "ItemAnzahl", numberText(n), false);
  a.bDialogLoading = 0;
}

// SetDialogDefaultFromDatabase on the rows read for all dialogs.
void defaultsFromRows(MainWindowHost& window, AllDialogRows& rows) {
  AppState& a = app();
  auto span = rows.first.find(a.CurrentDialogID);
  if (a.CurrentDialogID == 0 || span == rows.first.end() || !rows.h.moveTo(span->second.record)) {
    SetDialogDefaultFromDatabase(window);
    return;
  }
  window.hideDialogPanel();
  a.bDialogLoading = -1;
  int32_t left = span->second.count;
  writeDialogDefaults(rows.h, window, [&] { return --left > 0 && rows.h.moveNext(); });
}

}  // namespace

void SetDialogDefaultFromDatabase(MainWindowHost& window) {
  AppState& a = app();
  window.hideDialogPanel();
  if (a.CurrentDialogID == 0) return;
  a.bDialogLoading = -1;
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  h.open(a.DialogDatabasePath, dialogQuery(a.CurrentDialogID));
  h.moveFirst();
  writeDialogDefaults(h, window, [&] { return h.moveNext(); });
}

namespace {

// The dialogs of table Tree's rows that load one (DoLoad and DialogID not
// 0), with the rows' ID, and the dialogs of table ModalFramework's rows (the
// one it stands on, a first row or none, then each further one), each table
// read whole and its handle given back: a handle kept open while the
// dialogs' rows are read would take a database connection of its own.
struct DialogsToDefault {
  struct TreeDialog {
    int32_t id, dialog;
  };
  bool treeRead = false, modalRead = false;  // false: the server gave no handle
  std::vector<TreeDialog> tree;
  std::vector<int32_t> modal;
};

DialogsToDefault dialogsToDefault(const AppState& a) {
  DialogsToDefault d;
  {
    TableHandle h(a.DBServer);
    if (!h.valid()) return d;
    d.treeRead = true;
    h.open(a.DialogDatabasePath, "SELECT * FROM Tree ORDER BY ID");
    h.moveFirst();
    do {
      int16_t doLoad = static_cast<int16_t>(h.integer("DoLoad"));
      int32_t id = h.longValue("ID");
      int32_t dialog = h.longValue("DialogID");
      if (doLoad != 0 && dialog != 0) d.tree.push_back({id, dialog});
    } while (h.moveNext());
  }
  TableHandle h(a.DBServer);
  if (!h.valid()) return d;
  d.modalRead = true;
  h.open(a.DialogDatabasePath, "SELECT * FROM ModalFramework ORDER BY ID");
  h.moveFirst();
  do d.modal.push_back(h.longValue("DialogID"));
  while (h.moveNext());
  return d;
}

}  // namespace

void SetAllDialogsNewDefault(MainWindowHost& window) {
  AppState& a = app();
  const DialogsToDefault dialogs = dialogsToDefault(a);
  AllDialogRows rows(a);
  if (!dialogs.treeRead) return;
  for (const DialogsToDefault::TreeDialog& t : dialogs.tree) {
    forms::doEvents();
    a.TreeNodeKey = "N" + numberText(t.id);
    a.CurrentDialogID = t.dialog;
    defaultsFromRows(window, rows);
  }
  if (!dialogs.modalRead) return;
  for (int32_t dialog : dialogs.modal) {
    forms::doEvents();
    a.CurrentDialogID = dialog;
    defaultsFromRows(window, rows);
  }
}

void SetDefaultValueTreeDialog() {
  AppState& a = app();
  if (a.CurrentDialogID == 0 || a.CurrentDialogID == a.MainDialogID) return;
  a.bDialogLoading = -1;
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  h.open(a.DialogDatabasePath, dialogQuery(a.CurrentDialogID));
  h.moveFirst();
  do {
    std::string type = h.text("ControlType");
    int32_t id = h.longValue("ID");
    if (type == "Edit") {
      // A date field shows today's date again, as every build presets it.
      std::string action = h.text("Action");
      SetDialogItem(id, "Caption", action == "DATE" || action == "TIME" ? todayText() : h.text("Caption"), false);
    }
    else if (type == "Combo") SetDialogItem(id, "Caption", comboDefault(h.text("Caption")), false);
    else if (type == "ComboList") SetDialogItem(id, "Value", "0", false);
  } while (h.moveNext());
  a.bDialogLoading = 0;
}

}  // namespace kav::program
