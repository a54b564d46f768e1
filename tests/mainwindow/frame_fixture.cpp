/*
 * Builds a throwaway edition folder for the main-window tests: a temporary directory with bitmaps,
 * RTF and PDF files, and a SQLite dialog database made from kSchema, whose rows hold edge cases
 * such as a hidden bar button, a lower-case "buttonbar" row, tree rows with negative, too large or
 * unknown parents, and a repeated ID. The constructor must set DialogDatabasePath before sql()
 * runs, because sql() opens that path. It then creates the servers and points the dialog container
 * at the file. load() builds a Framework whose engine, modal window and list windows only append
 * lines to the shared log, so a test can check what the frame asked for and in which dialog.
 * value() and setValue() reach the container, and the library helpers read and clear the recording
 * library's calls.
 */
#include "tests/mainwindow/frame_fixture.h"

#include <dlfcn.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "automation/client.h"
#include "platform/forms/units.h"
#include "program/startup/app_state.h"
#include "program/startup/control_counts.h"
#include "program/startup/dialog_items.h"
#include "tests/dialogcontainer/container_fixture.h"
#include "tests/program/edition_folder.h"

namespace kav::program::testing {

namespace {

namespace fs = std::filesystem;
using container::testing::recordingLibrary;

// Text columns compare without regard to case, as the program's databases do.
const char* kSchema = R"SQL(
CREATE TABLE Framework (ID INTEGER, WindowCaption VARCHAR(255) COLLATE NOCASE, Systemfarben INTEGER,
  WindowBackColor INTEGER, DialogBackColor INTEGER, SeparatorBackColor INTEGER, WindowIcon VARCHAR(255) COLLATE NOCASE,
  Titelzeile_Messagebox VARCHAR(255) COLLATE NOCASE, WindowHeight INTEGER, WindowWidth INTEGER, WindowLeft INTEGER,
  WindowTop INTEGER, CenterWindow INTEGER, StatusBarVisible INTEGER, LineVisible INTEGER,
  MouseIcon VARCHAR(255) COLLATE NOCASE, ActiveBarVisible INTEGER, wndChildVisible INTEGER, wndChildStartDialog INTEGER,
  wndChildDialog INTEGER, wndChildTabelle VARCHAR(255) COLLATE NOCASE, NavigationButton INTEGER,
  DoubleKlickDialog INTEGER, InfoText INTEGER, Preisedatenbank INTEGER, SachbearbeiterDaten INTEGER,
  UpdateInstallation INTEGER, Limiten INTEGER, HelpFileName VARCHAR(255) COLLATE NOCASE, DialogLeft INTEGER,
  DialogTop INTEGER, DialogHeight INTEGER, DialogWidth INTEGER, DialogPartOfTree DOUBLE, DialogBorder INTEGER,
  ResizeComponents INTEGER, PreisDatenbankPath VARCHAR(255) COLLATE NOCASE, MainDialogModal INTEGER,
  ActionDLLName VARCHAR(255) COLLATE NOCASE, OLFusszeile INTEGER);
INSERT INTO Framework VALUES (1, 'Planer - Unbenannt', 0, 16777215, 12632256, 8421504, '', 'Planer', 600, 800,
  10, 20, 0, -1, -1, '', -1, -1, -1, 0, 'Grid', -1, 0, 0, 0, -1, 0, -1, 'hilfe.chm', 3, 40, 400, 700, 30, 1,
  0, 'Preise\', 0, 'OL.so', 0);
CREATE TABLE FrameworkButton (ID INTEGER, Name VARCHAR(50) COLLATE NOCASE, BtnIndex INTEGER, BtnVisible INTEGER,
  BtnLeft INTEGER, BtnTop INTEGER, BtnWidth INTEGER, BtnHeight INTEGER, BtnCaption VARCHAR(255) COLLATE NOCASE,
  BtnToolTip VARCHAR(255) COLLATE NOCASE, BtnPicture VARCHAR(255) COLLATE NOCASE, Action VARCHAR(255) COLLATE NOCASE,
  DialogID INTEGER, ButtonDefault INTEGER, ButtonCancel INTEGER, ButtonEnabled INTEGER, ButtonValue INTEGER,
  TextFeldZusatz VARCHAR(255) COLLATE NOCASE, DruckFormular VARCHAR(255) COLLATE NOCASE,
  ErrorMsg VARCHAR(255) COLLATE NOCASE, StatusbarText VARCHAR(255) COLLATE NOCASE,
  TextFeldCursor VARCHAR(255) COLLATE NOCASE, bResize INTEGER, TextAusrichtung VARCHAR(10) COLLATE NOCASE,
  TextBorder INTEGER, StatusbarEnabled INTEGER, StatusbarToolTipText VARCHAR(255) COLLATE NOCASE,
  StatusbarAlingment INTEGER, StatusbarStyle INTEGER, StatusbarBevel INTEGER, StatusbarAutoSize INTEGER,
  StatusbarMinWidth INTEGER);
INSERT INTO FrameworkButton (ID, Name, BtnIndex, BtnVisible, BtnLeft, BtnTop, BtnWidth, BtnHeight, BtnCaption,
  Action, DialogID, ButtonEnabled, ButtonValue, TextFeldZusatz, DruckFormular, ErrorMsg, StatusbarText, BtnPicture,
  bResize, TextAusrichtung) VALUES
  (1, 'ButtonBar', 1, -1, 5, 450, 80, 30, 'Neu', 'Neu', 0, -1, 0, '', '', '', 'Neues Projekt', '', 0, ''),
  (2, 'ButtonBar', 2, -1, 90, 450, 80, 30, 'Material', 'Listen_OL', 7, -1, 0, 'www.example.com', 'Material', '', '', '', 0, ''),
  (3, 'ButtonBar', 3, 0, 175, 450, 80, 30, 'Versteckt', 'Laden', 9, -1, 0, '', '', '', '', '', 0, ''),
  (4, 'Button', 1, -1, 600, 450, 60, 25, 'Weiter', 'Weiter', 0, 0, 0, '', '', '', '', '', 0, ''),
  (5, 'Button', 2, -1, 670, 450, 60, 25, 'Zurück', 'Zurueck', 0, 0, 0, '', '', '', '', '', 0, ''),
  (6, 'ButtonCheck', 1, -1, 260, 450, 60, 30, 'CAD', 'CAD', 0, 0, 1, '', '', '', '', '', 0, ''),
  (7, 'Bitmap', 1, -1, 300, 60, 100, 80, '', '', 0, 0, 0, 'N3', '', '', '', 'bmp\logo.bmp', -1, ''),
  (8, 'Bitmap', 2, 0, 410, 60, 100, 80, '', 'info.rtf', 0, 0, 0, 'N5', '', '', '', 'bmp\fehlt.bmp', 0, ''),
  (9, 'Textbox', 1, -1, 5, 500, 200, 20, 'Bereit', '', 0, 0, 0, '', '', '', '', '', 0, '4'),
  (10, 'StatusbarText', 1, -1, 0, 0, 0, 0, '', '', 0, 0, 0, '', '', '', 'Start', '', 0, ''),
  (11, 'buttonbar', 1, -1, 0, 0, 0, 0, 'klein', 'X', 0, 0, 0, '', '', '', '', '', 0, '');
CREATE TABLE Version (ID INTEGER, Nummer VARCHAR(50) COLLATE NOCASE);
INSERT INTO Version VALUES (1, '2.4.1');
CREATE TABLE Tree (ID INTEGER, Parent INTEGER, Caption VARCHAR(255) COLLATE NOCASE, ImageID INTEGER,
  ImageIDex INTEGER, Fett INTEGER, DialogID INTEGER, BMPFilename VARCHAR(255) COLLATE NOCASE,
  BMPFilenameEx VARCHAR(255) COLLATE NOCASE, BMPHoehe VARCHAR(10) COLLATE NOCASE, BMPBreite VARCHAR(10) COLLATE NOCASE,
  Maxlines VARCHAR(10) COLLATE NOCASE, TreeStyle VARCHAR(10) COLLATE NOCASE, TreeLineStyle VARCHAR(10) COLLATE NOCASE,
  TreeLineType VARCHAR(10) COLLATE NOCASE, TreeIdentation VARCHAR(10) COLLATE NOCASE, Info VARCHAR(255) COLLATE NOCASE,
  Dateiname VARCHAR(255) COLLATE NOCASE, RTF SMALLINT, PDF SMALLINT, DoLoad SMALLINT);
INSERT INTO Tree VALUES
  (1, 0, 'Projekt', 1, 3, -1, 10, 'ordner', 'ordner_auf', '16', '16', '1', '7', '1', '0', '19', 'Projektdaten', '', 0, 0, -1),
  (2, 1, 'Wand', 2, 4, 0, 11, '', '', '', '', '', '', '', '', '', 'Eine Wand', '', 0, 0, -1),
  (3, 1, 'Bilder', 0, 4, 0, -3, 'blatt', 'blatt_auf', '', '', '', '', '', '', '', '', 'bilder', -1, 0, 0),
  (4, 1, 'Handbuch', 0, 0, 0, -2, '', '', '', '', '', '', '', '', '', '', 'handbuch', 0, -1, 0),
  (5, 0, 'Hilfe', 0, 0, 0, -1, '', '', '', '', '', '', '', '', '', '', '', 0, 0, 0),
  (6, 5, 'Einzig', 0, 0, 0, 1200, '', '', '', '', '', '', '', '', '', '', 'einzig', -1, 0, 0),
  (7, -1, 'Negativ', 0, 0, 0, 1, '', '', '', '', '', '', '', '', '', '', '', 0, 0, 0),
  (8, 1000, 'Zu gross', 0, 0, 0, 1, '', '', '', '', '', '', '', '', '', '', '', 0, 0, 0),
  (9, 77, 'Waise', 0, 0, 0, 1, '', '', '', '', '', '', '', '', '', '', '', 0, 0, 0),
  (10, 1, 'Modal', 0, 0, 0, 12, '', '', '', '', '', '', '', '', '', '', '', 0, 0, 0),
  (11, 0, 'Geplant', 0, 0, 0, -7, '', '', '', '', '', '', '', '', '', '', '', 0, 0, 0),
  (12, 0, 'Projekt', 0, 0, 0, 1, '', '', '', '', '', '', '', '', '', '', '', 0, 0, 0),
  (6, 5, 'Doppelt', 0, 0, 0, 1, '', '', '', '', '', '', '', '', '', '', '', 0, 0, 0);
CREATE TABLE MenuBar (ID INTEGER, Parent INTEGER, Zuordnung SMALLINT, Caption VARCHAR(255) COLLATE NOCASE,
  SubBand VARCHAR(255) COLLATE NOCASE, SubBand2 VARCHAR(255) COLLATE NOCASE, SubBand3 VARCHAR(255) COLLATE NOCASE,
  Category VARCHAR(255) COLLATE NOCASE, ControlType VARCHAR(50) COLLATE NOCASE, Visible INTEGER, Enabled INTEGER,
  Checked SMALLINT, Action VARCHAR(255) COLLATE NOCASE, DialogID SMALLINT, TreeNode SMALLINT,
  ShortCut VARCHAR(50) COLLATE NOCASE, Befehls_Zusatz VARCHAR(255) COLLATE NOCASE,
  BMPFilename VARCHAR(255) COLLATE NOCASE, ErrorMsg VARCHAR(255) COLLATE NOCASE,
  StatusbarText VARCHAR(255) COLLATE NOCASE, TooltipText VARCHAR(255) COLLATE NOCASE, ToolbarType SMALLINT);
INSERT INTO MenuBar (ID, Parent, Zuordnung, Caption, SubBand, SubBand2, SubBand3, ControlType, Visible, Enabled,
  Checked, Action, DialogID, TreeNode, ShortCut, Befehls_Zusatz, BMPFilename, ErrorMsg, StatusbarText) VALUES
  (1, 0, 0, 'Datei', 'mnuDatei', '', '', '', -1, -1, 0, '', 0, 0, '', '', '', '', ''),
  (2, 1, 0, 'Neu', 'mnuNeu', '', '', '', -1, -1, 0, 'Neu', 0, 0, 'Ctrl+N', '', 'fehlt', 'Speichern?', 'Neu begonnen'),
  (3, 1, 0, 'Separator', '', '', '', '', -1, -1, 0, '', 0, 0, '', '', '', '', ''),
  (4, 1, 0, 'Beenden', 'mnuEnde', '', '', '', -1, -1, 0, 'Beenden', 0, 0, '', '', '', '', ''),
  (5, 0, 0, 'Extras', 'mnuExtras', '', '', '', -1, -1, 0, '', 0, 0, '', '', '', '', ''),
  (6, 5, 0, 'Export', 'mnuExportBand', '', '', '', -1, -1, 0, '', 0, 0, '', '', '', '', ''),
  (7, 5, 0, 'GAEB', 'mnuGaeb', 'mnuExportBand', '', '', -1, -1, 0, 'GAEB', 0, 0, '', '', '', '', ''),
  (8, 5, 0, 'Loeschen', 'mnuDel', '', '', '', -1, 0, 0, 'Del', 0, 0, '', 'RETDE', '', '', ''),
  (9, 0, 0, 'Kontext', 'mnuKontext', '', '', '', 0, -1, 0, 'KontextMenu', 40, 0, '', '', '', '', ''),
  (10, 9, 0, 'Zeile', 'mnuZeile', '', '', '', -1, -1, 0, 'Zeile', 0, 0, '', '', '', '', ''),
  (11, 0, 1, 'Modal', 'mnuModal', '', '', '', -1, -1, 0, '', 0, 0, '', '', '', '', ''),
  (12, 11, 1, 'Anderes', 'mnuAnderes', '', '', '', -1, -1, 0, '', 0, 0, '', '', '', '', ''),
  (14, 5, 0, 'CSV', 'mnuCsv', 'mnuExportBand', '', '', -1, -1, 0, 'CSV', 0, 0, '', '', '', '', ''),
  (15, 1, 0, 'Unbekannt', 'mnuUnbekannt', 'gibtsnicht', '', '', -1, -1, 0, '', 0, 0, '', '', '', '', '');
CREATE TABLE ModalFramework (ID INTEGER, DialogID INTEGER, ResizeDialog INTEGER, Systemfarben INTEGER,
  WindowBackColor INTEGER, DialogBackColor INTEGER, WindowHeight INTEGER, WindowWidth INTEGER, WindowLeft INTEGER,
  WindowTop INTEGER, CenterWindow INTEGER, DialogLeft INTEGER, DialogTop INTEGER, DialogHeight INTEGER,
  DialogWidth INTEGER);
INSERT INTO ModalFramework VALUES (1, 12, 0, -1, 0, 0, 400, 500, 0, 0, 0, 3, 5, 300, 480),
  (2, 13, -1, -1, 0, 0, 400, 500, 0, 0, 0, 3, 5, 300, 480);
)SQL";

// Writes a 16×16 red image in BMP format, so the named files in bmp/ exist as real pictures.
void writeBitmap(const fs::path& path) {
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::red);
  image.save(QString::fromStdString(path.string()), "BMP");
}

// A dialog engine that logs what the frame asks of it.
class LoggingEngine : public DialogEngine {
 public:
  explicit LoggingEngine(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  void SetDialogFromDatabase() override { add("SetDialogFromDatabase"); }
  void SetDialogFromMemory() override { add("SetDialogFromMemory"); }
  void SetDefaultValueTreeDialog() override { add("SetDefaultValueTreeDialog"); }
  void UpdateDialog() override { add("UpdateDialog"); }
  void UpdateGrid(int16_t flag) override { add("UpdateGrid(" + std::to_string(flag) + ")"); }
  void Grid_EditRow() override { add("Grid_EditRow"); }
  // Always reports success, so the frame carries on as if the sub-dialog had opened.
  bool ShowSubDialog(int32_t dialog) override {
    add("ShowSubDialog(" + std::to_string(dialog) + ")");
    return true;
  }

 private:
  // Each line ends with the CurrentDialogID at the time of the call. For example, UpdateDialog
  // while dialog 12 is current logs "UpdateDialog 12", so tests see which dialog the frame was on.
  void add(const std::string& what) { log_->push_back(what + " " + std::to_string(app().CurrentDialogID)); }
  std::shared_ptr<Log> log_;
};

class LoggingModal : public ModalDialogWindow {
 public:
  // The hook is shared with the fixture's inModal, so a test can assign what runs inside the modal
  // dialog after load() has built the frame.
  LoggingModal(std::shared_ptr<Log> log, std::shared_ptr<std::function<void()>> user)
      : log_(std::move(log)), user_(std::move(user)) {}
  void showModal(Framework&) override {
    log_->push_back("ModalDialog " + std::to_string(app().CurrentDialogID));
    // An empty hook is skipped.
    if (*user_) (*user_)();
    // Cleared after the hook, so the frame sees the sub-dialog as finished when showModal returns.
    app().bInSubDialog = 0;
  }

