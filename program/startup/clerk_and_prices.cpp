#include "program/startup/clerk_and_prices.h"

#include <string>
#include <vector>

#include "platform/base/numbers.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/startup/messages.h"
#include "program/startup/table_handle.h"

namespace kav::program {
namespace {

std::string clerkDatabase() { return app().AppPath + "\\Bearbeiter.mdb"; }

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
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
  {
    TableHandle h(a.DBServer);
    if (!h.valid()) return;
    h.open(a.DialogDatabasePath, "SELECT SachbearbeiterDaten FROM Framework");
    h.moveFirst();
    h.edit();
    h.setInteger("SachbearbeiterDaten", -1);
    h.update();
  }
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  h.open(clerkDatabase(), "SELECT * FROM Sachbearbeiter");
  h.moveFirst();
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
    h.update();
  }
}

void UpdateSachbearbeiter() {
  AppState& a = app();
  // The clerk register: column names and values of the first record.
  std::vector<std::string> names, values;
  {
    TableHandle clerk(a.DBServer);
    if (clerk.valid() && clerk.open(clerkDatabase(), "SELECT DISTINCT * FROM Sachbearbeiter") && clerk.moveFirst()) {
      auto count = a.DBServer.tryCall("GetTupelCount", {clerk.number()});
      int32_t columns = count.ok() ? count.value.toInt() : 0;
      for (int32_t i = 0; i < columns; ++i) {
        auto name = a.DBServer.tryCall("GetFieldName", {clerk.number(), static_cast<int16_t>(i)});
        names.push_back(name.ok() ? name.value.toString() : "");
      }
      for (const std::string& n : names) values.push_back(clerk.text(n, false));
    }
  }
  for (size_t i = 1; i < names.size(); ++i) {
    SetContainerValue(0, kMainWindowDialog, static_cast<int32_t>(i), "FieldName", names[i], false);
    SetContainerValue(0, kMainWindowDialog, static_cast<int32_t>(i), "FieldNameText", values[i], false);
  }
  int32_t fieldCount = names.size() <= 1 ? 1 : static_cast<int32_t>(names.size());
  SetContainerValue(0, kMainWindowDialog, 0, "FieldCount", std::to_string(fieldCount), false);

  {
    TableHandle h(a.DBServer);
    if (!h.valid()) return;
    h.open(a.DialogDatabasePath, "SELECT UpdateInstallation FROM Framework");
    h.moveFirst();
    h.edit();
    h.setInteger("UpdateInstallation", 0);
    h.update();
    h.open(a.DialogDatabasePath, "SELECT * FROM Dialog WHERE DialogID = 93 ORDER BY ID");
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
        h.update();
      }
    } while (h.moveNext());
  }
  a.CurrentDialogID = kClerkDialog;
  LoadDialogDefinition();
}

}  // namespace kav::program
