/*
 * Runs the program's Main start-up against a copy of the demo data, with a recording window and a
 * recording UI. It checks what start-up asks of the window, what it tells the user and the state
 * it leaves in app(). The copy's action library is replaced by a recording test library. Its
 * exported functions are looked up with dlopen and dlsym after start-up to read which actions ran
 * and what the container held. Each test first damages the copy (removed files, changed Framework
 * columns, a trimmed server registration) to drive one start-up path. SetUp and TearDown reset the
 * shared app state and the registry path.
 */
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "automation/registry.h"
#include "platform/base/clock.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/startup.h"
#include "tests/file_text.h"
#include "tests/program/demo_folder.h"
#include "tests/program/main_window_stub.h"

namespace kav::program {
namespace {

namespace fs = std::filesystem;

// Stands in for the main window: records what start-up asks of it and, on
// load, sets what the window's configuration sets.
class RecordingWindow : public testing::MainWindowStub {
 public:
  std::vector<std::string> calls;
  std::vector<int32_t> dialogsShown;
  // Start-up reads these values after calling load, which is why the tests see dialog 10 first and
  // the title "Planer".
  void load() override {
    calls.push_back("load");
    app().MainDialogID = 10;
    app().CurrentDialogID = 10;
    app().bSachbearbeiterDaten = -1;
    app().MessageBoxTitle = "Planer";
  }
  void setDialog() override {
    calls.push_back("setDialog");
    // Records the current dialog at every setDialog call, so a test can see which dialog start-up
    // chose, such as 92 for a missing price database.
    dialogsShown.push_back(app().CurrentDialogID);
  }
  void show(bool modal) override { calls.push_back(modal ? "show modal" : "show"); }
  void keepServersUntilTerminate() override { calls.push_back("keep servers"); }
  void terminate() override { calls.push_back("terminate"); }
  int gridRows() override { return 1; }
  // The normal-start test reads 4711 back from the container as "WindowHandle", showing that
  // start-up stores this handle there.
  int64_t windowHandle() override { return 4711; }
  int64_t pictureHandle(int index) override { return 100 + index; }
};

// ASSERT in a void helper only returns from the helper, so the calling test goes on after a failed
// statement.
void execute(const fs::path& db, const std::string& sql) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
  sqlite3_close(h);
}

class StartupTest : public ::testing::Test {
 protected:
  fs::path folder;
  ui::RecordingUi ui;
  // Held in a unique_ptr so SetUp and TearDown can end and remake it; FailuresBeforeTheWindow
  // calls both once per case.
  std::unique_ptr<ui::ScopedHostUi> scope;
  RecordingWindow window;

  // A copy of the demo program folder's data; the action library is the
  // recording test library, so the actions start-up runs can be read back.
  void SetUp() override {
    // The demo data comes from KAV_PROGRAM_DIR and the recording library from KAV_TEST_BIN_DIR.
    folder = testing::copyDemoData(std::getenv("KAV_PROGRAM_DIR"), testing::testFolder("startup"));
    fs::copy_file(fs::path(std::getenv("KAV_TEST_BIN_DIR")) / "libkavtestaction.so", folder / "OL" / "recorder.so");
    // Pointing ActionDLLName at the copied recorder makes start-up load it instead of the demo's
    // own library.
    execute(folder / "OL" / "OL.mdb", "UPDATE Framework SET ActionDLLName = 'recorder.so'");
    resetApp();
    // The old scope ends before a new one is made, so two scopes are never alive together when
    // SetUp runs again inside a test.
    scope.reset();
    scope = std::make_unique<ui::ScopedHostUi>(ui);
  }
  void TearDown() override {
    scope.reset();
    resetApp();
    // Undoes the registry path that MissingServersEndTheProgramWithTheirMessage sets.
    automation::Registry::setDefaultPath("");
    fs::remove_all(folder);
  }

