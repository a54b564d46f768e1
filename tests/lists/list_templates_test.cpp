// Every edition's lists with the templates and data a manufacturer may ship.
//
// A list table with a closing row below the list row ("ENDE" ...
// "VORLAGENZEILE"): whatever the row count the data give a block (short,
// none, fitting, long), the list is written above that row and reads as with
// the template without it, and the row stays the table's last, once: in the
// document and in everything the window's tools write (the saved RTF read
// back, the PDF where the edition has one, the print to a file, the copy);
// the GAEB 90 and UGL files are those of the template without it.
//
// A template that cannot be read (a pipe, a file without read permission, a
// text cut short) is a refused list: the user is told once, in German, the
// window stays empty, every tool that runs a command is disabled, and neither
// a click nor the command by any other way writes, prints or copies
// anything. So is a template whose list has no place: none of its tables
// holds its identifier, or it holds no table; and one whose list table is
// narrower than the list writes.

#include <sys/stat.h>

#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "platform/controls/bar.h"
#include "platform/controls/bar_tool.h"
#include "platform/textdoc/document.h"
#include "platform/textdoc/document_view.h"
#include "program/lists/frame/template_tables.h"
#include "program/lists/heat/heat_windows.h"
#include "program/lists/kelvaro/frm_datenblatt_kelvaro.h"
#include "program/lists/ol/frm_listen_ol.h"
#include "program/lists/preview/frm_vorschau.h"
#include "tests/lists/edition_lists.h"
#include "tests/lists/refused_window.h"
#include "tests/permissions.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/table_checks.h"
#include "tests/walllists/tool_click.h"
#include "tests/walllists/velt_list_window.h"

namespace kav::listtest {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;
using textdoc::test::filledRows;

constexpr const char* kClosingText = "VORLAGENZEILE";

// The template's list table: the first table whose first cell holds its
// identifier, else `fixed` (the editions that address a fixed table); 0 when
// the template has none.
int listTableOf(const textdoc::Editor& doc, int fixed) {
  for (int t = 11; t < 60; ++t) {
    if (doc.cellStart(t, 1, 1) >= 0 && doc.cellText(t, 1, 1) == std::to_string(t)) return t;
  }
  return fixed != 0 && doc.cellStart(fixed, 1, 1) >= 0 ? fixed : 0;
}

textdoc::Editor loadedTemplate(const fs::path& file) {
  textdoc::Editor doc;
  EXPECT_TRUE(doc.loadRtfFile(file.string(), walllists::tableIdentifier).isOk()) << file;
  return doc;
}

// Gives the list table of every template in `folder` a closing row below its
// rows, as wide as its first: "ENDE" in its first cell, "VORLAGENZEILE" in
// its second, which takes the room of the others so that each text stands on
// one line.
void addClosingRows(const fs::path& folder, int fixedTable) {
  int changed = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".rtf") continue;
    textdoc::Editor doc = loadedTemplate(entry.path());
    const int table = listTableOf(doc, fixedTable);
    if (table == 0) continue;
    textdoc::Row row = textdoc::emptyRowLike(doc.document().findTable(table)->rows.front());
    ASSERT_GE(row.cells.size(), 2u);
    int width = 0;
    for (const textdoc::Cell& cell : row.cells) width += cell.width;
    constexpr int kNarrow = 10;
    row.cells[0].width = std::max(row.cells[0].width, 1200);
    for (std::size_t c = 2; c < row.cells.size(); ++c) row.cells[c].width = kNarrow;
    row.cells[1].width = width - row.cells[0].width - kNarrow * static_cast<int>(row.cells.size() - 2);
    ASSERT_TRUE(doc.appendRows(table, {row}));
    const int last = textdoc::test::tableRows(doc, table);
    ASSERT_TRUE(doc.setCellText(table, last, 1, "ENDE"));
    ASSERT_TRUE(doc.setCellText(table, last, 2, kClosingText));
    ASSERT_TRUE(doc.saveRtfFile(entry.path().string()).isOk());
    ++changed;
  }
  ASSERT_GT(changed, 0) << folder;
}

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

