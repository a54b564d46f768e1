// Where the program cannot write: an installed program folder that its user
// may not change, a folder for the wall sketches that cannot take them, a
// disk that refuses a file, a database or its journal that is no regular
// file. The user's settings go to the user's copy of the dialog database
// (and survive a restart), the user is told once why, and no document shows
// the sketch of an earlier project. A pipe under a database's name never
// holds the program: every such step is watched and fails the test rather
// than wait.
//
// The read-only folders are the copy's own, with their write bits removed.
// Run as root the kernel would let the program write them all the same, so
// the test drops the capability that overrides permissions for the time the
// program runs (the kernel then checks the bits as for any user). A full
// disk is a limit on the size of the files the process may write
// (RLIMIT_FSIZE): the kernel refuses the sketch's bytes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/demo_windows.h"
#include "tests/flow/flow.h"
#include "tests/not_regular_files.h"
#include "tests/permissions.h"
#include "tests/watchdog.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;
using kav::testing::kNotRegularFiles;
using kav::testing::NotRegularFile;
using kav::testing::PermissionsApply;
using kav::testing::Watchdog;

// Removes the write bits of the folders and files below `paths` (files the
// copy links to the build, such as the program, stay as they are); gives
// every one its bits back at the end.
class ReadOnly {
 public:
  explicit ReadOnly(const std::vector<fs::path>& paths) {
    for (const fs::path& p : paths) {
      lock(p);
      if (fs::is_directory(p))
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(p)) lock(e.path());
    }
  }
  ~ReadOnly() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) fs::permissions(it->first, it->second);
  }
  ReadOnly(const ReadOnly&) = delete;
  ReadOnly& operator=(const ReadOnly&) = delete;

 private:
  void lock(const fs::path& p) {
    if (fs::is_symlink(p) || (fs::is_regular_file(p) && fs::hard_link_count(p) > 1)) return;
    const fs::perms bits = fs::status(p).permissions();
    saved_.emplace_back(p, bits);
    fs::permissions(p, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
  }
  std::vector<std::pair<fs::path, fs::perms>> saved_;
};

// While it lives, no file the process writes may grow past `bytes`.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  sighandler_t previous_ = nullptr;
};

std::vector<std::string> containing(const std::vector<std::string>& messages, const std::string& part) {
  std::vector<std::string> found;
  for (const std::string& m : messages)
    if (m.find(part) != std::string::npos) found.push_back(m);
  return found;
}

void typeOver(Window& w, const std::string& label, const std::string& text) {
  w.click(w.fieldBeside(label));
  w.press(Qt::Key_Home);
  w.press(Qt::Key_End, Qt::ShiftModifier);
  w.type(text);
  w.press(Qt::Key_Tab);
}

void setHourlyRate(Window& main, const std::string& rate) {
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); },
          [&](Window& w) {
            typeOver(w, "Stundensatz (EUR):", rate);
            w.click("Übernehmen");
          });
}

std::string shownHourlyRate(Window& main) {
  std::string shown;
  inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); },
          [&](Window& w) {
            shown = Window::text(w.fieldBeside("Stundensatz (EUR):"));
            w.click("Abbrechen");
          });
  return shown;
}

std::string rateIn(const fs::path& database) {
  return queryValue(database, "SELECT Caption FROM Dialog WHERE ID = 1017");
}

TEST(WriteFailureFlow, AReadOnlyProgramFolderKeepsTheUsersSettingsInTheUsersCopy) {
  ProgramFolder folder;
  const fs::path installed = folder / "OL/OL.mdb";
  const fs::path copy = folder.userFolder() / "OL.mdb";
  const std::string before = rateIn(installed);
  ASSERT_NE(before, "61");
  {
    ReadOnly locked({folder.path()});
    PermissionsApply permissions;
    ASSERT_TRUE(permissions.holds());
    {
      RunningProgram program(folder);
      ASSERT_EQ(program.start(), program::StartupResult::Running);
      Window main = program.mainWindow();
      setHourlyRate(main, "61");
      // Told once, with the database, the cause and where the settings go.
      const auto told = program.messages();
      ASSERT_EQ(told.size(), 1u) << (told.empty() ? "" : told.back());
      EXPECT_NE(told[0].find(installed.string()), std::string::npos) << told[0];
      EXPECT_NE(told[0].find("Keine Schreibberechtigung"), std::string::npos) << told[0];
      EXPECT_NE(told[0].find(copy.string()), std::string::npos) << told[0];
      EXPECT_EQ(shownHourlyRate(main), "61");
      setHourlyRate(main, "62");
      EXPECT_EQ(shownHourlyRate(main), "62");
      EXPECT_EQ(program.messages().size(), 1u);
    }
    RunningProgram restarted(folder);
    ASSERT_EQ(restarted.start(), program::StartupResult::Running);
    Window main = restarted.mainWindow();
    EXPECT_EQ(shownHourlyRate(main), "62");
    EXPECT_EQ(restarted.messages(), std::vector<std::string>{});
  }
  EXPECT_EQ(rateIn(installed), before);
  EXPECT_EQ(rateIn(copy), "62");
}

