#include "program/startup/startup.h"

#include <dirent.h>

#include <vector>

#include "platform/base/paths.h"
#include "platform/base/textcase.h"
#include "platform/dao/database_files.h"
#include "platform/forms/units.h"
#include "platform/ui/host_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/clerk_and_prices.h"
#include "program/startup/command_part.h"
#include "program/startup/control_counts.h"
#include "program/startup/dialog_defaults.h"
#include "program/startup/dialog_items.h"
#include "program/startup/main_window_host.h"
#include "program/startup/messages.h"
#include "program/startup/project_changes.h"
#include "program/startup/sql_text.h"
#include "program/startup/table_handle.h"
#include "program/startup/user_copies.h"
#include "program/startup/wall_sketches.h"

namespace kav::program {
namespace {

const char* const kProgramTitle = "kavPlanora";

void showServerFailure(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  ui::hostUi().message(text, kProgramTitle, ui::Icon::Error);
}

// The start cannot read the program's database `database`. Where its name
// or one of its journals' names holds something that is no regular file
// (a user's copy made a pipe or a folder), the user reads that, naming the
// database; else the message of missing program parameters.
void showUnreadableDatabase(const std::string& database) {
  const std::string file = resolvePath(nativePath(database));
  const std::string problem = dao::databaseFilesProblem(file);
  if (problem.empty()) {
    ShowMessage(1);
    return;
  }
  ui::hostUi().message("Die Datenbank " + file + " konnte nicht geöffnet werden.\n" + problem, kProgramTitle,
                       ui::Icon::Error);
}

std::string withoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  return folder;
}

std::string backslashes(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Entry names of a folder that is found without regard to letter case.
std::vector<std::string> folderEntries(const std::string& dataPath, bool directories) {
  std::vector<std::string> names;
  auto folder = findPathIgnoringCase(dataPath);
  if (!folder) return names;
  DIR* d = ::opendir(folder->c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    std::string full = joinPath(*folder, name);
    if (directories ? directoryExists(full) : fileExists(full)) names.push_back(name);
  }
  ::closedir(d);
  return names;
}

bool hasMdbExtension(const std::string& name) {
  return name.size() > 4 && equalsIgnoringCase(std::string_view(name).substr(name.size() - 4), ".mdb");
}

// Step 18: the price-database folder must be an immediate subfolder of the
// manufacturer folder (names compared without regard to letter case, as the
// data was made on a file system that ignores it).
bool priceFolderIsSubfolder() {
  const AppState& a = app();
  for (const std::string& name : folderEntries(a.ManufacturerFolder, true))
    if (equalsIgnoringCase(a.ManufacturerFolder + name + "\\", a.PriceDatabaseFolder)) return true;
  return false;
}

std::vector<std::string> priceDatabases() {
  std::vector<std::string> found;
  for (const std::string& name : folderEntries(app().PriceDatabaseFolder, false))
    if (hasMdbExtension(name)) found.push_back(name);
  return found;
}

bool currentPriceDatabaseExists() {
  for (const std::string& file : priceDatabases()) {
    std::string name = file.substr(0, file.size() - 4);
    if (!name.empty() && name == app().PriceDatabaseName) return true;
  }
  return false;
}

void storeWindowHandle(MainWindowHost& window) {
  SetContainerValue(0, kMainWindowDialog, 0, "WindowHandle", numberText(window.windowHandle()), false);
}

void gridCheck(MainWindowHost& window) {
  if (!window.gridText(1, 1).empty()) app().CurrentProductIndex = window.gridRows() - 1;
}

void startAction() {
  app().DialogContainer.tryCall("Action", {0, kMainWindowDialog, "ActionStart"});
}

void showPriceDialog(MainWindowHost& window) {
  app().CurrentDialogID = kPriceDialog;
  window.setDialog();
}

// Without the current price database the user is told and chooses one in
// the price-database dialog.
void askForPriceDatabase(MainWindowHost& window) {
  ShowMessage(4);
  showPriceDialog(window);
}

// The same once a modal main window has closed: the window is loaded again,
// hidden, to own the dialog's window (a price dialog without a window of its
// own is built in its panel, and the window is shown again for it). The
// caller then ends the window for good.
void askForPriceDatabaseAfterClose(MainWindowHost& window) {
  ShowMessage(4);
  window.load();
  storeWindowHandle(window);
  showPriceDialog(window);
  if (GetContainerValue(app().CurrentProductIndex, kPriceDialog, 0, "ModalWindowCaption").empty()) window.show(true);
}

}  // namespace

void InitScaleFactors() {
  AppState& a = app();
  a.ScaleX = static_cast<float>(forms::scaleX());
  a.ScaleY = static_cast<float>(forms::scaleY());
  a.TwipsPerPixelX = a.TwipsPerPixelY = static_cast<float>(forms::twipsPerPixel());
}

bool InitDBServer() {
  auto created = automation::createObject("KavNXDBSERVER");
  if (created.ok()) {
    app().DBServer = created.object;
    return true;
  }
  ui::hostUi().message("Datenbankserver initialisieren - InitDBServer", "Messagebox 1b", ui::Icon::Information);
  showServerFailure({"Fehler beim initialisieren des Datenbankservers!",
                     "Datenbankserver nicht registriert oder DAO nicht installiert.",
                     "Bitte installieren Sie das Produkt erneut oder DAO zusätzlich.", "Das Programm wird beendet..."});
  return false;
}

bool InitPropertyServer() {
  AppState& a = app();
  auto created = automation::createObject("kavOrloServer2.kavDialogContainer2");
  if (!created.ok()) {
    showServerFailure({"Fehler beim initialisieren des Property-Servers!",
                       "Der Property-Server ist nicht vorhanden oder nicht korrekt registriert.",
                       "Bitte installieren Sie das Produkt erneut.", "Das Programm wird beendet..."});
    return false;
  }
  a.DialogContainer = created.object;
  a.DialogContainer.tryCall("SetProducer", {a.ManufacturerID});
  std::string actionLibrary;
  {
    TableHandle h(a.DBServer);
    if (!h.valid()) return true;
    h.open(a.DialogDatabasePath, "Framework", false);
    h.moveFirst();
    actionLibrary = h.text("ActionDLLName");
    a.DialogContainer.tryCall("SetImportPath", {a.AppPath});
    a.DialogContainer.tryCall("SetActionDLL", {a.ManufacturerFolder + actionLibrary});
  }
  a.DialogContainer.tryCall("SetdataBase", {a.DialogDatabasePath});
  PublishUserFolder();
  return true;
}

bool InitWriters() {
  auto gaeb = automation::createObject("IGaeb90");
  auto ugl = automation::createObject("kavugl");
  if (gaeb.ok() && ugl.ok()) {
    app().GaebWriter = gaeb.object;
    app().UglWriter = ugl.object;
    return true;
  }
  showServerFailure({"Fehler beim initialisieren des GAEB- und UGL-Servers!",
                     "Der Server ist nicht vorhanden oder nicht korrekt registriert.",
                     "Bitte installieren Sie das Produkt erneut.", "Das Programm wird beendet..."});
  return false;
}

StartupResult Main(MainWindowHost& window, const StartupOptions& options) {
  AppState& a = app();
  a.bResizeComponents = 0;
  InitScaleFactors();

  std::string command = options.editionSwitch;
  std::string first = GetCommandPart(command);
  std::string second = GetCommandPart(command);
  a.ManufacturerID = second.empty() ? first : second;
  if (first.empty() && second.empty()) {
    ShowMessage(1);
    return StartupResult::NoWindow;
  }

  if (!InitDBServer()) return StartupResult::ProgramEnded;
  std::string preisDatenbankPath;
  bool modal = false;
  {
    TableHandle h(a.DBServer);
    if (!h.valid()) {
      // The server gave no handle: say so rather than end silently.
      ShowMessage(1);
      return StartupResult::NoWindow;
    }
    a.AppPath = withoutTrailingSlash(options.programFolder.empty() ? executableFolder() : options.programFolder);
    a.ManufacturerCode = a.ManufacturerID;
    const std::string manufacturers = a.AppPath + "\\Hersteller.mdb";
    if (!h.open(manufacturers, "SELECT * FROM Hersteller WHERE HerstellerID = " + sqlLiteral(a.ManufacturerID))) {
      showUnreadableDatabase(manufacturers);
      return StartupResult::NoWindow;
    }
    h.moveFirst();
    std::string herstellerPath = backslashes(h.text("HerstellerPath"));
    a.ManufacturerFolder = a.AppPath + herstellerPath + "\\";
    // The user's copy, where the program folder could not take the user's
    // settings (see user_copies.h).
    a.DialogDatabasePath = databaseToRead(a.AppPath + herstellerPath + "\\" + a.ManufacturerID + ".mdb");
    if (!h.open(a.DialogDatabasePath, "SELECT * FROM Framework")) {
      showUnreadableDatabase(a.DialogDatabasePath);
      return StartupResult::NoWindow;
    }
    h.moveFirst();
    preisDatenbankPath = h.text("PreisDatenbankPath");
    a.PriceDatabaseFolder = a.ManufacturerFolder + preisDatenbankPath + "\\";
    modal = h.integer("MainDialogModal") != 0;
  }

  CountFrameworkButtons();
  CountDialogControls();
  if (!InitPropertyServer()) return StartupResult::ProgramEnded;
  if (!InitWriters()) return StartupResult::ProgramEnded;
  LoadMessageTexts();

  window.load();
  a.SubDialogReturnID = a.CurrentDialogID;

  if (!priceFolderIsSubfolder()) {
    ShowMessage(9);
    return StartupResult::ProgramEnded;
  }
  if (priceDatabases().empty()) {
    ShowMessage(10);
    return StartupResult::ProgramEnded;
  }
  LoadPriceDatabase();
  bool priceDatabaseExists = currentPriceDatabaseExists();
  // The dialogs' entries are prepared node by node of the tree; the window
  // then goes on with the node its tree shows, of which its info line and
  // navigation buttons speak.
  const std::string shownNode = a.TreeNodeKey;
  SetAllDialogsNewDefault(window);
  a.TreeNodeKey = shownNode;

  if (a.bSachbearbeiterDaten == 0) {
    a.CurrentDialogID = kClerkDialog;
    window.setDialog();
    a.CurrentDialogID = kClerkDialog;
    SaveSachbearbeiter();
  }
  if (a.bUpdateInstallation == -1) UpdateSachbearbeiter();
  a.PrinterOrientation = 1;

  if (modal) {
    a.CurrentDialogID = a.SubDialogReturnID;
    if (a.MainDialogID != 0) {
      startAction();
      a.CurrentDialogID = a.MainDialogID;
      window.setDialog();
      gridCheck(window);
    }
    storeWindowHandle(window);
    // Start-up goes on once the window has closed, with the servers.
    window.keepServersUntilTerminate();
    window.show(true);
    if (!priceDatabaseExists) askForPriceDatabaseAfterClose(window);
    a.bProjectModified = 0;
    window.terminate();
    return StartupResult::Closed;
  }

  window.show(false);
  a.CurrentDialogID = a.SubDialogReturnID;
  if (a.MainDialogID != 0) {
    window.showDialogPanel();
    window.focusTreeIfEnabled();
    startAction();
    a.CurrentDialogID = a.MainDialogID;
    window.setDialog();
    window.showDialogPanel();
    gridCheck(window);
  }
  storeWindowHandle(window);
  if (!priceDatabaseExists) askForPriceDatabase(window);
  a.bProjectModified = 0;
  noteProjectSaved();
  return StartupResult::Running;
}

}  // namespace kav::program
