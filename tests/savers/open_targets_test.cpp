// Every open of a file by name takes a regular file only: under a name of a
// pipe that no program writes to, of a device that never ends or of a folder
// (also at the end of a link) the program and its servers refuse at once,
// as their other refusals say it, and never wait. One table over the
// readers: the project ("Projekt laden" as a client asks for it), RTF
// templates, pictures of documents and windows, xBase tables and Access
// databases through both table servers, the copy of an installed database,
// the action library and the servers' registration.
//
// An open that waits would hold the test for good: a watchdog ends the
// test's process with a failure first.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QImage>

#include "automation/client.h"
#include "automation/registry.h"
#include "platform/base/atomic_file.h"
#include "platform/dao/database.h"
#include "platform/forms/picture_files.h"
#include "platform/textdoc/editor.h"
#include "platform/ui/recording_ui.h"
#include "platform/xbase/data_file.h"
#include "tests/not_regular_files.h"
#include "tests/watchdog.h"

namespace kav {
namespace {

namespace fs = std::filesystem;
using automation::AutoRef;
using automation::CreateObject;
using kav::testing::Watchdog;

class OpenTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kavopenXXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // What an open did: whether it opened, and what it told the user (or
  // gave its caller to tell).
  struct Outcome {
    bool opened = false;
    std::string told;
  };
  struct Reader {
    const char* what;
    std::function<Outcome(OpenTargets&, const std::string& name)> open;
    const char* told;  // a part of what a refusal says ("" where it says nothing)
  };
  static std::vector<Reader> readers();

  static Outcome outcome(const Status& status) { return {status.isOk(), status.message()}; }
  Outcome toldByUi(bool opened) {
    const std::vector<std::string> texts = ui_.messageTexts();
    return {opened, texts.empty() ? "" : texts.back()};
  }
  // "Projekt laden" of `name`, as a client queues the name and asks the
  // demo action library to load; the project (its file name) stays.
  Outcome loadProject(const std::string& name) {
    AutoRef container = CreateObject("kavOrloServer2.kavDialogContainer2");
    const std::string library = std::string(std::getenv("KAV_PROGRAM_DIR")) + "/OL/OLAction.so";
    if (!container.call("SetActionDLL", {library}).boolean()) return {true, "no library"};
    container.call("SetdataBase", {(dir_ / "OL.mdb").string()});
    container.call("Action", {1, -2, "ActionStart"});
    container.call("SetDialogData", {0, -2, 0, "DateiName", "Bestand.qdl", 0});
    ui_.clear();
    ui_.queueFile(name);
    const bool loaded = container.call("Action", {1, -2, "ActionLaden"}).boolean();
    const bool kept = container.call("GetDialogData", {0, -2, 0, "DateiName", 0}).toString() == "Bestand.qdl";
    return toldByUi(loaded || !kept);
  }
  // Opens `name` as a table of the kind `type` through the server `progId`,
  // which answers False.
  Outcome openTable(const char* progId, const std::string& name, const std::string& type) {
    AutoRef server = CreateObject(progId);
    const int32_t h = server.call("Anounce").toInt();
    const bool full = std::string(progId) == "dalvex";
    const std::string database = type == "MDB" ? name : "";
    const std::string source = type == "MDB" ? "Preise" : name;
    automation::CallResult r = full ? server.tryCall("Open", {h, database, source, type})
                                    : server.tryCall("Open", {h, database, source, type, int16_t{0}});
    Outcome outcome{r.ok() && r.value.toBool(), r.ok() ? "" : r.description};
    server.call("DeleteHandle", {h});
    return outcome;
  }