TEST(WriteFailureFlow, WhereNeitherFolderTakesTheSettingsTheyHoldUntilTheProgramEnds) {
  ProgramFolder folder;
  const fs::path installed = folder / "OL/OL.mdb";
  fs::create_directories(folder.userFolder());
  ReadOnly locked({folder.path(), folder.userFolder()});
  PermissionsApply permissions;
  ASSERT_TRUE(permissions.holds());
  RunningProgram program(folder);
  ASSERT_EQ(program.start(), program::StartupResult::Running);
  Window main = program.mainWindow();
  setHourlyRate(main, "61");
  EXPECT_EQ(shownHourlyRate(main), "61") << "the value holds while the program runs";
  setHourlyRate(main, "63");
  EXPECT_EQ(shownHourlyRate(main), "63");
  const auto told = program.messages();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find(installed.string()), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("Keine Schreibberechtigung"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("bis das Programm beendet wird"), std::string::npos) << told[0];
  EXPECT_FALSE(fs::exists(folder.userFolder() / "OL.mdb"));
}

// The clerk data asked for at the first start go to the user's copies of
// the dialog database (the mark that they exist) and of the clerk register;
// the next start does not ask again.
TEST(WriteFailureFlow, TheClerkDataOfTheFirstStartAreKeptInTheUsersCopies) {
  ProgramFolder folder;
  execute(folder / "OL/OL.mdb", "UPDATE Framework SET SachbearbeiterDaten = 0;");
  ReadOnly locked({folder.path()});
  PermissionsApply permissions;
  ASSERT_TRUE(permissions.holds());
  {
    RunningProgram program(folder);
    program::StartupResult started{};
    inModal([&] { started = program.start(); },
            [&](Window& w) {
              typeOver(w, "Name:", "Hans Planer");
              w.click("Übernehmen");
            });
    EXPECT_EQ(started, program::StartupResult::Running);
    const auto told = program.messages();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("OL.mdb"), std::string::npos) << told[0];
    EXPECT_NE(told[1].find("Bearbeiter.mdb"), std::string::npos) << told[1];
  }
  EXPECT_EQ(queryValue(folder.userFolder() / "Bearbeiter.mdb", "SELECT Sachbearbeiter FROM Sachbearbeiter"),
            "Hans Planer");
  EXPECT_EQ(queryValue(folder.userFolder() / "OL.mdb", "SELECT SachbearbeiterDaten FROM Framework"), "-1");
  EXPECT_EQ(queryValue(folder / "OL/OL.mdb", "SELECT SachbearbeiterDaten FROM Framework"), "0");
  RunningProgram restarted(folder);
  withoutModal([&] { EXPECT_EQ(restarted.start(), program::StartupResult::Running); });
}

// A wall planned with "Neue Wand" at `width` mm.
void planWall(Window& main, const std::string& width) {
  inModal([&] { main.click("Neue Wand"); },
          [&](Window& w) {
            w.typeOver("Wandbreite (mm):", width);
            w.click("Übernehmen");
          });
}

// The tender opened from the "Listen" menu.
Window openTender(Window& main) {
  main.chooseMenu("Listen", "Ausschreibung");
  return listWindow();
}

// The open tender saved as RTF, and closed: the file's text.
std::string saveTender(RunningProgram& program, Window& tender, const fs::path& file) {
  program.ui().queueFile(file.string());
  tender.clickTool("Speichern");
  tender.press(Qt::Key_Escape);
  return fileText(file);
}

size_t pictures(const std::string& rtf) {
  size_t n = 0;
  for (size_t at = rtf.find("{\\pict"); at != std::string::npos; at = rtf.find("{\\pict", at + 1)) ++n;
  return n;
}

