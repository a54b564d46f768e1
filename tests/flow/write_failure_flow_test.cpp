// Where the program cannot write: an installed program folder that its user
// may not change, a folder for the wall sketches that cannot take them, a
// disk that refuses a file. The user's settings go to the user's copy of the
// dialog database (and survive a restart), the user is told once why, and no
// document shows the sketch of an earlier project.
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
#include "tests/flow/flow.h"
#include "tests/permissions.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;
using kav::testing::PermissionsApply;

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

}  // namespace
}  // namespace kav::flow