  fs::path dir_;
  ui::RecordingUi ui_;
  ui::ScopedHostUi scopedUi_{ui_};
};

constexpr const char* kNotARegularFile = "keine gewöhnliche Datei";

std::vector<OpenTargets::Reader> OpenTargets::readers() {
  return {
      {"project", [](OpenTargets& t, const std::string& name) { return t.loadProject(name); },
       "Die Projektdatei konnte nicht gelesen werden:\n"},
      {"RTF template",
       [](OpenTargets&, const std::string& name) { return outcome(textdoc::Editor().loadRtfFile(name)); },
       "konnte nicht gelesen werden."},
      {"picture in a document",
       [](OpenTargets&, const std::string& name) {
         textdoc::Editor editor;
         editor.loadRtfText("{\\rtf1\\ansi Wand\\par}");
         return Outcome{editor.insertPicture(name, 0, 100, 100, 1), ""};
       },
       ""},
      {"picture of a window",
       [](OpenTargets&, const std::string& name) { return Outcome{!forms::readPictureFile(name).isNull(), ""}; }, ""},
      {"xBase table, reading",
       [](OpenTargets&, const std::string& name) { return outcome(xbase::DataFile().open(name, true)); },
       "konnte nicht geöffnet werden."},
      {"xBase table of the reduced table server",
       [](OpenTargets& t, const std::string& name) { return t.openTable("KavNXDBSERVER", name, "CBASE"); }, ""},
      {"xBase table of the full table server",
       [](OpenTargets& t, const std::string& name) { return t.openTable("dalvex", name, "CBASE"); }, ""},
      {"Access database",
       [](OpenTargets&, const std::string& name) { return outcome(dao::Database().open(name)); },
       "konnte nicht geöffnet werden."},
      {"Access database of the reduced table server",
       [](OpenTargets& t, const std::string& name) { return t.openTable("KavNXDBSERVER", name, "MDB"); }, ""},
      {"Access database of the full table server",
       [](OpenTargets& t, const std::string& name) { return t.openTable("dalvex", name, "MDB"); }, ""},
      {"copy of an installed database",
       [](OpenTargets& t, const std::string& name) {
         const Outcome copied = outcome(copyFileAtomically(name, (t.dir_ / "Kopie.mdb").string()));
         return Outcome{copied.opened || fs::exists(t.dir_ / "Kopie.mdb"), copied.told};
       },
       ""},
      {"action library",
       [](OpenTargets& t, const std::string& name) {
         AutoRef container = CreateObject("kavOrloServer2.kavDialogContainer2");
         t.ui_.clear();
         return t.toldByUi(container.call("SetActionDLL", {name}).boolean());
       },
       "could not load"},
      {"registration of the servers",
       [](OpenTargets&, const std::string& name) {
         Status read;
         automation::Registry::load(name, &read);
         return outcome(read);
       },
       "no registration file"},
  };
}

// Each refused at once, with the reader's own words; a pipe or a device
// among them also says what stands under the name where the reader tells
// its cause.
TEST_F(OpenTargets, EveryOpenRefusesAPipeADeviceOrAFolderAtOnce) {
  std::vector<kav::testing::NotRegularFile> things(std::begin(kav::testing::kNotRegularFiles),
                                                    std::end(kav::testing::kNotRegularFiles));
  things.push_back(
      {"a device that never ends", [](const fs::path& p) { return ::symlink("/dev/zero", p.c_str()) == 0; }});
  for (const kav::testing::NotRegularFile& thing : things) {
    const fs::path name = dir_ / "Bestand.qdl";
    ASSERT_TRUE(thing.make(name)) << thing.what;
    for (const Reader& reader : readers()) {
      SCOPED_TRACE(std::string(reader.what) + " of " + thing.what);
      const Watchdog watchdog(std::string(reader.what) + " of " + thing.what, 20);
      const Outcome outcome = reader.open(*this, name.string());
      EXPECT_FALSE(outcome.opened);
      EXPECT_NE(outcome.told.find(reader.told), std::string::npos) << outcome.told;
      const bool toldCause = outcome.told.find("konnte nicht geöffnet werden.") != std::string::npos ||
                             outcome.told.find("konnte nicht gelesen werden.") != std::string::npos;
      if (toldCause && std::string(thing.what) != "a folder")
        EXPECT_NE(outcome.told.find(kNotARegularFile), std::string::npos) << outcome.told;
    }
    fs::remove_all(dir_);
    fs::create_directory(dir_);
  }
}

}  // namespace
}  // namespace kav