std::string pdfText(const fs::path& pdf) {
  const std::string pdftotext = textdoc::test::findProgram("pdftotext");
  EXPECT_FALSE(pdftotext.empty()) << "pdftotext is not installed: scripts/install-deps brings it";
  if (pdftotext.empty()) return "";
  return textdoc::test::runCommand(pdftotext + " -layout '" + pdf.string() + "' -").value_or("");
}

// The commands of the editions' list windows and what each writes.
enum class Output { File, Printer, Clipboard };
struct Command {
  const char* tag;
  Output output;
  const char* extension;
};
const Command kCommands[] = {{"Export", Output::File, ".rtf"},   {"Drucken", Output::Printer, ".pdf"},
                             {"Kopieren", Output::Clipboard, ""}, {"PDF", Output::File, ".pdf"},
                             {"GAEB90", Output::File, ".d81"},   {"UGL", Output::File, ".ugl"}};

controls::BarTool* toolTagged(controls::Bar& bar, const std::string& tag) {
  for (int i = 0; i < bar.toolCount(); ++i)
    if (bar.toolAt(i)->tag() == tag) return bar.toolAt(i);
  return nullptr;
}

// What a list window showed and what its enabled tools wrote, each tool
// clicked as the user clicks it (the copy after Ctrl+A in the document).
struct Written {
  Rows rows;                                 // the list table's filled rows
  int tableRows = 0;                         // all its rows
  std::string lastRow;                       // the last row's cells, " | " between them
  std::map<std::string, std::string> files;  // by command: the file's bytes, or the clipboard's text
  std::vector<std::string> messages;
};

std::string rowText(const textdoc::Editor& doc, int table, int row) {
  std::string text;
  const textdoc::Table* t = doc.document().findTable(table);
  if (!t || row < 1 || row > static_cast<int>(t->rows.size())) return text;
  for (std::size_t c = 1; c <= t->rows[row - 1].cells.size(); ++c)
    text += (c > 1 ? " | " : "") + doc.cellText(table, row, static_cast<int>(c));
  return text;
}

Written written(walllists::PrintWindow& window, ui::RecordingUi& ui, int table, const fs::path& out) {
  Written w;
  const textdoc::Editor& doc = window.document();
  w.rows = filledRows(doc, table);
  w.tableRows = textdoc::test::tableRows(doc, table);
  w.lastRow = rowText(doc, table, w.tableRows);
  w.messages = ui.messageTexts();
  controls::Bar& bar = *window.ActiveBar21();
  for (const Command& c : kCommands) {
    controls::BarTool* tool = toolTagged(bar, c.tag);
    if (!tool || !tool->enabled()) continue;
    SCOPED_TRACE(c.tag);
    const fs::path file = out / (std::string("ausgabe-") + c.tag + c.extension);
    fs::remove(file);
    ui.clear();
    if (c.output == Output::File) ui.queueFile(file.string());
    if (c.output == Output::Printer) ui.queuePdfPrinter(file.string());
    if (c.output == Output::Clipboard) QTest::keyClick(window.view(), Qt::Key_A, Qt::ControlModifier);
    QToolButton* button = walllists::testing::toolButton(bar, tool->name());
    EXPECT_NE(button, nullptr);
    if (!button) continue;
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(ui.messageTexts(), Rows{});
    // A tool of a command the edition does not offer asks nothing: its
    // answer goes.
    const std::vector<ui::UiEvent::Kind> asked = ui.eventKinds();
    if (c.output == Output::File && std::count(asked.begin(), asked.end(), ui::UiEvent::Kind::FileDialog) == 0)
      ui.fileDialog({});
    if (c.output == Output::Clipboard) {
      for (const ui::UiEvent& e : ui.events())
        if (e.kind == ui::UiEvent::Kind::Clipboard) w.files[c.tag] = e.text;
    } else if (!fs::exists(file)) {
      w.files[c.tag] = "";  // a tool of a command the edition does not offer
    } else {
      w.files[c.tag] = c.output == Output::Printer || std::string(c.extension) == ".pdf" ? pdfText(file)
                                                                                          : fileText(file);
    }
  }
  return w;
}

// The cases of the data's row counts: the edition's own count that fits,
// one row, none and many.
struct RowCount {
  const char* name;
  int rows;  // -1: the count the edition's data give
};
const RowCount kRowCounts[] = {{"fitting", -1}, {"short", 1}, {"zero", 0}, {"long", 30}};