  StartupResult start() {
    StartupOptions options;
    options.programFolder = folder.string();
    return Main(window, options);
  }
  std::string recordedCalls() {
    // RTLD_NOLOAD finds the library only if start-up already loaded it; otherwise the result is
    // "", read as no calls. dlclose then drops only the reference taken here.
    void* lib = dlopen((folder / "OL" / "recorder.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!lib) return "";
    auto fn = reinterpret_cast<const char* (*)()>(dlsym(lib, "RecordedCalls"));
    std::string calls = fn ? fn() : "";
    dlclose(lib);
    return calls;
  }
};

TEST_F(StartupTest, NormalStartShowsTheWindowAndRunsTheStartAction) {
  EXPECT_EQ(start(), StartupResult::Running);
  EXPECT_TRUE(ui.messageTexts().empty()) << ui.messageTexts()[0];
  EXPECT_EQ(window.calls, (std::vector<std::string>{"load", "show", "setDialog"}));
  EXPECT_EQ(app().ManufacturerID, "OL");
  // The stored path joins the folder and "\OL\OL.mdb" with backslashes.
  EXPECT_EQ(app().DialogDatabasePath, folder.string() + "\\OL\\OL.mdb");
  EXPECT_EQ(app().PriceDatabaseName, "Preisliste2026");
  auto handle = app().DialogContainer.call("GetDialogData", {0, -2, 0, "WindowHandle", 0}).toString();
  EXPECT_EQ(handle, "4711");
  EXPECT_EQ(app().DialogContainer.call("GetDialogDataCount", {0, -2, 0, "WindowHandle"}).toInt(), 1);
  std::string calls = recordedCalls();
  size_t first = calls.find("ActionStart");
  ASSERT_NE(first, std::string::npos) << calls;
  // Searching again from just past the first hit shows ActionStart ran exactly once.
  EXPECT_EQ(calls.find("ActionStart", first + 1), std::string::npos);
  EXPECT_FALSE(app().GaebWriter.isNothing());
  EXPECT_EQ(app().bProjectModified, 0);
}

// What the container holds once the program has started, as the action
// library sees it, stays line for line what it held before start-up was
// made faster (startup_container.expected; the program folder shows as
// "<folder>", the user's data folder as "<data home>"). On a difference the
// dump goes beside the test's folder.
TEST_F(StartupTest, TheContainerHoldsWhatItAlwaysHeldAfterStartUp) {
  // A fixed clock makes any date start-up stores match the expected file; the clock is unset right
  // after start-up.
  FixedClock clock(CivilDate{2026, 12, 12, 9, 30, 0});
  Clock::setCurrent(&clock);
  ASSERT_EQ(start(), StartupResult::Running);
  Clock::setCurrent(nullptr);
  void* lib = dlopen((folder / "OL" / "recorder.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(lib, nullptr);
  auto dump = reinterpret_cast<const char* (*)()>(dlsym(lib, "DumpDialogData"));
  ASSERT_NE(dump, nullptr);
  std::string held = dump();
  dlclose(lib);
  // The empty check is needed because find("") always matches, which would loop for good.
  auto replaceAll = [&](const std::string& text, const char* by) {
    for (size_t at; !text.empty() && (at = held.find(text)) != std::string::npos;) held.replace(at, text.size(), by);
  };
  replaceAll(folder.string(), "<folder>");
  // The data folder is replaced only where XDG_DATA_HOME is set.
  if (const char* data = std::getenv("XDG_DATA_HOME")) replaceAll(data, "<data home>");
  const fs::path expected = fs::path(STARTUP_TEST_DATA_DIR) / "startup_container.expected";
  if (held != testfiles::fileText(expected)) {
    // The dump goes into the folder's parent, so TearDown's removal of the folder keeps it.
    const fs::path actual = folder.parent_path() / "startup_container.actual";
    std::ofstream(actual, std::ios::binary) << held;
    FAIL() << "the container holds other values after start-up than " << expected << "; see " << actual;
  }
}

// Each case damages a fresh copy and states the result, the start of the last message and whether
// the window got any call. Missing databases end with NoWindow before load; price-folder faults
// end with ProgramEnded after load.
TEST_F(StartupTest, FailuresBeforeTheWindow) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    StartupResult result;
    const char* message;
    bool loaded;
  } cases[] = {
      {"no Hersteller.mdb", [](const fs::path& f) { fs::remove(f / "Hersteller.mdb"); }, StartupResult::NoWindow,
       "Keine Programmparameter zum Starten der Herstellerapplikation vorhanden!", false},
      {"no dialog database", [](const fs::path& f) { fs::remove(f / "OL" / "OL.mdb"); }, StartupResult::NoWindow,
       "Keine Programmparameter zum Starten der Herstellerapplikation vorhanden!", false},
      {"no price folder", [](const fs::path& f) { fs::remove_all(f / "OL" / "Preise"); }, StartupResult::ProgramEnded,
       "Das Verzeichnis für die Preisdatenbanken existiert nicht!", true},
      {"price folder two levels down",
       [](const fs::path& f) {
         fs::create_directories(f / "OL" / "Preise" / "Alt");
         // The folder exists, yet start-up reports it missing: a price path one folder deeper than
         // "Preise" is not taken.
         execute(f / "OL" / "OL.mdb", "UPDATE Framework SET PreisDatenbankPath = 'Preise\\Alt'");
       },
       StartupResult::ProgramEnded, "Das Verzeichnis für die Preisdatenbanken existiert nicht!", true},
      {"empty price folder",
       [](const fs::path& f) {
         for (auto& e : fs::directory_iterator(f / "OL" / "Preise")) fs::remove(e.path());
       },
       StartupResult::ProgramEnded, "Es existiert keine gültige Preisdatenbank!", true},
  };
  for (const auto& c : cases) {
    // A fresh copy for each case. The fixture's SetUp already ran once, so this call starts by
    // ending the old scope.
    SetUp();
    c.damage(folder);
    window.calls.clear();
    EXPECT_EQ(start(), c.result) << c.name;
    ASSERT_FALSE(ui.messageTexts().empty()) << c.name;
    // rfind(text, 0) == 0 checks that the last message begins with the expected text.
    EXPECT_EQ(ui.messageTexts().back().rfind(c.message, 0), 0u) << c.name << ": " << ui.messageTexts().back();
    // The window counts as loaded if it received any call at all.
    EXPECT_EQ(!window.calls.empty(), c.loaded) << c.name;
    ui.clear();
    TearDown();
  }
}

TEST_F(StartupTest, MissingActionLibraryIsReportedAndTheProgramRuns) {
  execute(folder / "OL" / "OL.mdb", "UPDATE Framework SET ActionDLLName = 'fehlt.so'");
  EXPECT_EQ(start(), StartupResult::Running);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  // The missing library is reported with text starting "could not find ", yet start-up still
  // returns Running, and an action call then returns false.
  EXPECT_EQ(ui.messageTexts()[0].rfind("could not find ", 0), 0u) << ui.messageTexts()[0];
  EXPECT_FALSE(app().DialogContainer.call("Action", {0, -2, "ActionNeu"}).toBool());
}

TEST_F(StartupTest, MissingCurrentPriceDatabaseAsksForOne) {
  // A file remains in the folder under another name, so start-up asks for a database and shows
  // dialog 92 instead of ending as with an empty folder.
  fs::rename(folder / "OL" / "Preise" / "Preisliste2026.mdb", folder / "OL" / "Preise" / "Alt.MDB");
  EXPECT_EQ(start(), StartupResult::Running);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  EXPECT_EQ(ui.messageTexts()[0].rfind("Keine Preisdatenbank vorhanden!", 0), 0u);
  EXPECT_EQ(window.dialogsShown.back(), 92);
}

// A modal main window: message 4 and dialog 92 once the window has closed,
// in the window loaded again for them; the servers go at the very end.
TEST_F(StartupTest, AModalMainWindowAsksForTheMissingPriceDatabaseOnceItHasClosed) {
  // MainDialogModal = -1 makes start-up show the main window modally.
  execute(folder / "OL" / "OL.mdb", "UPDATE Framework SET MainDialogModal = -1");
  fs::rename(folder / "OL" / "Preise" / "Preisliste2026.mdb", folder / "OL" / "Preise" / "Alt.MDB");
  // Messages go into the same list as window calls, so their order can be checked together.
  // Exactly 31 characters take in "Keine Preisdatenbank vorhanden!".
  ui.onMessage([&](const ui::MessageRequest& r) { window.calls.push_back("message: " + r.text.substr(0, 31)); });
  EXPECT_EQ(start(), StartupResult::Closed);
  // The servers are kept before the modal show. After the window closes come the message and a
  // second load showing dialog 92, and terminate comes last.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"load", "setDialog", "keep servers", "show modal",
                                                    "message: Keine Preisdatenbank vorhanden!", "load", "setDialog",
                                                    "terminate"}));
  EXPECT_EQ(window.dialogsShown, (std::vector<int32_t>{10, 92}));
  EXPECT_EQ(app().bProjectModified, 0);
}