// The sketches go to the user's folder; where the second project's sketch
// cannot be written (the sketch folder read-only, or the disk refusing the
// file), its tender leaves the picture out with one message and never shows
// the first project's.
TEST(WriteFailureFlow, ATenderNeverShowsTheSketchOfAnEarlierProject) {
  struct Case {
    const char* name;
    const char* cause;
  } cases[] = {{"read-only", "Keine Schreibberechtigung"}, {"full", "zu groß für den Datenträger"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFolder folder;
    RunningProgram program(folder);
    ASSERT_EQ(program.start(), program::StartupResult::Running);
    Window main = program.mainWindow();
    planWall(main, "1500");
    Window tender = openTender(main);
    const std::string first = saveTender(program, tender, folder / "Erste.rtf");
    const fs::path sketch = folder.userFolder() / "3ds/1.bmp";
    ASSERT_TRUE(fs::exists(sketch));
    EXPECT_FALSE(fs::exists(folder / "OL/3ds/1.bmp")) << "the program folder is not the user's";
    ASSERT_EQ(pictures(first), 1u);
    EXPECT_TRUE(containing(program.messages(), "Wandansicht").empty());

    program.ui().queueAnswer(ui::Answer::No);
    main.chooseMenu("Datei", "Neu");
    planWall(main, "600");
    Window second(nullptr);
    if (std::string(c.name) == "read-only") {
      ReadOnly locked({sketch.parent_path()});
      PermissionsApply permissions;
      ASSERT_TRUE(permissions.holds());
      second = openTender(main);
    } else {
      FileSizeLimit limit(512);  // less than any sketch
      second = openTender(main);
    }
    const std::string rtf = saveTender(program, second, folder / "Zweite.rtf");
    const auto told = containing(program.messages(), "Die Wandansichten konnten nicht erzeugt werden.");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(c.cause), std::string::npos) << told[0];
    EXPECT_NE(rtf.find("600"), std::string::npos);
    EXPECT_EQ(pictures(rtf), 0u) << "the first project's sketch";
  }
}

// The user is told, and each message names `name` and says that no
// regular file is there.
void expectToldNoRegularFile(const std::vector<std::string>& told, const fs::path& name) {
  ASSERT_FALSE(told.empty());
  for (const std::string& message : told) {
    EXPECT_NE(message.find(name.string()), std::string::npos) << message;
    EXPECT_NE(message.find("keine gewöhnliche Datei"), std::string::npos) << message;
  }
}

// A thing under the name of a database of the program, or under its
// journal's name; the database goes aside meanwhile and comes back.
class InPlaceOfADatabase {
 public:
  InPlaceOfADatabase(const fs::path& database, bool journal, const NotRegularFile& thing)
      : database_(database), name_(journal ? database.string() + "-journal" : database.string()) {
    if (!journal) fs::rename(database_, aside());
    made_ = thing.make(name_);
  }
  ~InPlaceOfADatabase() {
    kav::testing::removeNotRegularFile(name_);
    if (fs::exists(aside())) fs::rename(aside(), database_);
  }
  InPlaceOfADatabase(const InPlaceOfADatabase&) = delete;
  InPlaceOfADatabase& operator=(const InPlaceOfADatabase&) = delete;
  bool made() const { return made_; }
  const fs::path& name() const { return name_; }

 private:
  fs::path aside() const { return database_.string() + ".beiseite"; }
  fs::path database_;
  fs::path name_;
  bool made_ = false;
};

// The cases of the flows below: each thing under the database's name and
// under its journal's name.
struct NameCase {
  const NotRegularFile& thing;
  bool journal;
  std::string what() const { return std::string(thing.what) + (journal ? " as its journal" : ""); }
};
std::vector<NameCase> nameCases() {
  std::vector<NameCase> cases;
  for (bool journal : {false, true})
    for (const NotRegularFile& thing : kNotRegularFiles) cases.push_back({thing, journal});
  return cases;
}

// A user's copy of the dialog database that is no regular file (or whose
// journal is none) stops the start at once, and the user reads why: the
// copy's name and that it is no regular file, not that program parameters
// are missing.
TEST(WriteFailureFlow, AUsersCopyThatIsNoRegularFileStopsTheStartSayingSo) {
  for (const NameCase& c : nameCases()) {
    SCOPED_TRACE(c.what());
    ProgramFolder folder;
    const fs::path copy = folder.userFolder() / "OL.mdb";
    fs::create_directories(folder.userFolder());
    // A copy made after the installed database: the one the start reads.
    fs::copy_file(folder / "OL/OL.mdb", copy);
    InPlaceOfADatabase inPlace(copy, c.journal, c.thing);
    ASSERT_TRUE(inPlace.made());
    RunningProgram program(folder);
    program::StartupResult started{};
    {
      const Watchdog watchdog("the start with a user's copy of " + c.what(), 120);
      started = program.start();
    }
    EXPECT_EQ(started, program::StartupResult::NoWindow);
    EXPECT_EQ(program.messages().size(), 1u);
    expectToldNoRegularFile(program.messages(), inPlace.name());
  }
}

