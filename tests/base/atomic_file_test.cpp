// Whole-file writes through temporary files: what a killed writer leaves
// goes with the next write of the same file; a full disk is named as such;
// a write goes to the file the name designates, with its permissions, and
// is refused for anything under the name that is not a regular file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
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
    const int from = ::open(pipe.c_str(), O_RDONLY);
    writeFileAtomically(target, [from](int fd) { return copyContent(from, fd); });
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

// The three ways of writing a file whole, each as a function of the name
// and the content.
struct Writer {
  const char* what;
  std::function<Status(const std::string& name, const std::string& content)> write;
};
std::vector<Writer> writers() {
  return {
      {"writeFileAtomically", [](const std::string& n, const std::string& c) { return writeFileAtomically(n, c); }},
      {"replaceFile", [](const std::string& n, const std::string& c) { return replaceFile(n, c); }},
      {"copyFileAtomically",
       [](const std::string& n, const std::string& c) {
         const std::string from = n + ".quelle";
         std::ofstream(from, std::ios::binary) << c;
         Status copied = copyFileAtomically(from, n);
         ::unlink(from.c_str());
         return copied;
       }},
  };
}

mode_t modeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}
bool isLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}
std::string linkText(const std::string& path) {
  std::error_code ec;
  return fs::read_symlink(path, ec).string();
}

// The mask of the test, so that a file made anew has a known mode.
class Umask {
 public:
  explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
  ~Umask() { ::umask(previous_); }

 private:
  mode_t previous_;
};

// A write through a symbolic link (relative, absolute, a chain, one to a
// file still to be made) writes the file it points to and leaves the link
// a link; the file keeps its permission bits; a file made anew takes the
// process's default.
TEST(AtomicFile, AWriteGoesToTheFileTheNameDesignatesWithItsPermissions) {
  Umask mask(022);
  struct Case {
    const char* what;
    mode_t mode;  // of the file written, 0: none there yet
    // Makes the name to write in `folder`, pointing to share/ziel.qdl.
    std::function<std::string(const TempFolder& folder)> name;
    mode_t expected;
  };
  const auto link = [](const char* to) {
    return [to](const TempFolder& f) {
      const std::string name = f.file("projekt.qdl");
      fs::create_symlink(to, name);
      return name;
    };
  };
  const Case cases[] = {
      {"a private file", 0600, [](const TempFolder& f) { return f.file("share/ziel.qdl"); }, 0600},
      {"a file of its group", 0640, [](const TempFolder& f) { return f.file("share/ziel.qdl"); }, 0640},
      {"a file everyone may write", 0666, [](const TempFolder& f) { return f.file("share/ziel.qdl"); }, 0666},
      {"a relative link", 0640, link("share/ziel.qdl"), 0640},
      {"a chain of links", 0600,
       [](const TempFolder& f) {
         fs::create_symlink("ziel.qdl", f.file("share/zwischen.qdl"));
         fs::create_symlink("share/zwischen.qdl", f.file("projekt.qdl"));
         return f.file("projekt.qdl");
       },
       0600},
      {"an absolute link", 0600,
       [](const TempFolder& f) {
         fs::create_symlink(f.file("share/ziel.qdl"), f.file("projekt.qdl"));
         return f.file("projekt.qdl");
       },
       0600},
      {"a link to a file still to be made", 0, link("share/ziel.qdl"), 0644},
      {"a new file", 0, [](const TempFolder& f) { return f.file("share/ziel.qdl"); }, 0644},
  };
  for (const Writer& writer : writers()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(writer.what) + ": " + c.what);
      TempFolder folder;
      fs::create_directory(folder.file("share"));
      const std::string target = folder.file("share/ziel.qdl");
      if (c.mode) {
        std::ofstream(target) << "alt";
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
      }
      const std::string name = c.name(folder);
      const std::string before = linkText(name);
      ASSERT_TRUE(writer.write(name, "neu")) << writer.write(name, "neu").message();
      EXPECT_EQ(content(target), "neu");
      EXPECT_EQ(modeOf(target), c.expected) << std::oct << modeOf(target);
      EXPECT_EQ(linkText(name), before);
      if (name != target) {
        EXPECT_TRUE(isLink(name));
      }
      std::vector<std::string> shared;
      for (const fs::directory_entry& e : fs::directory_iterator(folder.file("share")))
        if (!e.is_symlink()) shared.push_back(e.path().filename().string());
      EXPECT_EQ(shared, std::vector<std::string>{"ziel.qdl"}) << "no temporary file is left";
    }
  }
}

