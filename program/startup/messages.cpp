/*
 * Shows the program's numbered general messages. A text stored in the container, which
 * LoadMessageTexts copies there from table Messageboxen, comes first; the program's built-in
 * German text is the fallback. ShowMessage and ShowDatabaseMessage both go through showMessage.
 * For message 2, the text also names the database and, where its files have a problem, the cause.
 * Without a stored text, the container lookup gives "" and the built-in text shows.
 */
#include "program/startup/messages.h"

#include "platform/base/paths.h"
#include "platform/dao/database_files.h"
#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/table_handle.h"

namespace kav::program {
namespace {

const char* const kCrLf = "\r\n";

// Message n's stored text, read from element n "ErrorMsgAllgemein" of the main-window dialog. It
// is "" when there is no container or the call fails, and callers then fall back to the built-in
// text.
std::string containerText(int16_t n) {
  const auto& container = app().DialogContainer;
  if (container.isNothing()) return "";
  auto r = container.tryCall("GetDialogData", {0, kMainWindowDialog, static_cast<int32_t>(n), "ErrorMsgAllgemein", 0});
  return r.ok() ? r.value.toString() : "";
}

// Only 9 and 10, the missing price folder and the missing price database, get the error icon, and
// only when their built-in text is shown.
bool isErrorMessage(int16_t n) { return n == 9 || n == 10; }

}  // namespace

// Any n outside 1..13, such as 0, 14 or a negative number, gets the default text.
std::string BuiltInMessageText(int16_t n) {
  const AppState& a = app();
  std::string crlf = kCrLf;
  switch (n) {
    case 1: return "Keine Programmparameter zum Starten der Herstellerapplikation vorhanden!";
    case 2: return "Keine Datenbank gefunden! " + crlf + a.DialogDatabasePath;
    case 3: return "Bitte beenden Sie das aktive Auslegungsprogramm. Und wiederholen Sie die Programmauswahl.";
    case 4:
      return "Keine Preisdatenbank vorhanden!" + crlf + "Bitte wählen Sie eine Preisdatenbank aus unter" + crlf +
             "Menü: Extras ==> Menüpunkt: Kalkulationsgrundlagen";
    case 5: return "Keine neuen Daten zum Speichern vorhanden!";
    case 6: return "Bitte vervollständigen Sie ihre Eingabe!";
    case 7: return "Bitte beenden Sie erst den aktuellen Dialog!";
    case 8: return "Keine Dialognummer in der Datenbank gefunden!";
    case 9:
      return "Das Verzeichnis für die Preisdatenbanken existiert nicht!" + crlf + crlf +
             "Bitte überprüfen Sie, ob folgendes Verzeichnis existiert:  " + crlf + a.PriceDatabaseFolder;
    case 10:
      return "Es existiert keine gültige Preisdatenbank!" + crlf + crlf + "Bitte überprüfen Sie, ob im Verzeichnis " +
             a.PriceDatabaseFolder + crlf + "Datenbank- Dateien vorhanden sind (Dateierweiterung: mdb) .   ";
    case 11: return "Keine Programmparameter zum Starten der Auswertung vorhanden!";
    case 12: return "Kein Wert zum Starten des Befehls im Server vorhanden!";
    case 13: return "Es stehen keine Daten für die Auswertung zur Verfügung!";
    default: return "Keine Daten zum Ausführen der Funktion vorhanden!";
  }
}

// The cut comes before the replacement, so each "~" adds one character beyond the cut length,
// since the line break is two characters: "a~b" becomes "a", CR, LF, "b".
std::string FormatMessageText(const std::string& text) {
  std::string cut = text.size() > 32767 ? text.substr(0, 32767) : text;
  std::string out;
  for (char c : cut) {
    if (c == '~') out += kCrLf;
    else out += c;
  }
  return out;
}

namespace {

// Why `database` could not be opened where its name, or its journal's,
// holds no regular file: the file and the cause on lines of their own;
// "" otherwise (a database that is not there says message 2 alone).
std::string unopenedDatabaseCause(const std::string& database) {
  const std::string file = resolvePath(nativePath(database));
  const std::string problem = dao::databaseFilesProblem(file);
  return problem.empty() ? "" : kCrLf + file + kCrLf + problem;
}

void showMessage(int16_t n, const std::string& database) {
  ui::MessageRequest box;
  box.title = app().MessageBoxTitle;
  box.buttons = ui::Buttons::Ok;
  std::string text = containerText(n);
  if (text.empty()) {
    box.text = BuiltInMessageText(n);
    // With a database given, built-in message 2 names that database in place of
    // DialogDatabasePath.
    if (n == 2 && !database.empty()) box.text = "Keine Datenbank gefunden! " + std::string(kCrLf) + database;
    box.icon = isErrorMessage(n) ? ui::Icon::Error : ui::Icon::Information;
  } else {
    // A number outside 1..98 that has a stored text takes stored text 99 instead. When 99 is empty
    // as well, the built-in text for n shows.
    if (n < 1 || n > 98) text = containerText(99);
    box.text = text.empty() ? BuiltInMessageText(n) : FormatMessageText(text);
    if (n == 2 && !database.empty() && !text.empty()) box.text += kCrLf + database;
    box.icon = ui::Icon::Information;
  }
  // The cause is appended after either the stored or the built-in text. With no database given,
  // the dialog database's files are checked.
  if (n == 2) box.text += unopenedDatabaseCause(database.empty() ? app().DialogDatabasePath : database);
  ui::hostUi().messageBox(box);
}

}  // namespace

void ShowMessage(int16_t n) { showMessage(n, ""); }

void ShowDatabaseMessage(const std::string& database) { showMessage(2, database); }

// Row i in ID order (counted from 1) becomes container text i. Without a server handle, or when
// the table cannot be opened, the container keeps what it had; failing calls are ignored.
void LoadMessageTexts() {
  AppState& a = app();
  TableHandle h(a.DBServer);
  if (!h.valid()) return;
  if (!h.open(a.DialogDatabasePath, "SELECT * FROM Messageboxen ORDER BY ID")) return;
  int32_t count = h.recordCount(false);
  h.moveFirst();
  for (int32_t i = 1; i <= count; ++i) {
    a.DialogContainer.tryCall("SetDialogData", {0, kMainWindowDialog, i, "ErrorMsgAllgemein", h.text("Messagebox"), 0});
    h.moveNext();
  }
}

}  // namespace kav::program
