/*
 * Checks the small start-up routines one at a time: splitting a command at its last slash, turning
 * tildes into line breaks, showing built-in message texts, quoting and reading SQL values, and
 * writing a database copy back into a user folder that runs out of space. Each test calls the
 * routine directly and reads back the returned strings or the events the recording UI kept. The
 * last test forks a child that mounts a tiny tmpfs over the user folder and runs the write-back
 * there. The child then sends what the user was told, plus the folder's listing, back through a
 * pipe.
 */
#include <gtest/gtest.h>

#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/ui/recording_ui.h"
#include "program/startup/app_state.h"
#include "program/startup/command_part.h"
#include "program/startup/messages.h"
#include "program/startup/sql_text.h"
#include "program/startup/user_copies.h"

namespace kav::program {
namespace {

TEST(GetCommandPart, SplitsAtTheLastSlash) {
  // Each case gives the text before the call, the part returned and what stays in the text.
  // "/X/OL" gives "OL" and leaves "/X", and "a/" gives an empty part and leaves "a". "/  OL  "
  // shows the part loses its spaces.
  struct Case { const char* text; const char* part; const char* rest; } cases[] = {
      {"/X/OL", "OL", "/X"}, {"OL", "OL", ""}, {"/  OL  ", "OL", ""}, {"/OL", "OL", ""}, {"", "", ""}, {"a/", "", "a"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    // GetCommandPart shortens `text` in place, so the check on the next line depends on this call
    // running first.
    EXPECT_EQ(GetCommandPart(text), c.part) << c.text;
    EXPECT_EQ(text, c.rest) << c.text;
  }
}

TEST(Messages, FormatTurnsEveryTildeIntoALineBreak) {
  EXPECT_EQ(FormatMessageText("~a ~ b~"), "\r\na \r\n b\r\n");
  // Adjacent tildes are not merged: two tildes give two breaks.
  EXPECT_EQ(FormatMessageText("~~"), "\r\n\r\n");
  // A 40000-character text comes back 32767 long, so the result is cut at that length.
  EXPECT_EQ(FormatMessageText(std::string(40000, 'x')).size(), 32767u);
}

TEST(Messages, BuiltInTextsWithoutAContainer) {
  // Clears the shared app state so no earlier test's folder or title reaches these messages.
  resetApp();
  app().PriceDatabaseFolder = "C:\\Planora\\OL\\Preise\\";
  app().MessageBoxTitle = "Planer";
  ui::RecordingUi ui;
  // While `scope` lives, messages go to the recording UI in the order they are shown, so events 0
  // to 2 are messages 1, 9 and 150.
  ui::ScopedHostUi scope(ui);
  ShowMessage(1);
  ShowMessage(9);
  ShowMessage(150);
  ASSERT_EQ(ui.events().size(), 3u);
  EXPECT_EQ(ui.events()[0].text, "Keine Programmparameter zum Starten der Herstellerapplikation vorhanden!");
  EXPECT_EQ(ui.events()[0].icon, ui::Icon::Information);
  EXPECT_EQ(ui.events()[0].title, "Planer");
  EXPECT_EQ(ui.events()[1].icon, ui::Icon::Error);
  // Message 9 ends with the price database folder set above, so its text is built from
  // app().PriceDatabaseFolder when shown.
  EXPECT_TRUE(ui.events()[1].text.ends_with("existiert:  \r\nC:\\Planora\\OL\\Preise\\"));
  EXPECT_EQ(ui.events()[2].text, "Keine Daten zum Ausführen der Funktion vorhanden!");
  // BuiltInMessageText returns a text without showing it; the spaces around the period belong to
  // the expected text.
  EXPECT_NE(BuiltInMessageText(10).find("(Dateierweiterung: mdb) .   "), std::string::npos);
}

TEST(SqlText, LiteralsAndNumbers) {
  EXPECT_EQ(sqlLiteral("O'Neil"), "'O''Neil'");
  EXPECT_EQ(sqlInteger(" 12 "), 12);
  // A number followed by more text is refused whole rather than read as its leading 12.
  EXPECT_FALSE(sqlInteger("12; DROP TABLE x").has_value());
  EXPECT_FALSE(sqlInteger("").has_value());
  EXPECT_TRUE(isSqlIdentifier("Preise"));
  EXPECT_FALSE(isSqlIdentifier("Preise; DELETE"));
}

// A read-only program folder and a full user folder: the user is told that
// the disk is full, and the user's folder keeps no half copy. The full user
// folder is a small file system of its own (a tmpfs in a mount namespace of
// a child process); where the test may not make one, it is skipped.
TEST(UserCopies, AFullUserFolderIsNamedAsFull) {
  namespace fs = std::filesystem;
  // mkdtemp rewrites the XXXXXX in place, hence the writable std::string.
  std::string pattern = (fs::temp_directory_path() / "kavfullXXXXXX").string();
  const fs::path root = ::mkdtemp(pattern.data());
  const fs::path installed = root / "OL.mdb";
  // 300000 bytes is more than the 128k tmpfs can hold, so the copy has to fail partway.
  std::ofstream(installed, std::ios::binary) << std::string(300000, 'd');
  const fs::path user = root / "benutzer";
  fs::create_directories(user);
  // Only this pipe carries results out of the forked child; its test state never reaches the
  // parent.
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    // Exit code 77 tells the parent the namespace or tmpfs could not be made, which the parent
    // turns into a skip.
    constexpr int kCannotMount = 77;
    // The namespace is made private before mounting, so the tmpfs is seen only by this child.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("kavfull", user.c_str(), "tmpfs", 0, "size=128k") != 0)
      ::_exit(kCannotMount);
    // Full but for a few blocks: the copy starts, then the disk is full.
    std::ofstream(user / "platz", std::ios::binary) << std::string(32768, 'p');
    {
      std::ofstream fill(user / "voll", std::ios::binary);
      const std::string block(4096, 'v');
      // Blocks of 4096 bytes are written until a write or flush fails, which leaves the tmpfs
      // full.
      while (fill.write(block.data(), block.size()) && fill.flush()) {}
    }
    // Removing the 32768-byte "platz" frees just enough room for the copy to begin.
    fs::remove(user / "platz");
    ::setenv("XDG_DATA_HOME", user.c_str(), 1);
    resetApp();
    // The expected path user/kavPlanora/OL/OL.mdb shows the copy goes under XDG_DATA_HOME, with
    // this manufacturer as its last folder.
    app().ManufacturerID = "OL";
    ui::RecordingUi ui;
    ui::ScopedHostUi scope(ui);
    std::string database = installed.string();
    writeBack(&database, [](const std::string&) { return false; });
    // Only the first message is sent. With no events the text is empty, so the parent's checks
    // fail with the listing still shown.
    std::string told = ui.events().empty() ? "" : ui.events()[0].text;
    told += "\nOrdner:";
    std::vector<std::string> names;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(user, ec))
      names.push_back(fs::relative(e.path(), user).string());
    // Sorting makes the listing independent of the iterator's order, so the parent can compare it
    // exactly.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) told += " " + name;
    (void)!::write(report[1], told.data(), told.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string told;
  char piece[4096];
  // Reads until end of file, which comes once the child has exited. It also depends on the
  // parent's write end being closed just above.
  for (ssize_t n; (n = ::read(report[0], piece, sizeof piece)) > 0;) told.append(piece, static_cast<size_t>(n));
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // The temporary tree is removed before any check, so a skip or a failure leaves nothing behind.
  fs::remove_all(root);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_NE(told.find("Auch im Benutzerordner konnten sie nicht gespeichert werden:\n" + (user / "kavPlanora/OL/OL.mdb").string() +
                      "\nDer Datenträger ist voll."),
            std::string::npos)
      << told;
  // The full disk must be named as full, not reported as a general read or write error.
  EXPECT_EQ(told.find("Lese- oder Schreibfehler"), std::string::npos) << told;
  EXPECT_NE(told.find("\nOrdner: "), std::string::npos) << told;
  // Only the two folders and the filler remain, so the partly written OL.mdb was removed.
  EXPECT_EQ(told.substr(told.find("\nOrdner:")), "\nOrdner: kavPlanora kavPlanora/OL voll") << "no half copy is left";
}

}  // namespace
}  // namespace kav::program