TEST_F(StartupTest, MissingServersEndTheProgramWithTheirMessage) {
  fs::path registry = folder / "servers.reg";
  // Each case registers only the servers in `keep`, so start-up stops at the first one missing.
  // None fails the database server; with KavNXDBSERVER, the property server; with both, the GAEB
  // and UGL server.
  struct Case { std::vector<const char*> keep; const char* message; } cases[] = {
      {{}, "Fehler beim initialisieren des Datenbankservers!"},
      {{"KavNXDBSERVER"}, "Fehler beim initialisieren des Property-Servers!"},
      {{"KavNXDBSERVER", "kavOrloServer2.kavDialogContainer2"}, "Fehler beim initialisieren des GAEB- und UGL-Servers!"},
  };
  for (const auto& c : cases) {
    // Removed before each case so the registration holds only that case's servers.
    fs::remove(registry);
    // The full registration from KAV_REGISTRY supplies each kept server's class id and library.
    auto full = automation::Registry::load(std::getenv("KAV_REGISTRY"));
    for (const char* progId : c.keep) {
      auto clsid = full.clsidOf(progId);
      ASSERT_TRUE(clsid.has_value()) << progId;
      ASSERT_TRUE(automation::Registry::add(registry.string(), {{progId, *clsid}}, {*clsid, *full.libraryOf(*clsid)}));
    }
    automation::Registry::setDefaultPath(registry.string());
    // One fixture serves all cases, so the state and the recorded messages are cleared between
    // them.
    resetApp();
    ui.clear();
    EXPECT_EQ(start(), StartupResult::ProgramEnded);
    ASSERT_FALSE(ui.messageTexts().empty());
    EXPECT_EQ(ui.messageTexts().back().rfind(c.message, 0), 0u) << ui.messageTexts().back();
    // The title is "kavPlanora", not the "Planer" that the window's load sets.
    EXPECT_EQ(ui.events().back().title, "kavPlanora");
    EXPECT_EQ(ui.events().back().icon, ui::Icon::Error);
  }
}

}  // namespace
}  // namespace kav::program