// "Preiseditor..." (or "Preisübersicht..."), a new price for the chosen
// article, "Änderungen in die Datenbank übernehmen" ("In die Preisdatenbank
// übernehmen") while the price database (or its journal) is no regular
// file: refused at once, naming it; nothing is written and the planned wall
// stays.
TEST(WriteFailureFlow, APriceForAPriceDatabaseThatIsNoRegularFileIsRefusedAtOnce) {
  const std::string prices = "SELECT Artikelnummer, EPreisinEuro FROM Preise ORDER BY ID";
  for (const PriceWindow& window : priceWindows()) {
    for (const NameCase& c : nameCases()) {
      SCOPED_TRACE(std::string(window.button) + ", " + c.what());
      ProgramFolder folder;
      const fs::path database = folder / "OL/Preise/Preisliste2026.mdb";
      const Rows before = query(database, prices);
      RunningProgram program(folder);
      ASSERT_EQ(program.start(), program::StartupResult::Running);
      Window main = program.mainWindow();
      planWall(main, "1500");
      const Rows planned = main.gridRows();
      fs::path name;
      inModal([&] { main.clickTreeNode("Kalkulationsgrundlagen"); }, [&](Window& settings) {
        inModal([&] { settings.click(window.button); }, [&](Window& w) {
          w.clickGridRow(2);
          InPlaceOfADatabase inPlace(database, c.journal, c.thing);
          ASSERT_TRUE(inPlace.made());
          name = inPlace.name();
          w.typeOver(window.priceField, "9,99");
          {
            const Watchdog watchdog(std::string(window.write) + " into a price database of " + c.what(), 120);
            w.click(window.write);
          }
          w.click(window.close);
        });
        settings.click("Abbrechen");
      });
      const auto told = program.messages();
      EXPECT_EQ(told.size(), 1u);
      expectToldNoRegularFile(told, name);
      EXPECT_NE(told.at(0).find("Die Preisdatenbank konnte nicht geschrieben werden"), std::string::npos) << told[0];
      EXPECT_EQ(query(database, prices), before);
      EXPECT_EQ(main.gridRows(), planned);
    }
  }
}

// "Übernehmen" of the clerk data ("Sachbearbeiter", a name) and of the price
// settings ("Kalkulationsgrundlagen", an hourly rate) while the database
// they go to (the clerk register Bearbeiter.mdb, the dialog database) is no
// regular file: refused at once, naming it, and the user reads that the
// values are lost (the dialog database's later reads say the same). Where
// only its journal is none, the values go to the user's copy of the
// database, and the user reads why.
TEST(WriteFailureFlow, SettingsForADatabaseThatIsNoRegularFileAreRefusedAtOnce) {
  struct Target {
    const char* node;
    const char* field;
    const char* value;
    const char* database;
    const char* stored;  // the query that reads the value back
  } const targets[] = {
      {"Sachbearbeiter", "Name:", "Hans Planer", "Bearbeiter.mdb", "SELECT Sachbearbeiter FROM Sachbearbeiter"},
      {"Kalkulationsgrundlagen", "Stundensatz (EUR):", "61", "OL/OL.mdb",
       "SELECT Caption FROM Dialog WHERE ID = 1017"},
  };
  for (const Target& target : targets) {
    for (const NameCase& c : nameCases()) {
      SCOPED_TRACE(std::string(target.node) + ", " + c.what());
      ProgramFolder folder;
      const fs::path database = folder / target.database;
      const fs::path copy = folder.userFolder() / database.filename();
      RunningProgram program(folder);
      ASSERT_EQ(program.start(), program::StartupResult::Running);
      Window main = program.mainWindow();
      fs::path name;
      inModal([&] { main.clickTreeNode(target.node); },
              [&](Window& w) {
                InPlaceOfADatabase inPlace(database, c.journal, c.thing);
                ASSERT_TRUE(inPlace.made());
                name = inPlace.name();
                w.typeOver(target.field, target.value);
                const Watchdog watchdog(std::string("\"Übernehmen\" of ") + target.node + " into " + c.what(), 120);
                w.click("Übernehmen");
              });
      const auto told = program.messages();
      expectToldNoRegularFile(told, name);
      EXPECT_NE(told.at(0).find("Die Einstellungen konnten nicht in der Datenbank"), std::string::npos) << told[0];
      if (c.journal) {
        EXPECT_EQ(told.size(), 1u);
        EXPECT_NE(told.at(0).find(copy.string()), std::string::npos) << told[0];
        EXPECT_EQ(queryValue(copy, target.stored), target.value);
      } else {
        EXPECT_NE(told.at(0).find("Die eingegebenen Werte gehen verloren."), std::string::npos) << told[0];
        EXPECT_FALSE(fs::exists(copy));
      }
      EXPECT_NE(queryValue(database, target.stored), target.value);
    }
  }
}

}  // namespace
}  // namespace kav::flow
