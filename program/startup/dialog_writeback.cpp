#include "program/startup/dialog_writeback.h"

#include <string>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/base/regional.h"
#include "platform/dao/database_files.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/project_changes.h"
#include "program/startup/table_handle.h"
#include "program/startup/user_copies.h"

namespace kav::program {
namespace {

bool isCaptionType(const std::string& type) { return type == "Edit" || type == "Combo" || type == "ComboList"; }

std::string dialogRows(int32_t dialog) {
  return "SELECT * FROM Dialog WHERE DialogID = " + numberText(dialog) + " ORDER BY ID";
}

// A limit as the container holds it: in the user's regional number form
// ("2,5"), or with "." as the data sometimes has it; 0 when empty.
double limitValue(const std::string& text) {
  if (auto v = RegionalSettings::current().parseNumber(text)) return *v;
  return Val(text);
}

// Opens the rows of `dialog` in `database`, else shows general message 2
// and leaves the handle without rows. False where the database's name or
// its journal's holds no regular file: no row can be written then, and the
// write-back (user_copies.h) names the file to the user instead.
bool openDialogRows(TableHandle& h, const std::string& database, int32_t dialog) {
  if (h.open(database, dialogRows(dialog))) return true;
  if (!dao::databaseFilesProblem(resolvePath(nativePath(database))).empty()) return false;
  ShowMessage(2);
  return true;
}

std::string stored(std::string caption) {
  if (!caption.empty() && caption.back() == ' ') caption += "-";
  return caption;
}

}  // namespace

namespace {

// Writes the editable values of the current dialog into its rows of table
// Dialog in `database` and notes the captions of named columns for the
// target dialog. False when a row could not be written; `noHandle` when the
// server gave no handle.
bool writeCurrentDialog(const std::string& database, bool* noHandle) {
  AppState& a = app();
  TableHandle h(a.DBServer);
  if (!h.valid()) {
    *noHandle = true;
    return true;
  }
  if (!openDialogRows(h, database, a.CurrentDialogID)) return false;
  h.moveFirst();
  int32_t k = 0;
  bool written = true;
  do {
    std::string type = h.text("ControlType");
    int32_t id = h.longValue("ID");
    bool captionEdit = h.longValue("CaptionEdit") != 0;
    std::string column = h.text("SpaltenName");
    if (!captionEdit) continue;
    if (type == "Option" || type == "CheckBox") {
      h.edit();
      int32_t value = static_cast<int32_t>(Val(GetDialogItem(id, "Value", 0)));
      h.setInteger("Value", value == -1 ? 1 : value);
      written = h.update() && written;
    } else if (isCaptionType(type)) {
      h.edit();
      std::string caption = stored(GetDialogItem(id, "Caption", 0));
      if (!column.empty()) {
        ++k;
        SetContainerValue(0, kMainWindowDialog, k, "DBSpaltenName", column, false);
        SetContainerValue(0, kMainWindowDialog, 0, "DBAnzahlSpaltenName", numberText(k), false);
        SetContainerValue(0, kMainWindowDialog, k, "DBCaption", caption, false);
      }
      h.setText("Caption", caption.empty() ? " " : caption);
      if (h.longValue("Limit") != 0) {
        h.setReal("LimitUnten", limitValue(GetDialogItem(id, "LimitUnten", 0)));
        h.setReal("LimitOben", limitValue(GetDialogItem(id, "LimitOben", 0)));
      }
      written = h.update() && written;
    }
  } while (h.moveNext());
  return written;
}

// Gives the rows of `target` in `database` the captions noted for their
// columns. False when a row could not be written.
bool writeTargetDialog(const std::string& database, int32_t target, bool* noHandle) {
  AppState& a = app();
  TableHandle h(a.DBServer);
  if (!h.valid()) {
    *noHandle = true;
    return true;
  }
  if (!openDialogRows(h, database, target)) return false;
  h.moveFirst();
  bool loadData = a.DialogContainer.tryCall("IsLoadAvailable", {a.CurrentProductIndex, target}).value.toBool();
  bool written = true;
  do {
    std::string type = h.text("ControlType");
    if (!isCaptionType(type) || h.longValue("CaptionEdit") == 0) continue;
    std::string column = h.text("SpaltenName");
    int32_t id = h.longValue("ID");
    int32_t n = static_cast<int32_t>(Val(GetContainerValue(0, kMainWindowDialog, 0, "DBAnzahlSpaltenName")));
    for (int32_t m = 1; m <= n; ++m) {
      if (GetContainerValue(0, kMainWindowDialog, m, "DBSpaltenName") != column) continue;
      std::string caption = GetContainerValue(0, kMainWindowDialog, m, "DBCaption");
      if (caption.empty()) caption = " ";
      h.edit();
      h.setText("Caption", caption);
      if (loadData) SetContainerValue(a.CurrentProductIndex, target, id, "Caption", caption, false);
      written = h.update() && written;
      break;
    }
  } while (h.moveNext());
  return written;
}

}  // namespace

void SaveDialogDefaults(int32_t target) {
  AppState& a = app();
  const std::string before = a.DialogDatabasePath;
  bool noHandle = false;
  // A database that cannot be written (an installed program folder) makes
  // way for the user's copy of it; the container reads that one too.
  auto follow = [&] {
    if (a.DialogDatabasePath != before) a.DialogContainer.tryCall("SetdataBase", {a.DialogDatabasePath});
  };
  {
    // The columns and captions it notes for the target dialog are its own.
    const OwnWrites noting;
    writeBack(&a.DialogDatabasePath, [&](const std::string& db) { return writeCurrentDialog(db, &noHandle); });
  }
  follow();
  if (noHandle || target == 0) return;
  writeBack(&a.DialogDatabasePath, [&](const std::string& db) { return writeTargetDialog(db, target, &noHandle); });
  follow();
  if (noHandle) return;
  a.CurrentDialogID = target;
  LoadDialogDefinition();
}

}  // namespace kav::program