 private:
  std::shared_ptr<Log> log_;
  std::shared_ptr<std::function<void()>> user_;
};

class LoggingLists : public ListWindows {
 public:
  explicit LoggingLists(std::shared_ptr<Log> log) : log_(std::move(log)) {}
  void show(ListWindow window, Framework&, bool modal) override {
    // frmListenDatei is read from the main container at the moment of the call, so the log records
    // the file the frame had set before it opened the list.
    log_->push_back(std::string(listWindowName(window)) + (modal ? " modal " : " modeless ") +
                    GetContainerValue(0, -2, 0, "frmListenDatei"));
  }

 private:
  std::shared_ptr<Log> log_;
};

}  // namespace

FrameTest::FrameTest() {
  resetApp();
  forms::setTwipsPerPixelForTesting(15);
  uiScope = std::make_unique<ui::ScopedHostUi>(ui);
  // mkdtemp replaces the XXXXXX in place, so the pattern must be a writable array rather than a
  // string literal.
  char pattern[] = "/tmp/kav_mainwindow_XXXXXX";
  folder = std::string(mkdtemp(pattern)) + "/";
  fs::create_directories(folder + "bmp");
  fs::create_directories(folder + "rtf");
  fs::create_directories(folder + "pdf");
  // "blatt" and "fehlt" are left out on purpose, so the tree row naming blatt and bitmap 2 naming
  // fehlt.bmp meet a missing file.
  for (const char* name : {"ordner", "ordner_auf", "blatt_auf", "logo"}) writeBitmap(folder + "bmp/" + name + ".bmp");
  // The RTF and PDF files only need to exist under the names the Tree and Bitmap rows use. Their
  // content is minimal.
  std::ofstream(folder + "rtf/bilder.rtf") << "{\\rtf1 Bilder der Wand\\par}";
  std::ofstream(folder + "rtf/info.rtf") << "{\\rtf1 Info\\par}";
  std::ofstream(folder + "pdf/handbuch.pdf") << "%PDF-1.4";

  AppState& a = app();
  // 15 twips per pixel matches setTwipsPerPixelForTesting above, so geometry cases can be worked
  // out as pixels × scale × 15.
  a.ScaleX = a.ScaleY = 1.0f;
  a.TwipsPerPixelX = a.TwipsPerPixelY = 15.0f;
  a.ManufacturerID = "OL";
  a.ManufacturerFolder = folder;
  a.DialogDatabasePath = folder + "OL.mdb";
  // sqlite3_open creates the file on first open, so this call builds OL.mdb at the path set just
  // above.
  sql(kSchema);
  createServers();
  // Must follow sql(kSchema), so the container opens a database that already has its tables.
  a.DialogContainer.call("SetdataBase", {a.DialogDatabasePath});
}

FrameTest::~FrameTest() {
  // The frame is unloaded before it is destroyed and before resetApp clears the state it uses.
  if (frame) frame->unload();
  frame.reset();
  resetApp();
  std::error_code ec;
  // The error_code overload keeps a failed cleanup from throwing out of the destructor.
  fs::remove_all(folder, ec);
}

void FrameTest::sql(const std::string& text) {
  sqlite3* db = nullptr;
  // A failing ASSERT here only returns from sql(). The calling test goes on, but it is marked
  // failed.
  ASSERT_EQ(sqlite3_open(app().DialogDatabasePath.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error);
  // The message is copied before sqlite3_free releases it, and the handle is closed before the
  // final assert, so a failing statement leaks nothing.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

void FrameTest::loadRecordingLibrary() {
  // Loading fails the test at once if the container does not report success.
  ASSERT_TRUE(app().DialogContainer.call("SetActionDLL", {recordingLibrary()}).toBool());
  // Drains the calls made while the library loaded, so the next libraryCalls() returns only what
  // the test itself caused.
  libraryCalls();
}

std::vector<std::string> FrameTest::libraryCalls() {
  std::vector<std::string> lines;
  // rfind with position 0 is a prefix test. Only lines starting with "Action(" are kept.
  for (const std::string& line : container::testing::recordedCalls(recordingLibrary()))
    if (line.rfind("Action(", 0) == 0) lines.push_back(line);
  // Clearing after each read means every call returns only the calls made since the previous one.
  container::testing::clearRecordedCalls(recordingLibrary());
  return lines;
}

void FrameTest::libraryLoadAnswers(bool on) {
  // RTLD_NOLOAD gives a handle only if the library is already loaded. Otherwise the switch is left
  // alone and nothing is loaded.
  void* handle = dlopen(recordingLibrary().c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle) return;
  // The setter symbol is optional. Without it the call does nothing.
  if (auto set = reinterpret_cast<void (*)(int)>(dlsym(handle, "SetLoadAnswers"))) set(on ? 1 : 0);
  // dlclose releases the reference that dlopen added, so the library stays loaded for the
  // container.
  dlclose(handle);
}

Framework& FrameTest::load() {
  // Button counts are taken before the Framework is built, as the demo fixture also does.
  CountFrameworkButtons();
  // Engine, modal window and list windows all write to the same log, so their calls appear in one
  // order. The fourth neighbour is left empty.
  frame = std::make_unique<Framework>(Neighbours{std::make_shared<LoggingEngine>(log),
                                                 std::make_shared<LoggingModal>(log, inModal),
                                                 std::make_shared<LoggingLists>(log), {}});
  // The servers are made once in the constructor, while tests unload and load the frame several
  // times, so they are not released on terminate.
  frame->setReleaseServersOnTerminate(false);
  frame->load();
  return *frame;
}

std::string FrameTest::value(const std::string& name, int32_t element, int32_t dialog) {
  // The final 0 is passed as it stands. Dialog and element select the container slot.
  return GetContainerValue(0, dialog, element, name, 0);
}

void FrameTest::setValue(const std::string& name, const std::string& v, int32_t element, int32_t dialog) {
  // Writes through the same container slot that value() reads, with false as the last argument.
  SetContainerValue(0, dialog, element, name, v, false);
}

}  // namespace kav::program::testing
