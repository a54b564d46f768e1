// A project saved before a yearly update names a price list that is no
// longer installed. Opened with Strg+O, it says so at once; its material
// list is refused with that message, and nothing blank is shown, saved or
// ordered as UGL. The project opened next lists with the price list it
// names, as it did before the other was opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
};

TEST_F(PriceListFlow, AProjectNamingAPriceListNotInstalledIsToldAndListsNothingBlank) {
  withoutModal([&] { main->click("Standardwand"); });
  withoutModal([&] { main->click("Standardwand"); });
  const fs::path current = folder / "Aktuell.qdl";
  program->ui().queueFile(current.string());
  main->chooseMenu("Datei", "Speichern unter...");
  const std::string saved = fileText(current);
  const std::string named = "\n92\t1167\tCaption\t1\nPreisliste2026\n";
  ASSERT_NE(saved.find(named), std::string::npos) << saved;

  // The same project, its price settings naming last year's price list.
  std::string body = saved.substr(0, saved.rfind("Pruefsumme"));
  body.replace(body.find(named), named.size(), "\n92\t1167\tCaption\t1\nPreisliste2019\n");
  const fs::path old = folder / "Vorjahr.qdl";
  std::ofstream(old, std::ios::binary) << ol::withChecksum(body);

  const std::string list2019 = (folder / "OL" / "Preise" / "Preisliste2019.mdb").string();
  const std::string told = "Die Preisliste \"Preisliste2019\" (" + list2019 +
                           ") ist nicht installiert. Bitte wählen Sie eine andere Preisliste aus unter Menü: Extras "
                           "==> Menüpunkt: Kalkulationsgrundlagen.";
  size_t before = program->messages().size();
  program->ui().queueFile(old.string());
  main->press(Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(main->gridRows().size(), 2u);
  EXPECT_EQ(messagesSince(before), std::vector<std::string>{told});

  before = program->messages().size();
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

}  // namespace
}  // namespace kav::flow
