// A project saved before a yearly update names a price list that is no
// longer installed. Opened with Strg+O, it says so at once; its material
// list is refused with that message, and nothing blank is shown, saved or
// ordered as UGL. The project opened next lists with the price list it
// names, as it did before the other was opened. A new project (Strg+N)
// starts from the manufacturer's price settings, whatever the project before
// it named; and the price settings accepted as they show after the warning
// are the ones the lists bill with.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QToolBar>
#include <QWidget>

#include "editions/OL/action/project_file.h"
#include "platform/ui/recording_ui.h"
#include "tests/file_text.h"
#include "tests/flow/demo_windows.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

class PriceListFlow : public StartedProgramTest {
 protected:
  // The tool `name` of the window's tool bar.
  static QWidget* tool(Window& window, const std::string& name) {
    for (QToolBar* bar : window.widget()->findChildren<QToolBar*>())
      for (QAction* a : bar->actions())
        if (bar->isVisible() && a->text().remove('&').trimmed().toStdString() == name) return bar->widgetForAction(a);
    ADD_FAILURE() << "no tool \"" << name << "\" is showing";
    return nullptr;
  }
  // The material list's window as the user saves it and orders it as UGL:
  // the saved RTF text, "" when the window offers neither.
  std::string savedMaterialList(const fs::path& rtf) {
    main->chooseMenu("Listen", "Materialliste");
    Window list = listWindow();
    if (!list.widget()) return "";
    QWidget* save = tool(list, "Speichern");
    QWidget* order = tool(list, "UGL");
    if (!save || !order) return "";
    EXPECT_EQ(save->isEnabled(), order->isEnabled());
    std::string text;
    if (save->isEnabled()) {
      program->ui().queueFile(rtf.string());
      list.clickTool("Speichern");
      text = fileText(rtf);
      program->ui().queueFile((folder / "Bestellung.ugl").string());
      list.clickTool("UGL");
    }
    list.widget()->close();
    return text;
  }
  std::vector<std::string> messagesSince(size_t before) {
    const std::vector<std::string> all = program->messages();
    return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
  }
  // The project saved now, under `name`: its file's text.
  std::string saveAs(const std::string& name) {
    const fs::path file = folder / name;
    program->ui().queueFile(file.string());
    main->chooseMenu("Datei", "Speichern unter...");
    return fileText(file);
  }
  // A standard wall's project saved with the price dialog's entries
  // (element, entry) changed, as an earlier project of the user's holds
  // them; opened with Strg+O. The messages it gave.
  std::vector<std::string> openWithPriceSettings(const std::string& saved,
                                                 const std::vector<std::pair<int, std::string>>& entries) {
    std::string body = saved.substr(0, saved.rfind("Pruefsumme"));
    for (const auto& [element, entry] : entries) {
      const std::string key = "\n92\t" + std::to_string(element) + "\tCaption\t1\n";
      const std::size_t at = body.find(key);
      EXPECT_NE(at, std::string::npos) << element;
      if (at == std::string::npos) continue;
      const std::size_t value = at + key.size();
      body.replace(value, body.find('\n', value) - value, entry);
    }
    const fs::path file = folder / "Vorjahr.qdl";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << ol::withChecksum(body);
    const size_t before = program->messages().size();
    program->ui().queueFile(file.string());
    main->press(Qt::Key_O, Qt::ControlModifier);
    return messagesSince(before);
  }
  // The entry of the price dialog's element in a project file's text.
  static std::string priceEntry(const std::string& saved, int element) {
    const std::string key = "\n92\t" + std::to_string(element) + "\tCaption\t1\n";
    const std::size_t at = saved.find(key);
    if (at == std::string::npos) return "(none)";
    const std::size_t value = at + key.size();
    return saved.substr(value, saved.find('\n', value) - value);
  }
};

const std::string kTold2019 = "Die Preisliste \"Preisliste2019\" (";

