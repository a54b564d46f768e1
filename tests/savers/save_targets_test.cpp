// Every save writes the file its name designates: through a symbolic link
// the file it points to (the link stays a link), with that file's
// permissions; onto a name of a pipe or a device it is refused, the user
// told, and what is there stays. One table over the savers: the project
// (the demo action library's "Speichern"), an RTF and a PDF document, a
// GAEB 90 and a UGL file (their writers' save dialogs), xBase price data.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "automation/client.h"
#include "platform/textdoc/document.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/pdf_export.h"
#include "platform/textdoc/rtf_reader.h"
#include "platform/ui/recording_ui.h"
#include "platform/xbase/data_file.h"
#include "tests/file_text.h"

namespace kav {
namespace {

namespace fs = std::filesystem;
using automation::AutoRef;
using automation::CreateObject;

constexpr const char* kRtf = "{\\rtf1\\ansi Angebot Sporthalle Ost\\par}";

class SaveTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kavsaveXXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    fs::create_directory(dir_ / "share");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // What a save did: whether it says it saved, and what it told the user
  // (or gave its caller to tell) when it did not.
  struct Outcome {
    bool saved = false;
    std::string told;
  };
  static Outcome outcome(const Status& status) { return {status.isOk(), status.message()}; }
  Outcome toldByUi(bool saved) {
    const std::vector<std::string> texts = ui_.messageTexts();
    return {saved && texts.empty(), texts.empty() ? "" : texts.back()};
  }
  // Saves to `name` as the saver does. A name chosen in a save dialog
  // ends in the format's `extension` (a name without it gets it).
  struct Saver {
    const char* what;
    std::function<Outcome(SaveTargets&, const std::string& name)> save;
    const char* extension = "";
  };
  static std::vector<Saver> savers();
  // Saves with `saver` under the name of the file `file` of the folder
  // "share", or through the link "verweis" to it; `name` is the name used.
  Outcome saveTo(const Saver& saver, const std::string& file, bool throughLink, fs::path* name) {
    *name = dir_ / "share" / file;
    if (throughLink) {
      *name = dir_ / ("verweis" + std::string(saver.extension));
      fs::remove(*name);
      fs::create_symlink("share/" + file, *name);
    }
    ui_.clear();
    return saver.save(*this, name->string());
  }

  // The demo project: one wall, saved with "Speichern" under `name`.
  Outcome saveProject(const std::string& name) {
    AutoRef container = CreateObject("kavOrloServer2.kavDialogContainer2");
    const std::string library = std::string(std::getenv("KAV_PROGRAM_DIR")) + "/OL/OLAction.so";
    if (!container.call("SetActionDLL", {library}).boolean()) return {false, "no library"};
    container.call("SetdataBase", {(dir_ / "OL.mdb").string()});
    auto act = [&](int32_t dialog, const char* action) { return container.call("Action", {1, dialog, action}).boolean(); };
    act(-2, "ActionStart");
    act(10, "Action108");  // "Standardwand"
    container.call("SetDialogData", {0, -2, 0, "DateiName", name, 0});
    return toldByUi(act(-2, "ActionSpeichern"));
  }
  // A writer's "Write" with the file chosen in its save dialog.
  Outcome writeThroughDialog(const char* progId, const std::string& name) {
    AutoRef writer = CreateObject(progId);
    ui_.queueFile(name);
    writer.call("Write");
    return toldByUi(true);
  }