// The table: every row count x every list of the edition, with and without a
// closing row in the templates; then the unreadable templates.
template <class Edition>
void listsWithAnyTemplate(Edition& e, ui::RecordingUi& ui, const fs::path& out) {
  std::map<std::string, Written> plain;
  auto key = [](const std::string& kind, const RowCount& count) { return kind + "/" + count.name; };
  auto build = [&](const std::string& kind) {
    ui.clear();
    std::unique_ptr<walllists::PrintWindow> window = e.window(kind);
    Written w = written(*window, ui, e.listTable(), out);
    window->unload();
    return w;
  };
  for (const RowCount& count : kRowCounts) {
    e.rowCounts(count.rows);
    for (const std::string& kind : e.kinds()) plain[key(kind, count)] = build(kind);
  }

  addClosingRows(e.rtfFolder(), e.fixedListTable());
  for (const RowCount& count : kRowCounts) {
    SCOPED_TRACE(count.name);
    e.rowCounts(count.rows);
    for (const std::string& kind : e.kinds()) {
      SCOPED_TRACE(kind);
      const Written& without = plain[key(kind, count)];
      const Written with = build(kind);
      EXPECT_EQ(with.messages, without.messages);
      ASSERT_FALSE(without.rows.empty());
      // The list reads as without the closing row, which follows it, last.
      Rows expected = without.rows;
      expected.push_back(with.lastRow);
      EXPECT_EQ(with.rows, expected);
      EXPECT_EQ(with.lastRow.rfind(std::string("ENDE | ") + kClosingText, 0), 0u) << with.lastRow;
      EXPECT_EQ(with.tableRows, without.tableRows + 1);
      EXPECT_EQ(with.files.size(), without.files.size());
      for (const auto& [command, content] : with.files) {
        SCOPED_TRACE(command);
        if (command == "GAEB90" || command == "UGL") {
          EXPECT_EQ(content, without.files.at(command));
          continue;
        }
        EXPECT_EQ(occurrences(content, kClosingText), 1u);
        // Behind every text of the list.
        const std::size_t closing = content.find(kClosingText);
        const std::string& lastListRow = without.rows.back();
        const std::string lastText = lastListRow.substr(lastListRow.rfind(" | ") + 3);
        if (command == "Export") {
          textdoc::Editor back = loadedTemplate(out / "ausgabe-Export.rtf");
          const int table = e.listTable();
          EXPECT_EQ(filledRows(back, table), with.rows);
          EXPECT_EQ(rowText(back, table, textdoc::test::tableRows(back, table)), with.lastRow);
        } else if (!lastText.empty() && lastText.find('\n') == std::string::npos &&
                   lastText.find('\r') == std::string::npos) {
          EXPECT_LT(content.rfind(lastText), closing) << lastText;
        }
      }
    }
  }
}

// A template's refusal names the template, says why in German and ends as
// every refused list's message does.
void expectTemplateRefusal(const std::string& message) {
  EXPECT_EQ(message.rfind("Die Vorlage ", 0), 0u) << message;
  EXPECT_NE(message.find(".rtf kann nicht gelesen werden: "), std::string::npos) << message;
  const std::string ending = ". Die Liste wird nicht erstellt.";
  EXPECT_TRUE(message.size() > ending.size() &&
              message.compare(message.size() - ending.size(), ending.size(), ending) == 0)
      << message;
  for (const char* english : {"not an RTF", "RTF text", "larger than"})
    EXPECT_EQ(message.find(english), std::string::npos) << message;
}

// While it lives, a copy of the templates' folder `folder` is kept in `out`;
// the test spoils the templates, and the copy takes their place again.
class TemplatesKeptAside {
 public:
  TemplatesKeptAside(fs::path folder, const fs::path& out) : folder_(std::move(folder)), kept_(out / "vorlagen") {
    fs::remove_all(kept_);
    fs::copy(folder_, kept_);
  }
  ~TemplatesKeptAside() {
    fs::remove_all(folder_);
    fs::rename(kept_, folder_);
  }
  TemplatesKeptAside(const TemplatesKeptAside&) = delete;
  TemplatesKeptAside& operator=(const TemplatesKeptAside&) = delete;

