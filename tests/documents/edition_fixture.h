#pragma once
// A small edition folder written by a test: a dialog database and a price
// database from SQL texts and RTF templates made to measure (numbered text
// fields, tables counted from 11, page parts), with both servers created and
// the shared state pointed at it. Project values go into the container
// directly, as the dialogs leave them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "automation/client.h"
#include "platform/base/clock.h"
#include "platform/base/regional.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"
#include "platform/ui/recording_ui.h"
#include "program/lists/heat/heat_selection.h"
#include "program/startup/app_state.h"
#include "program/startup/dialog_items.h"
#include "program/lists/frame/list_state.h"
#include "tests/program/edition_folder.h"
#include "tests/program/program_fixture.h"

namespace kav::documents::testing {

// A table of a template: its identifier, size and, when given, its column
// widths in twips and the texts of its first row.
struct TemplateTable {
  int id;
  int columns;
  int rows;
  std::vector<int> widths = {};  // none: the columns share 9600 twips
  std::vector<std::string> heading = {};
};

struct TemplateSpec {
  int fields = 0;
  int lastTable = 10;                 // tables 11 to lastTable
  std::vector<TemplateTable> shaped;  // the others have one cell
  bool pageParts = false;             // header "in1 in2", footers "Seite: "
  std::string body;                   // text before the fields
};

inline std::string templateRtf(const TemplateSpec& spec) {
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\n{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
                    "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n";
  if (spec.pageParts) {
    rtf += "\\titlepg\n{\\header\\pard\\f0\\fs16 Liste in1 und in2\\par\n}\n"
           "{\\footer\\pard\\f0\\fs16 Seite: \\par\n}\n{\\footerf\\pard\\f0\\fs16 Seite: \\par\n}\n";
  }
  if (!spec.body.empty()) rtf += "\\pard\\f0\\fs20 " + spec.body + "\\par\n";
  for (int n = 1; n <= spec.fields; ++n) {
    rtf += "\\pard\\f0\\fs20 Feld " + std::to_string(n) + ": {\\field{\\*\\fldinst{ MERGEFIELD Feld" +
           std::to_string(n) + " }}{\\fldrslt{x" + std::to_string(n) + "}}}\\par\n";
  }
  for (int id = 11; id <= spec.lastTable; ++id) {
    TemplateTable shape{id, 1, 1};
    for (const TemplateTable& t : spec.shaped) {
      if (t.id == id) shape = t;
    }
    for (int r = 1; r <= shape.rows; ++r) {
      rtf += "\\trowd\\trgaph70\\trleft0";
      int right = 0;
      for (int c = 1; c <= shape.columns; ++c) {
        right += c <= static_cast<int>(shape.widths.size()) ? shape.widths[c - 1] : 9600 / shape.columns;
        rtf += "\\cellx" + std::to_string(right);
      }
      rtf += "\n";
      for (int c = 1; c <= shape.columns; ++c) {
        std::string text = shape.columns == 1 && shape.rows == 1 ? "Tabelle " + std::to_string(id) : "";
        if (r == 1 && c <= static_cast<int>(shape.heading.size())) text = shape.heading[c - 1];
        rtf += "\\pard\\intbl\\f0\\fs18 " + text + "\\cell";
      }
      rtf += "\\row\n";
    }
    rtf += "\\pard\\par\n";
  }
  return rtf + "}\n";
}

class EditionFolder : public ::testing::Test {
 protected:
  std::filesystem::path root;
  ui::RecordingUi ui;
  std::unique_ptr<ui::ScopedHostUi> scope;
  FixedClock clock{CivilDate{2010, 3, 5, 10, 0, 0}};

  // The edition's code and its two databases' SQL texts.
  void makeEdition(const std::string& code, const std::string& dialogSql, const std::string& priceSql) {
    namespace fs = std::filesystem;
    RegionalSettings::setCurrent(RegionalSettings::germany());
    Clock::setCurrent(&clock);
    root = program::testing::testFolder("documents");
    fs::create_directories(root / code / "Preise");
    fs::create_directories(root / code / "rtf");
    program::resetApp();
    walllists::resetListState();
    resetHeatSelection();
    scope = std::make_unique<ui::ScopedHostUi>(ui);
    program::testing::pointAtEdition(root, code, "Preise");
    sql(root / code / (code + ".mdb"), dialogSql);
    sql(root / code / "Preise" / "Preise.mdb", priceSql);
    program::testing::createServers();
  }

  void TearDown() override {
    scope.reset();
    program::resetApp();
    walllists::resetListState();
    resetHeatSelection();
    Clock::setCurrent(nullptr);
    if (!root.empty()) std::filesystem::remove_all(root);
  }

  std::filesystem::path folder() const { return root / program::app().ManufacturerID; }

  void writeTemplate(const std::string& name, const TemplateSpec& spec) {
    std::ofstream(folder() / "rtf" / name, std::ios::binary) << templateRtf(spec);
  }

  static void sql(const std::filesystem::path& file, const std::string& text) {
    program::testing::executeSql(file, text);
  }

  void set(int32_t dialog, int32_t element, const std::string& name, const std::string& value) {
    program::SetContainerValue(0, dialog, element, name, value, false);
  }
  void caption(int32_t dialog, int32_t element, const std::string& value) { set(dialog, element, "Caption", value); }
  std::string get(int32_t dialog, int32_t element, const std::string& name) {
    return program::GetContainerValue(0, dialog, element, name, 0);
  }

  // The next handle number the table server hands out: 1 when none is open.
  int32_t nextHandle() {
    const auto& server = program::app().DBServer;
    int32_t h = server.call("Anounce", {}).toInt();
    server.call("DeleteHandle", {h});
    return h;
  }

  static std::string dump(const textdoc::Editor& doc) { return textdoc::dumpDocument(doc.document()); }
  // Whether the dump lists `text` among its bold runs.
  static bool isBold(const textdoc::Editor& doc, const std::string& text) {
    const std::string d = dump(doc);
    const std::size_t runs = d.rfind("\nbold\n");
    return runs != std::string::npos && d.find("\"" + text + "\"", runs) != std::string::npos;
  }
  // Loads a template as the windows do (tables from 11).
  textdoc::Editor loaded(const std::string& name) {
    textdoc::Editor doc;
    EXPECT_TRUE(doc.loadRtfFile((folder() / "rtf" / name).string()));
    return doc;
  }
};

}  // namespace kav::documents::testing
