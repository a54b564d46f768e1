// Whole-file writes through temporary files: what a killed writer leaves
// goes with the next write of the same file; a full disk is named as such.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/atomic_file.h"
#include "platform/base/file_error.h"

namespace kav {
namespace {

namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "kavatomicXXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path_); }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::directory_iterator(path_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::string path_;
};

std::string content(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The number of a process that has ended.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A writer killed while it writes (it copies from a pipe that stays open)
// leaves its temporary file; the next write of the same file removes it,
// and the temporaries of earlier versions of ended programs, but keeps
// those of running programs and files of other names.
TEST(AtomicFile, TheNextWriteRemovesWhatKilledWritersLeft) {
  TempFolder folder, source;
  const std::string target = folder.file("liste.pdf");
  ASSERT_TRUE(writeFileAtomically(target, "alt"));
  const std::string pipe = source.file("daten");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    copyFileAtomically(pipe, target);
    ::_exit(0);
  }
  const int feed = ::open(pipe.c_str(), O_WRONLY);
  ASSERT_GE(feed, 0);
  const std::string half(100000, 'x');
  ASSERT_EQ(::write(feed, half.data(), half.size()), static_cast<ssize_t>(half.size()));
  // The writer's temporary file, once it holds what was sent.
  const std::string prefix = "liste.pdf.tmp-" + std::to_string(child) + "-";
  std::string killedLeft;
  for (int wait = 0; wait < 500 && killedLeft.empty(); ++wait) {
    for (const std::string& name : folder.names()) {
      std::error_code ec;
      if (name.rfind(prefix, 0) == 0 && fs::file_size(folder.file(name), ec) == half.size()) killedLeft = name;
    }
    if (killedLeft.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(feed);
  ASSERT_FALSE(killedLeft.empty());
  ASSERT_EQ(folder.names(), (std::vector<std::string>{"liste.pdf", killedLeft})) << "the killed writer left its file";
  EXPECT_EQ(content(target), "alt");

  const std::string running = "liste.pdf.tmp-" + std::to_string(::getppid()) + "-0";
  const std::string earlier = "liste.pdf.tmp" + std::to_string(endedProcess()) + "-0";
  const std::string others[] = {"liste.pdf.tmp-1x-0", "liste.pdf.tmp-", "liste.pdf.tmp", "liste.pdf.tmp--5-0",
                                "andere.pdf.tmp-" + std::to_string(endedProcess()) + "-0"};
  for (const std::string& name : {running, earlier}) std::ofstream(folder.file(name)) << "halb";
  for (const std::string& name : others) std::ofstream(folder.file(name)) << "fremd";

  ASSERT_TRUE(writeFileAtomically(target, "neu"));
  EXPECT_EQ(content(target), "neu");
  std::vector<std::string> expected = {"liste.pdf", running};
  expected.insert(expected.end(), std::begin(others), std::end(others));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.names(), expected);
}

TEST(AtomicFile, ACopyReplacesTheTargetAndAFailedOneLeavesNothing) {
  TempFolder folder;
  const std::string from = folder.file("quelle.mdb");
  const std::string big(300000, 'q');
  ASSERT_TRUE(writeFileAtomically(from, big));
  ASSERT_TRUE(copyFileAtomically(from, folder.file("kopie.mdb")));
  EXPECT_EQ(content(folder.file("kopie.mdb")), big);

  Status missing = copyFileAtomically(folder.file("fehlt.mdb"), folder.file("kopie.mdb"));
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.message(), "Der Ordner existiert nicht.");
  Status noFolder = copyFileAtomically(from, folder.file("fehlt/kopie.mdb"));
  EXPECT_EQ(noFolder.message(), "Der Ordner existiert nicht.");
  EXPECT_EQ(content(folder.file("kopie.mdb")), big);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"kopie.mdb", "quelle.mdb"}));
}

// A disk that takes no more bytes (/dev/full answers every write so) is
// named as full, not as a read or write fault.
TEST(AtomicFile, ACopyOntoAFullDiskSaysTheDiskIsFull) {
  TempFolder folder;
  const std::string from = folder.file("quelle.mdb");
  ASSERT_TRUE(writeFileAtomically(from, std::string(200000, 'q')));
  const int in = ::open(from.c_str(), O_RDONLY);
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(in, 0);
  ASSERT_GE(full, 0);
  Status copied = copyContent(in, full);
  ::close(in);
  ::close(full);
  EXPECT_FALSE(copied);
  EXPECT_EQ(copied.message(), "Der Datenträger ist voll.");
}

TEST(FileError, NamesTheCauseOfEachErrorNumber) {
  const std::pair<int, const char*> cases[] = {
      {ENOSPC, "Der Datenträger ist voll."},
      {EDQUOT, "Der Datenträger ist voll."},
      {EIO, "Der Datenträger meldet einen Lese- oder Schreibfehler."},
      {EROFS, "Der Datenträger ist schreibgeschützt."},
      {EACCES, "Keine Schreibberechtigung für diesen Ordner oder diese Datei."},
      {ENOENT, "Der Ordner existiert nicht."},
      {EFBIG, "Die Datei ist zu groß für den Datenträger."},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(fileErrorText(error), text) << error;
}

}  // namespace
}  // namespace kav