 private:
  fs::path folder_, kept_;
};

// The list `kind` is refused by its template: one message, a template's
// refusal saying `why`, an empty document, and its window writes nothing.
template <class Edition>
void expectRefusedByItsTemplate(Edition& e, ui::RecordingUi& ui, const fs::path& out, const std::string& kind,
                                const std::string& why) {
  SCOPED_TRACE(kind);
  ui.clear();
  std::unique_ptr<walllists::PrintWindow> window = e.window(kind);
  ASSERT_EQ(ui.messageTexts().size(), 1u);
  const std::string message = ui.messageTexts()[0];
  EXPECT_NE(message.find("kann nicht gelesen werden: " + why), std::string::npos) << message;
  expectTemplateRefusal(message);
  EXPECT_EQ(textdoc::dumpDocument(window->document().document()),
            textdoc::dumpDocument(textdoc::Editor().document()));
  expectNothingWritten(*window, ui, out);
  window->unload();
}

// Every template of the edition made unreadable in turn by `spoil`; each of
// the edition's lists and documents is refused and its window writes nothing.
template <class Edition>
void unreadableTemplatesRefuseTheList(Edition& e, ui::RecordingUi& ui, const fs::path& out) {
  struct Spoiled {
    const char* name;
    std::function<bool(const fs::path&)> spoil;
  };
  const Spoiled cases[] = {
      {"a pipe", [](const fs::path& p) { return fs::remove(p) && ::mkfifo(p.c_str(), 0600) == 0; }},
      {"no read permission", [](const fs::path& p) { return ::chmod(p.c_str(), 0200) == 0; }},
      // As a broken copy leaves it: the text ends inside its groups.
      {"cut after 300 bytes", [](const fs::path& p) {
         std::error_code error;
         fs::resize_file(p, 300, error);
         return !error;
       }},
  };
  for (const Spoiled& s : cases) {
    SCOPED_TRACE(s.name);
    const TemplatesKeptAside kept(e.rtfFolder(), out);
    for (const fs::directory_entry& entry : fs::directory_iterator(e.rtfFolder())) {
      if (entry.path().extension() != ".rtf") continue;
      ASSERT_TRUE(s.spoil(entry.path()));
    }
    testing::PermissionsApply permissions;
    ASSERT_TRUE(permissions.holds());
    for (const std::string& kind : e.documents()) expectRefusedByItsTemplate(e, ui, out, kind, "");
  }
}

// Spoils the list table of every template of the edition by `spoil`.
template <class Edition>
void spoilListTables(Edition& e, const std::function<void(textdoc::Editor&, int table)>& spoil) {
  for (const fs::directory_entry& entry : fs::directory_iterator(e.rtfFolder())) {
    if (entry.path().extension() != ".rtf") continue;
    textdoc::Editor doc = loadedTemplate(entry.path());
    const int table = listTableOf(doc, e.fixedListTable());
    if (table == 0) continue;
    spoil(doc, table);
    ASSERT_TRUE(doc.saveRtfFile(entry.path().string()).isOk());
  }
}

// Every template of the edition whose list goes into its marked table (or
// the edition's fixed table), that table spoilt in turn: without the
// identifier in its first cell, or every table gone. Each list is refused as with an unreadable template, naming
// the template and why, and its window writes nothing.
template <class Edition>
void templatesWithoutTheirListTableRefuseTheList(Edition& e, ui::RecordingUi& ui, const fs::path& out) {
  struct Spoiled {
    const char* name;
    const char* why;
    std::function<void(textdoc::Editor&, int)> spoil;
  };
  const Spoiled cases[] = {
      {"the list table without its identifier", "Keine ihrer Tabellen trägt in der ersten Zelle ihre Kennung",
       [](textdoc::Editor& doc, int table) { doc.setCellText(table, 1, 1, ""); }},
      {"no table", "Sie enthält keine Tabelle für die Liste.",
       [](textdoc::Editor& doc, int) {
         const auto isTable = [](const textdoc::Block& b) { return std::holds_alternative<textdoc::Table>(b); };
         for (auto& [code, part] : doc.document().parts) std::erase_if(part.blocks, isTable);
       }},
  };
  for (const Spoiled& s : cases) {
    // A fixed table has no identifier to lose.
    if (e.fixedListTable() != 0 && std::string(s.name) != "no table") continue;
    SCOPED_TRACE(s.name);
    const TemplatesKeptAside kept(e.rtfFolder(), out);
    spoilListTables(e, s.spoil);
    for (const std::string& kind : e.kinds()) expectRefusedByItsTemplate(e, ui, out, kind, s.why);
  }
}