  fs::path dir_;
  ui::RecordingUi ui_;
  ui::ScopedHostUi scopedUi_{ui_};
};

std::vector<SaveTargets::Saver> SaveTargets::savers() {
  return {
      {"project", [](SaveTargets& t, const std::string& name) { return t.saveProject(name); }},
      {"RTF document",
       [](SaveTargets&, const std::string& name) {
         textdoc::Editor editor;
         if (!editor.loadRtfText(kRtf)) return Outcome{false, "not read"};
         return outcome(editor.saveRtfFile(name));
       }},
      {"PDF document",
       [](SaveTargets&, const std::string& name) {
         textdoc::Document document;
         if (!textdoc::readRtf(kRtf, document)) return Outcome{false, "not read"};
         return outcome(textdoc::writePdf(document, name));
       }},
      {"GAEB 90 file", [](SaveTargets& t, const std::string& name) { return t.writeThroughDialog("IGaeb90", name); },
       ".d81"},
      {"UGL file", [](SaveTargets& t, const std::string& name) { return t.writeThroughDialog("kavugl", name); },
       ".ugl"},
      {"xBase price data",
       [](SaveTargets&, const std::string& name) {
         return outcome(xbase::DataFile::create(name, {{"ARTNR", 'C', 20, 0}, {"PREIS", 'N', 10, 2}}));
       }},
  };
}

mode_t modeOf(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

mode_t typeOf(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Through a link into another folder, and over a file of its own: the file
// that is there gets the new content and keeps its permission bits; the
// link stays a link, and the folder of the link gets no file.
TEST_F(SaveTargets, EverySaveWritesTheFileTheNameDesignatesWithItsPermissions) {
  const mode_t oldMask = ::umask(022);
  for (const Saver& saver : savers()) {
    for (const bool throughLink : {true, false}) {
      for (const mode_t mode : {0600, 0640}) {
        SCOPED_TRACE(std::string(saver.what) + (throughLink ? ", through a link" : "") + ", mode 0" +
                     std::to_string(mode / 64) + std::to_string(mode / 8 % 8) + std::to_string(mode % 8));
        const std::string file = "ziel" + std::string(saver.extension);
        const fs::path target = dir_ / "share" / file;
        std::ofstream(target, std::ios::trunc) << "alt";
        ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        fs::path name;
        const Outcome saved = saveTo(saver, file, throughLink, &name);
        EXPECT_TRUE(saved.saved) << saved.told;
        const std::string written = testfiles::fileText(target);
        EXPECT_NE(written, "alt");
        EXPECT_FALSE(written.empty());
        EXPECT_EQ(modeOf(target), mode);
        if (throughLink) {
          EXPECT_EQ(typeOf(name), static_cast<mode_t>(S_IFLNK));
          std::error_code noLink;
          EXPECT_EQ(fs::read_symlink(name, noLink), "share/" + file);
        }
        for (const fs::directory_entry& e : fs::directory_iterator(dir_))
          EXPECT_TRUE(e.path() == dir_ / "share" || e.path().filename().string().rfind("verweis", 0) == 0 ||
                      e.path().filename() == "3ds")
              << e.path();
      }
    }
  }
  ::umask(oldMask);
}

// Onto the name of a pipe or of a device (like /dev/null, which only root
// can make), also at the end of a link: refused, and the pipe or device
// stays as it was.
TEST_F(SaveTargets, NoSaveReplacesAPipeOrADevice) {
  struct Thing {
    const char* what;
    mode_t type;
    std::function<bool(const fs::path&)> make;
  } const things[] = {
      {"a pipe", S_IFIFO, [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"a device", S_IFCHR, [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
  };
  for (const Thing& thing : things) {
    for (const Saver& saver : savers()) {
      const std::string file = "geraet" + std::string(saver.extension);
      const fs::path node = dir_ / "share" / file;
      if (!thing.make(node)) {
        std::cout << "[  SKIPPED ] saves onto " << thing.what << ": this process may not make one ("
                  << std::strerror(errno) << ")\n";
        break;
      }
      for (const bool throughLink : {false, true}) {
        SCOPED_TRACE(std::string(saver.what) + " onto " + thing.what + (throughLink ? ", through a link" : ""));
        fs::path name;
        const Outcome saved = saveTo(saver, file, throughLink, &name);
        EXPECT_FALSE(saved.saved);
        EXPECT_NE(saved.told.find("Unter diesem Namen gibt es keine gewöhnliche Datei, sondern ein Gerät, eine Pipe "
                                  "oder einen Socket."),
                  std::string::npos)
            << saved.told;
        EXPECT_EQ(typeOf(node), thing.type);
        if (throughLink) {
          EXPECT_EQ(typeOf(name), static_cast<mode_t>(S_IFLNK));
        }
        for (const fs::directory_entry& e : fs::directory_iterator(dir_ / "share"))
          EXPECT_EQ(e.path(), node) << "a temporary file was left";
      }
      fs::remove(node);
    }
  }
}

}  // namespace
}  // namespace kav
