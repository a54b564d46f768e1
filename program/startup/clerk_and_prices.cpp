#include "program/startup/clerk_and_prices.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/base/numbers.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"
#include "platform/dao/value.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"
#include "program/startup/user_copies.h"

namespace kav::program {
namespace {

// The clerk register of the program folder, or the user's copy of it.
std::string clerkDatabase() { return databaseToRead(app().AppPath + "\\Bearbeiter.mdb"); }

// Marks in table Framework of `database` that clerk data exist.
bool markClerkData(const std::string& database) {
  TableHandle h(app().DBServer);
  if (!h.valid()) return true;
  h.open(database, "SELECT SachbearbeiterDaten FROM Framework");
  h.moveFirst();
  h.edit();
  h.setInteger("SachbearbeiterDaten", -1);
  return h.update();
}

// Stores the clerk values of the current dialog in the register `database`.
bool writeClerkRecord(const std::string& database) {
  TableHandle h(app().DBServer);
  if (!h.valid()) return true;
  h.open(database, "SELECT * FROM Sachbearbeiter");
  h.moveFirst();
  bool written = true;
  int32_t n = static_cast<int32_t>(Val(GetDialogItem(0, "ItemAnzahl", 0)));
  for (int32_t i = 1; i <= n; ++i) {
    std::string elementText = GetDialogItem(0, std::to_string(i), 0);
    if (elementText.empty()) continue;
    int32_t element = static_cast<int32_t>(Val(elementText));
    std::string type = GetDialogItem(element, "ControlType", 0);
    std::string column = GetDialogItem(element, "SpaltenName", 0);
    if (type != "Edit" || column.empty()) continue;
    std::string caption = GetDialogItem(element, "Caption", 0);
    h.edit();
    h.setText(column, caption.empty() ? " " : caption);
    written = h.update() && written;
  }
  return written;
}

// After an update of the installation: clears the update mark and gives
// the editable fields of dialog 93 the clerk values noted in the container.
bool writeClerkDialog(const std::string& database) {
  TableHandle h(app().DBServer);
  if (!h.valid()) return true;
  h.open(database, "SELECT UpdateInstallation FROM Framework");
  h.moveFirst();
  h.edit();
  h.setInteger("UpdateInstallation", 0);
  bool written = h.update();
  h.open(database, "SELECT * FROM Dialog WHERE DialogID = 93 ORDER BY ID");
  h.moveFirst();
  int32_t f = static_cast<int32_t>(Val(GetContainerValue(0, kMainWindowDialog, 0, "FieldCount")));
  do {
    std::string type = h.text("ControlType");
    std::string column = h.text("SpaltenName");
    bool captionEdit = h.longValue("CaptionEdit") != 0;
    if (type != "Edit" || !captionEdit) continue;
    for (int32_t g = 1; g < f; ++g) {
      if (GetContainerValue(0, kMainWindowDialog, g, "FieldName") != column) continue;
      std::string text = GetContainerValue(0, kMainWindowDialog, g, "FieldNameText");
      h.edit();
      h.setText("Caption", text.empty() ? " " : text);
      written = h.update() && written;
    }
  } while (h.moveNext());
  return written;
}

// The dialog database in use now (after a write-back moved it to the
// user's copy): the container reads it too.
void followDialogDatabase(const std::string& before) {
  AppState& a = app();
  if (a.DialogDatabasePath != before) a.DialogContainer.tryCall("SetdataBase", {a.DialogDatabasePath});
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Column names and the first record's values (as text; a null as "") of
// table Sachbearbeiter.
void readClerkRecord(std::vector<std::string>* names, std::vector<std::string>* values) {
  dao::Database db;
  if (!db.open(clerkDatabase())) return;
  std::unique_ptr<dao::Recordset> rs;
  if (!dao::Recordset::open(db, "SELECT DISTINCT * FROM Sachbearbeiter", true, &rs)) return;
  bool hasRecord = rs->moveFirst().isOk() && rs->hasCurrent();
  for (size_t i = 0; i < rs->fields().size(); ++i) {
    names->push_back(rs->fields()[i].name);
    dao::Value v;
    if (!hasRecord || !rs->value(static_cast<int>(i), &v)) {
      values->push_back("");
      continue;
    }
    switch (v.kind) {
      case dao::Value::Kind::Null: values->push_back(""); break;
      case dao::Value::Kind::Text: values->push_back(v.text); break;
      case dao::Value::Kind::Single:
      case dao::Value::Kind::Double:
      case dao::Value::Kind::Currency: values->push_back(realText(v.real)); break;
      case dao::Value::Kind::Date: values->push_back(realText(v.real)); break;
      case dao::Value::Kind::Binary: values->push_back(""); break;
      default: values->push_back(numberText(v.integer)); break;
    }
  }
}

}  // namespace

void LoadPriceDatabase() {
  AppState& a = app();
  {
    TableHandle h(a.DBServer);
    if (!h.valid()) return;
    if (!h.open(a.DialogDatabasePath, "SELECT * FROM Dialog WHERE Action = 'Preise'")) ShowMessage(2);
    a.CurrentDialogID = h.longValue("DialogID");
    a.PriceDatabaseName = h.text("Caption");
    if (endsWith(a.PriceDatabaseName, " -")) a.PriceDatabaseName.pop_back();
  }
  LoadDialogDefinition();
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  if (h.open(a.PriceDatabaseFolder + a.PriceDatabaseName + ".mdb", "SELECT * FROM Preise WHERE ProduktID = 1")) {
    std::string rate = h.text("EuroKurs");
    SetContainerValue(0, kMainWindowDialog, 0, "EuroKurs", rate.empty() ? "1" : rate, false);
  }
}

void SaveSachbearbeiter() {
  AppState& a = app();
  if (a.DBServer.isNothing()) return;
  const std::string before = a.DialogDatabasePath;
  writeBack(&a.DialogDatabasePath, markClerkData);
  followDialogDatabase(before);
  std::string clerks = clerkDatabase();
  writeBack(&clerks, writeClerkRecord);
}

void UpdateSachbearbeiter() {
  AppState& a = app();
  // The clerk register: column names and values of the first record, read
  // directly through the Access layer (the table server names no columns).
  std::vector<std::string> names, values;
  readClerkRecord(&names, &values);
  for (size_t i = 1; i < names.size(); ++i) {
    SetContainerValue(0, kMainWindowDialog, static_cast<int32_t>(i), "FieldName", names[i], false);
    SetContainerValue(0, kMainWindowDialog, static_cast<int32_t>(i), "FieldNameText", values[i], false);
  }
  int32_t fieldCount = names.size() <= 1 ? 1 : static_cast<int32_t>(names.size());
  SetContainerValue(0, kMainWindowDialog, 0, "FieldCount", std::to_string(fieldCount), false);

  const std::string before = a.DialogDatabasePath;
  writeBack(&a.DialogDatabasePath, writeClerkDialog);
  followDialogDatabase(before);
  a.CurrentDialogID = kClerkDialog;
  LoadDialogDefinition();
}

}  // namespace kav::program