// Every template of the edition with its list table two cells narrower in
// every row (the tender's 5 cells instead of 7): the lists `kinds` that
// write into the cells it lacks have no cell for an amount or text, so each
// is refused naming the template's list table, the row and the column, and
// its window writes nothing.
template <class Edition>
void templatesNarrowerThanTheirListRefuseTheList(Edition& e, ui::RecordingUi& ui, const fs::path& out,
                                                 const std::vector<std::string>& kinds) {
  const TemplatesKeptAside kept(e.rtfFolder(), out);
  spoilListTables(e, [](textdoc::Editor& doc, int table) {
    for (auto& [code, part] : doc.document().parts)
      for (textdoc::Block& block : part.blocks)
        if (auto* t = std::get_if<textdoc::Table>(&block); t && t->id == table)
          for (textdoc::Row& row : t->rows) row.cells.resize(row.cells.size() > 2 ? row.cells.size() - 2 : 1);
  });
  for (const std::string& kind : kinds) {
    SCOPED_TRACE(kind);
    ui.clear();
    std::unique_ptr<walllists::PrintWindow> window = e.window(kind);
    ASSERT_EQ(ui.messageTexts().size(), 1u);
    const std::string message = ui.messageTexts()[0];
    EXPECT_EQ(message.rfind("Die Spalte fehlt: Tabelle der Liste in der Vorlage " + e.rtfFolder().string(), 0), 0u)
        << message;
    EXPECT_NE(message.find(", Zeile "), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with(". Die Liste wird nicht erstellt.")) << message;
    EXPECT_EQ(textdoc::dumpDocument(window->document().document()),
              textdoc::dumpDocument(textdoc::Editor().document()));
    expectNothingWritten(*window, ui, out);
    window->unload();
  }
}

// The rows every block of a list takes, as the data give them: `rows` for
// every text, or (-1) the counts the edition's data came with.
void setRowCounts(const fs::path& database, const std::vector<const char*>& tables, int rows) {
  for (const std::string table : tables) {
    const std::string shipped = table + "Geliefert";
    program::testing::executeSql(database, "CREATE TABLE IF NOT EXISTS " + shipped +
                                               " AS SELECT rowid AS r, Zeilenanzahl AS z FROM " + table);
    program::testing::executeSql(
        database, "UPDATE " + table + " SET Zeilenanzahl = " +
                      (rows < 0 ? "(SELECT z FROM " + shipped + " WHERE r = " + table + ".rowid)" : std::to_string(rows)));
  }
}

// The demo edition: two walls entered through its action library, every
// list of the window, the tender with GAEB 90 and the material list with UGL.
class OlTemplates : public walllists::testing::DemoProject {
 protected:
  std::string dialogDatabase;

  void SetUp() override {
    DemoProject::SetUp();
    prices("19", "0", "48");
    twoWalls();
    dialogDatabase = nativePath(program::app().DialogDatabasePath);
  }

 public:
  std::vector<std::string> kinds() { return {"Ausschreibung", "Kalkulation", "Material", "Details"}; }
  // The lists and the project-data preview.
  std::vector<std::string> documents() { return {"Ausschreibung", "Kalkulation", "Material", "Details", "Projektdaten"}; }
  fs::path rtfFolder() { return root / "OL" / "rtf"; }
  int fixedListTable() { return 0; }
  int listTable() { return walllists::integerOf(walllists::mainText("TabellenID")); }
  void rowCounts(int rows) { setRowCounts(dialogDatabase, {"DruckATexte"}, rows); }
  std::unique_ptr<walllists::PrintWindow> window(const std::string& kind) {
    if (kind == "Projektdaten") return shown(std::make_unique<documents::frmVorschau>(nullptr));
    walllists::setMainText("frmListenDatei", kind);
    return shown(std::make_unique<walllists::frmListenOL>(nullptr));
  }
};