// A folder, a pipe, a device or a circle of links under the name (or where
// a link points) is refused with its cause, and stays as it was.
TEST(AtomicFile, ANameOfAnythingButARegularFileIsRefused) {
  const std::string notAFile =
      "Unter diesem Namen gibt es keine gewöhnliche Datei, sondern ein Gerät, eine Pipe oder einen Socket.";
  struct Case {
    const char* what;
    // Makes the thing under the name "ziel"; false when the system does not
    // let the test make it.
    std::function<bool(const std::string& path)> make;
    const char* cause;
    mode_t type;  // of what stays under the name
  };
  const Case cases[] = {
      {"a folder", [](const std::string& p) { return fs::create_directory(p); },
       "Unter diesem Namen gibt es keine gewöhnliche Datei, sondern einen Ordner.", S_IFDIR},
      {"a pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; }, notAFile.c_str(), S_IFIFO},
      {"a device like /dev/null",
       [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, notAFile.c_str(),
       S_IFCHR},
      {"a circle of links",
       [](const std::string& p) {
         fs::create_symlink("ziel", p + "2");
         fs::create_symlink("ziel2", p);
         return true;
       },
       "Die Verknüpfungen unter diesem Namen verweisen im Kreis aufeinander.", S_IFLNK},
  };
  for (const Writer& writer : writers()) {
    for (const Case& c : cases) {
      for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(std::string(writer.what) + ": " + c.what + (throughLink ? ", through a link" : ""));
        TempFolder folder;
        const std::string thing = folder.file("ziel");
        if (!c.make(thing)) {
          std::cout << "[  SKIPPED ] " << c.what << ": this process may not make one (" << std::strerror(errno)
                    << ")\n";
          continue;
        }
        std::string name = thing;
        if (throughLink) {
          name = folder.file("verweis");
          fs::create_symlink("ziel", name);
        }
        Status written = writer.write(name, "neu");
        EXPECT_FALSE(written);
        EXPECT_EQ(written.message(), c.cause);
        struct stat st {};
        ASSERT_EQ(::lstat(thing.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.type);
        if (throughLink) {
          EXPECT_TRUE(isLink(name));
        }
        for (const std::string& entry : folder.names()) EXPECT_EQ(entry.find(".tmp"), std::string::npos) << entry;
      }
    }
  }
}

// The file written keeps its owner and group where the process may give
// them (root may give any); where it may not keep the group, the group gets
// no more than everyone else may: the file is not opened to another group.
TEST(AtomicFile, TheFileKeepsItsOwnerAndGroupWhereTheProcessMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root: only root gives a file to another owner and group";
  const uid_t nobody = 65534;
  const gid_t nogroup = 65534;
  for (const Writer& writer : writers()) {
    SCOPED_TRACE(writer.what);
    TempFolder folder;
    const std::string target = folder.file("ziel.qdl");
    std::ofstream(target) << "alt";
    ASSERT_EQ(::chown(target.c_str(), nobody, nogroup), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    ASSERT_TRUE(writer.write(target, "neu"));
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, nobody);
    EXPECT_EQ(st.st_gid, nogroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // A user outside the file's group (root's group 0) saves it: the file
    // becomes theirs, the group's read right goes to no one else.
    ASSERT_EQ(::chmod(fs::path(target).parent_path().c_str(), 0777), 0);
    ASSERT_EQ(::chown(target.c_str(), nobody, 0), 0);
    for (const mode_t mode : {0640, 0664}) {
      ASSERT_EQ(::chmod(target.c_str(), mode), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(nogroup) == 0 && ::setuid(nobody) == 0;
        ::_exit(dropped && writer.write(target, "von nobody") ? 0 : 1);
      }
      int status = 0;
      ::waitpid(child, &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      ASSERT_EQ(::stat(target.c_str(), &st), 0);
      EXPECT_EQ(st.st_gid, nogroup);
      EXPECT_EQ(st.st_mode & 07777, mode == 0640 ? 0600u : 0644u) << std::oct << (st.st_mode & 07777);
      ASSERT_EQ(::chown(target.c_str(), nobody, 0), 0);
    }
  }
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
      {ELOOP, "Die Verknüpfungen unter diesem Namen verweisen im Kreis aufeinander."},
  };
  for (const auto& [error, text] : cases) EXPECT_EQ(fileErrorText(error), text) << error;
}

}  // namespace
}  // namespace kav