TEST_F(PriceListFlow, AProjectNamingAPriceListNotInstalledIsToldAndListsNothingBlank) {
  withoutModal([&] { main->click("Standardwand"); });
  withoutModal([&] { main->click("Standardwand"); });
  const fs::path current = folder / "Aktuell.qdl";
  program->ui().queueFile(current.string());
  main->chooseMenu("Datei", "Speichern unter...");
  const std::string saved = fileText(current);
  ASSERT_EQ(priceEntry(saved, 1167), "Preisliste2026") << saved;

  // The same project, its price settings naming last year's price list.
  const std::string list2019 = (folder / "OL" / "Preise" / "Preisliste2019.mdb").string();
  const std::string told = "Die Preisliste \"Preisliste2019\" (" + list2019 +
                           ") ist nicht installiert. Bitte wählen Sie eine andere Preisliste aus unter Menü: Extras "
                           "==> Menüpunkt: Kalkulationsgrundlagen.";
  EXPECT_EQ(openWithPriceSettings(saved, {{1167, "Preisliste2019"}}), std::vector<std::string>{told});
  EXPECT_EQ(main->gridRows().size(), 2u);

  size_t before = program->messages().size();
  const fs::path rtf = folder / "Material.rtf";
  EXPECT_EQ(savedMaterialList(rtf), "");
  EXPECT_FALSE(fs::exists(rtf));
  EXPECT_FALSE(fs::exists(folder / "Bestellung.ugl"));
  EXPECT_EQ(messagesSince(before), std::vector<std::string>{told + " Die Liste wird nicht erstellt."});

  // The project of this year opens without a word and lists its articles
  // with their prices, as before.
  before = program->messages().size();
  program->ui().queueFile(current.string());
  main->press(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(messagesSince(before), std::vector<std::string>{});
  const std::string material = savedMaterialList(rtf);
  EXPECT_NE(material.find("OL-"), std::string::npos);
  EXPECT_EQ(material.find("-,--"), std::string::npos);
  EXPECT_EQ(material.find("TT.MM.JJJJ"), std::string::npos);
  EXPECT_TRUE(fs::exists(folder / "Bestellung.ugl"));
  EXPECT_EQ(messagesSince(before), std::vector<std::string>{});
}

// The projects a user opens before Strg+N: one naming last year's price list
// that is no longer installed, one naming another price list with its own
// discount and hourly rate.
struct EarlierProject {
  const char* name;
  std::vector<std::pair<int, std::string>> entries;
  bool told;
};
const EarlierProject kEarlierProjects[] = {
    {"last year's price list, not installed", {{1167, "Preisliste2019"}}, true},
    {"the other price list, 20 % discount, 61 EUR an hour",
     {{1167, "Preisliste2025"}, {1019, "20"}, {1017, "61"}},
     false},
};

TEST_F(PriceListFlow, ANewProjectStartsFromTheManufacturersPriceSettings) {
  withoutModal([&] { main->click("Standardwand"); });
  const std::string own = savedMaterialList(folder / "Eigene.rtf");
  ASSERT_NE(own.find("OL-"), std::string::npos);
  const std::string saved = saveAs("Aktuell.qdl");
  for (const EarlierProject& earlier : kEarlierProjects) {
    SCOPED_TRACE(earlier.name);
    const std::vector<std::string> told = openWithPriceSettings(saved, earlier.entries);
    ASSERT_EQ(told.size(), earlier.told ? 1u : 0u);
    if (earlier.told) EXPECT_EQ(told[0].rfind(kTold2019, 0), 0u) << told[0];
    main->press(Qt::Key_N, Qt::ControlModifier);
    withoutModal([&] { main->click("Standardwand"); });
    const size_t before = program->messages().size();
    const std::string material = savedMaterialList(folder / "Neu.rtf");
    EXPECT_TRUE(material == own) << (material.empty() ? "no material list" : "another material list");
    EXPECT_EQ(messagesSince(before), std::vector<std::string>{});
    // Saved, the new project names the manufacturer's settings.
    const std::string next = saveAs("Neu.qdl");
    for (int element : {1167, 1017, 1018, 1019}) EXPECT_EQ(priceEntry(next, element), priceEntry(saved, element));
  }
}

// After the warning, the price settings show the price list they offer in
// the drop-down list; "Übernehmen" keeps what the window shows: the lists
// are built with it, and the installation's settings name it too.
// The ways to the price settings: the menu the warning names, the tree
// node, the button bar's button.
struct WayToSettings {
  const char* name;
  std::function<void(Window& main)> open;
};
const WayToSettings kWaysToSettings[] = {
    {"menu Extras", [](Window& m) { m.chooseMenu("Extras", "Kalkulationsgrundlagen"); }},
    {"tree node", [](Window& m) { m.clickTreeNode("Kalkulationsgrundlagen"); }},
    {"button bar", [](Window& m) { m.click(m.barButton("Kalkulationsgrundlagen")); }},
};

TEST_F(PriceListFlow, ThePriceSettingsAcceptedAfterTheWarningAreTheOnesShown) {
  withoutModal([&] { main->click("Standardwand"); });
  const std::string own = savedMaterialList(folder / "Eigene.rtf");
  const std::string saved = saveAs("Aktuell.qdl");
  for (const WayToSettings& way : kWaysToSettings) {
    SCOPED_TRACE(way.name);
    const std::vector<std::string> told = openWithPriceSettings(saved, kEarlierProjects[0].entries);
    ASSERT_EQ(told.size(), 1u);
    // Cancelled, the window leaves the project naming its own.
    inModal([&] { way.open(*main); }, [&](Window& w) { w.click("Abbrechen"); });
    size_t before = program->messages().size();
    EXPECT_EQ(savedMaterialList(folder / "Material.rtf"), "");
    EXPECT_EQ(messagesSince(before), std::vector<std::string>{told[0] + " Die Liste wird nicht erstellt."});
    std::string offered, current;
    inModal([&] { way.open(*main); }, [&](Window& w) {
      offered = Window::text(w.fieldBeside("Preisdatenbank:"));
      current = Window::text(w.fieldBeside("aktuelle Datenbank:"));
      w.click("Übernehmen");
    });
    EXPECT_EQ(offered, "Preisliste2026");
    EXPECT_EQ(current, offered);
    before = program->messages().size();
    const std::string material = savedMaterialList(folder / "Material.rtf");
    EXPECT_TRUE(material == own) << (material.empty() ? "no material list" : "another material list");
    EXPECT_EQ(messagesSince(before), std::vector<std::string>{});
    EXPECT_EQ(priceEntry(saveAs("Gewaehlt.qdl"), 1167), "Preisliste2026");
    EXPECT_EQ(queryValue(folder / "OL" / "OL.mdb", "SELECT Caption FROM Dialog WHERE ID = 1167"), "Preisliste2026");
  }
}

}  // namespace
}  // namespace kav::flow