TEST_F(OlTemplates, ListsWithAnyTemplate) { listsWithAnyTemplate(*this, ui, root); }
TEST_F(OlTemplates, UnreadableTemplatesRefuseTheList) { unreadableTemplatesRefuseTheList(*this, ui, root); }
TEST_F(OlTemplates, TemplatesWithoutTheirListTableRefuseTheList) {
  templatesWithoutTheirListTableRefuseTheList(*this, ui, root);
}
TEST_F(OlTemplates, TemplatesNarrowerThanTheirListRefuseTheList) {
  templatesNarrowerThanTheirListRefuseTheList(*this, ui, root, kinds());
}

// The VELT edition: two walls, the first with five accessory pairs, whose
// block takes the seven rows its wall type gives it; every list of the window.
class VeltTemplates : public walllists::testing::VeltListWindow {
 protected:
  void SetUp() override {
    VeltListWindow::SetUp();
    accessoryWallProject();
    sql(root / "VELT" / "VELT.mdb", "UPDATE DruckATexte SET Zeilenanzahl = 7");
  }

 public:
  std::vector<std::string> kinds() { return {"Ausschreibung", "Kalkulation", "Material", "Details"}; }
  std::vector<std::string> documents() { return kinds(); }
  fs::path rtfFolder() { return root / "VELT" / "rtf"; }
  int fixedListTable() { return 0; }
  int listTable() { return walllists::integerOf(walllists::mainText("TabellenID")); }
  void rowCounts(int rows) { setRowCounts(root / "VELT" / "VELT.mdb", {"DruckATexte"}, rows); }
  std::unique_ptr<walllists::PrintWindow> window(const std::string& kind) {
    walllists::setMainText("frmListenDatei", kind);
    return shown(std::make_unique<walllists::frmListenVELT>(nullptr));
  }
};

TEST_F(VeltTemplates, ListsWithAnyTemplate) { listsWithAnyTemplate(*this, ui, root); }
TEST_F(VeltTemplates, UnreadableTemplatesRefuseTheList) { unreadableTemplatesRefuseTheList(*this, ui, root); }
TEST_F(VeltTemplates, TemplatesWithoutTheirListTableRefuseTheList) {
  templatesWithoutTheirListTableRefuseTheList(*this, ui, root);
}
TEST_F(VeltTemplates, TemplatesNarrowerThanTheirListRefuseTheList) {
  templatesNarrowerThanTheirListRefuseTheList(*this, ui, root, kinds());
}

// The article-list edition (RU, or ZN by its code): two WC elements and
// three rails, long texts with prices; the tender with GAEB 90 and PDF.
class ArticleTemplates : public articlelists::testing::ArticleProject,
                         public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    makeEdition(GetParam());
    prices("19", "0");
    project();
    articles({"4711;0;2;", "4712;0;3;"});
    printOptions("0", "1");
  }

 public:
  std::vector<std::string> kinds() { return {"Ausschreibung", "Kalkulation", "Material"}; }
  std::vector<std::string> documents() { return {"Ausschreibung", "Kalkulation", "Material", "Datenblatt"}; }
  fs::path rtfFolder() { return root / GetParam() / "rtf"; }
  int fixedListTable() { return 0; }
  int listTable() { return walllists::integerOf(walllists::mainText("TabellenID")); }
  void rowCounts(int rows) {
    setRowCounts(root / GetParam() / (GetParam() + ".mdb"),
                 {"DruckATexteKurz", "DruckATexteLang", "DruckKTexteKurz", "DruckMTexteKurz"}, rows);
  }
  std::unique_ptr<walllists::PrintWindow> window(const std::string& kind) {
    set(-2, 0, "frmListenDatei", kind);
    return shown(std::make_unique<articlelists::frmListen>(nullptr));
  }
};

