// The names the user gives the demo's files. Every save ends in its
// format's extension: a name typed without it gets it, as the project gets
// ".qdl"; a pattern left in the name field ("*.d81") names no file, and the
// dialog asks again. A name under which there is no regular file (a pipe
// that no program writes to, a folder) is refused at once when the project
// is opened, and the open project stays.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/ui/recording_ui.h"
#include "tests/flow/flow.h"
#include "tests/watchdog.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

class FileNamesFlow : public StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    inModal([&] { main->click("Neue Wand"); },
            [&](Window& w) {
              w.typeOver("Wandbreite (mm):", "1500");
              w.typeOver("Bezeichnung der Wand:", "Bad OG");
              w.click("Übernehmen");
            });
    fs::create_directory(shelf());
  }
  fs::path shelf() const { return folder / "Ablage"; }
  std::vector<std::string> shelved() const {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(shelf())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A list opened from the button bar, its tool `tool` clicked, the list
  // closed again.
  void saveFromList(const std::string& list, const std::string& tool) {
    main->click(main->barButton(list));
    Window window = listWindow();
    window.clickTool(tool);
    window.press(Qt::Key_Escape);
  }
};

// Each save with the names a user types: without the extension, with it in
// other letter case, with a point of its own, and a pattern first. The
// dialogs never offer a pattern as the name.
TEST_F(FileNamesFlow, EverySaveEndsInItsFormatsExtension) {
  struct Save {
    const char* what;
    const char* extension;
    std::function<void()> save;
  } const saves[] = {
      {"project", "qdl", [this] { main->chooseMenu("Datei", "Speichern unter..."); }},
      {"tender as RTF", "rtf", [this] { saveFromList("Ausschreibung", "Speichern"); }},
      {"tender as GAEB 90", "d81", [this] { saveFromList("Ausschreibung", "GAEB 90"); }},
      {"material list as UGL", "ugl", [this] { saveFromList("Materialliste", "UGL"); }},
  };
  struct Name {
    std::vector<std::string> typed;  // in the dialogs shown one after the other
    std::string saved;               // "" for the extension added to the last name typed
  };
  for (const Save& save : saves) {
    const std::string extension = save.extension;
    std::string upper = extension;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    const Name names[] = {
        {{"Bürohaus"}, ""},
        {{"Ausschreibung." + upper}, "Ausschreibung." + upper},
        {{"Haus 1.2"}, ""},
        {{"*." + extension, "Ausschreibung"}, ""},
    };
    for (const Name& name : names) {
      SCOPED_TRACE(std::string(save.what) + ": " + name.typed.front());
      fs::remove_all(shelf());
      fs::create_directory(shelf());
      program->ui().clear();
      for (const std::string& typed : name.typed) program->ui().queueFile((shelf() / typed).string());
      save.save();
      const std::string saved = name.saved.empty() ? name.typed.back() + "." + extension : name.saved;
      EXPECT_EQ(shelved(), std::vector<std::string>{saved});
      EXPECT_FALSE(fileText(shelf() / saved).empty());
      std::vector<ui::FileDialogRequest> dialogs;
      for (const ui::UiEvent& e : program->ui().events())
        if (e.kind == ui::UiEvent::Kind::FileDialog) dialogs.push_back(e.file);
      EXPECT_EQ(dialogs.size(), name.typed.size()) << "a pattern asks again";
      for (const ui::FileDialogRequest& d : dialogs)
        EXPECT_EQ(fs::path(d.fileName).filename().string().find('*'), std::string::npos) << d.fileName;
      EXPECT_EQ(program->messages(), std::vector<std::string>{});
    }
  }
}

// "Öffnen..." of a pipe or a folder: told at once that the project file
// cannot be read; the planned wall stays.
TEST_F(FileNamesFlow, APipeOrAFolderOpenedAsTheProjectIsRefusedAtOnce) {
  const auto rowsBefore = main->gridRows();
  ASSERT_FALSE(rowsBefore.empty());
  struct Thing {
    const char* what;
    std::function<bool(const fs::path&)> make;
  } const things[] = {
      {"a pipe", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; }},
      {"a folder", [](const fs::path& p) { return fs::create_directory(p); }},
  };
  for (const Thing& thing : things) {
    SCOPED_TRACE(thing.what);
    const fs::path name = shelf() / "Bestand.qdl";
    fs::remove_all(name);
    ASSERT_TRUE(thing.make(name));
    program->ui().clear();
    program->ui().queueAnswer(ui::Answer::No);  // the changes are not saved first
    program->ui().queueFile(name.string());
    {
      const kav::testing::Watchdog watchdog(std::string("Öffnen... of ") + thing.what, 20);
      main->chooseMenu("Datei", "Öffnen...");
    }
    const std::vector<std::string> told = program->messages();
    EXPECT_NE(std::find(told.begin(), told.end(), "Die Projektdatei konnte nicht gelesen werden:\n" + name.string()),
              told.end())
        << (told.empty() ? "" : told.back());
    EXPECT_EQ(main->gridRows(), rowsBefore);
  }
}

}  // namespace
}  // namespace kav::flow