TEST_P(ArticleTemplates, ListsWithAnyTemplate) { listsWithAnyTemplate(*this, ui, root); }
TEST_P(ArticleTemplates, UnreadableTemplatesRefuseTheList) { unreadableTemplatesRefuseTheList(*this, ui, root); }
// The material list writes none of the last two cells of its table.
TEST_P(ArticleTemplates, TemplatesNarrowerThanTheirListRefuseTheList) {
  templatesNarrowerThanTheirListRefuseTheList(*this, ui, root, {"Ausschreibung", "Kalkulation"});
}
TEST_P(ArticleTemplates, TemplatesWithoutTheirListTableRefuseTheList) {
  templatesWithoutTheirListTableRefuseTheList(*this, ui, root);
}
INSTANTIATE_TEST_SUITE_P(Editions, ArticleTemplates, ::testing::Values("RU", "ZN"), editionName);

// The KELVARO tender of two products, its list in the fixed table 24.
class KelvaroTemplates : public KelvaroPrices {
 protected:
  void SetUp() override {
    KelvaroPrices::SetUp();
    material({"100;12-345;2;", "200;67-890;1;"});
    priceOption("1");
  }

 public:
  std::vector<std::string> kinds() { return {"Ausschreibung"}; }
  // The tender and a data sheet.
  std::vector<std::string> documents() { return {"Ausschreibung", "Datenblatt"}; }
  fs::path rtfFolder() { return folder() / "rtf"; }
  int fixedListTable() { return documents::kelvaro::kListTable; }
  int listTable() { return documents::kelvaro::kListTable; }
  void rowCounts(int rows) { setRowCounts(folder() / "KELVARO.mdb", {"DruckATexte"}, rows); }
  std::unique_ptr<walllists::PrintWindow> window(const std::string& kind) {
    if (kind == "Ausschreibung") return KelvaroPrices::window(kind);
    program::app().CurrentDialogID = 24;
    return shown(std::make_unique<documents::kelvaro::frmDatenblatt_KELVARO>(nullptr));
  }
};

TEST_F(KelvaroTemplates, ListsWithAnyTemplate) { listsWithAnyTemplate(*this, ui, folder()); }
TEST_F(KelvaroTemplates, UnreadableTemplatesRefuseTheList) { unreadableTemplatesRefuseTheList(*this, ui, folder()); }
TEST_F(KelvaroTemplates, TemplatesWithoutTheirListTableRefuseTheList) {
  templatesWithoutTheirListTableRefuseTheList(*this, ui, folder());
}
TEST_F(KelvaroTemplates, TemplatesNarrowerThanTheirListRefuseTheList) {
  templatesNarrowerThanTheirListRefuseTheList(*this, ui, folder(), kinds());
}

// The heat-exchanger offer and data sheet (QVM, or KVM by its code), their
// product text in the fixed table 22.
class HeatTemplates : public EachEdition<HeatPrices> {
 public:
  std::vector<std::string> kinds() { return {"Angebot", "Datenblatt"}; }
  std::vector<std::string> documents() { return kinds(); }
  fs::path rtfFolder() { return folder() / "rtf"; }
  int fixedListTable() { return documents::kHeatProductTable; }
  int listTable() { return documents::kHeatProductTable; }
  void rowCounts(int rows) { setRowCounts(folder() / (editionCode + ".mdb"), {"DruckATexte"}, rows); }
  std::unique_ptr<walllists::PrintWindow> window(const std::string& kind) {
    if (kind == "Angebot") return HeatPrices::window(kind);
    return shown(std::make_unique<documents::frmDatenblatt>(nullptr, &grid));
  }
};

TEST_P(HeatTemplates, ListsWithAnyTemplate) { listsWithAnyTemplate(*this, ui, folder()); }
TEST_P(HeatTemplates, UnreadableTemplatesRefuseTheList) { unreadableTemplatesRefuseTheList(*this, ui, folder()); }
TEST_P(HeatTemplates, TemplatesWithoutTheirListTableRefuseTheList) {
  templatesWithoutTheirListTableRefuseTheList(*this, ui, folder());
}
TEST_P(HeatTemplates, TemplatesNarrowerThanTheirListRefuseTheList) {
  templatesNarrowerThanTheirListRefuseTheList(*this, ui, folder(), kinds());
}
INSTANTIATE_TEST_SUITE_P(Editions, HeatTemplates, ::testing::Values("QVM", "KVM"), editionName);

}  // namespace
}  // namespace kav::listtest
