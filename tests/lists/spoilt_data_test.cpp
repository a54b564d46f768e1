// Whatever a list or export reads, spoilt, is missed or never reaches it.
//
// Each edition's lists and exports are built on whole data while what they
// read is recorded (recorded_reads.h): every field the table server hands
// out and every container value. Then each of those is spoilt in turn, on
// the whole data again: the table dropped, the row the query gives first
// deleted, the column dropped, a number column's value NULL, '', 'abc' and
// -1 (where -1 is no value the column can hold); and each number field of
// the wall entries and article values emptied, 'abc' and -1. Each output
// that read it is built again and is either refused, with one message that
// names what is missing and nothing made or written, or exactly the output
// of the whole data: the spoilt value never reached it. An empty wall type,
// number or count passes the wall over with its message in the VELT lists,
// as an incomplete article value in the article lists. Where an edition
// bills a price it does not know "Preis auf Anfrage" (the KELVARO tender, the
// heat-exchanger offer), a price cell emptied or the product's price row
// deleted may give that text in place of the price.

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/base/paths.h"
#include "program/lists/articles/article_gaeb.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/ol/exports.h"
#include "tests/file_text.h"
#include "tests/lists/edition_lists.h"
#include "tests/lists/recorded_reads.h"

namespace kav::listtest {
namespace {

namespace fs = std::filesystem;

// One list or export as it came out.
struct Output {
  bool made = false;
  std::vector<std::string> messages;
  std::string content;  // the document as dumped, or the file written
};

struct Producer {
  std::string name;
  std::function<Output()> make;
};

// Number columns whose -1 is a value like any other: prices (a credit) and
// yes/no flags.
const std::set<std::string> kMinusOneIsAValue = {"EPreisinEuro", "PreisInEuro", "IsTab",       "Fett",
                                                 "Kursiv",       "Unterstrichen", "Transparent", "bNeueBreite",
                                                 "OLFusszeile"};

// The number fields of the entries and article values of a list, by its key.
using EntryShapes = std::map<std::string, std::vector<int>>;

bool exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return false;
  // A spoil needs no journal on disk nor a wait for the disk.
  const std::string unsynced = "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY; " + sql;
  const int rc = sqlite3_exec(db, unsynced.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return rc == SQLITE_OK;
}

// The column names and declared types of `table`.
std::vector<std::pair<std::string, std::string>> columnsOf(const fs::path& file, const std::string& table) {
  std::vector<std::pair<std::string, std::string>> columns;
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return columns;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, ("PRAGMA table_info(" + table + ")").c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto text = [&](int c) {
        const unsigned char* t = sqlite3_column_text(st, c);
        return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
      };
      columns.emplace_back(text(1), text(2));
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return columns;
}

bool numeric(const std::string& declared) {
  std::string t = declared;
  std::transform(t.begin(), t.end(), t.begin(), ::toupper);
  for (const char* n : {"INT", "REAL", "DOUB", "FLOA", "NUM", "DEC", "BIT", "BYTE", "CURR"})
    if (t.find(n) != std::string::npos) return true;
  return false;
}

std::string bytes(const fs::path& file) { return testfiles::fileText(file); }

// Value `v.index` of its list in the container made `text`, the others kept.
void setListValue(const ValueRead& v, const std::string& text) {
  const automation::AutoRef& c = program::app().DialogContainer;
  const int32_t count = c.call("GetDialogDataCount", {v.product, v.dialog, v.element, v.key}).toInt();
  std::vector<std::string> values;
  for (int32_t i = 0; i < count; ++i)
    values.push_back(i == v.index ? text : program::GetContainerValue(v.product, v.dialog, v.element, v.key, i));
  for (std::size_t i = 0; i < values.size(); ++i)
    program::SetContainerValue(v.product, v.dialog, v.element, v.key, values[i], i > 0);
}

// The query's table and the clauses that find its first row.
struct Source {
  std::string table, where, order;
};
Source sourceOf(const std::string& text) {
  static const std::regex sql(R"(^\s*SELECT\s+.*?\s+FROM\s+\[?(\w+)\]?(?:\s+WHERE\s+(.*?))?(?:\s+ORDER\s+BY\s+(.*?))?\s*$)",
                              std::regex::icase);
  std::smatch m;
  if (std::regex_match(text, m, sql)) return {m[1], m[2], m[3]};
  return {text, "", ""};
}
std::string firstRow(const Source& s) {
  return "rowid = (SELECT rowid FROM " + s.table + (s.where.empty() ? "" : " WHERE " + s.where) +
         (s.order.empty() ? "" : " ORDER BY " + s.order) + " LIMIT 1)";
}

// One spoilt thing: how it is spoilt, and what a message refusing it names.
struct Spoil {
  std::string name;
  std::function<bool()> apply;
  std::vector<std::string> named;  // a refusal names one of these
  bool mayPassOver = false;        // an incomplete entry may be passed over with its message
  bool mayBeOnRequest = false;     // the price may be billed "Preis auf Anfrage"
  auto key() const { return name; }
};

constexpr const char* kOnRequest = "Preis auf Anfrage";

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class SpoiltData {
 public:
  // `databases`: the dialog database, then the price list. `onRequest`: the
  // edition bills a price it does not know "Preis auf Anfrage".
  SpoiltData(std::vector<fs::path> databases, EntryShapes shapes, std::string priceColumn, bool onRequest = false)
      : databases_(std::move(databases)), shapes_(std::move(shapes)), priceColumn_(std::move(priceColumn)),
        onRequest_(onRequest) {}

  void run(const std::vector<Producer>& producers) {
    // Another program may have written the databases without NOT NULL.
    for (const fs::path& db : databases_)
      ASSERT_TRUE(exec(db, "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'NOT NULL', '') "
                           "WHERE type = 'table'; PRAGMA writable_schema = OFF;"))
          << db;
    for (const fs::path& db : databases_) pristine_[db.lexically_normal()] = bytes(db);
    std::vector<Output> whole;
    std::map<std::string, std::pair<Spoil, std::set<std::size_t>>> spoils;
    for (std::size_t p = 0; p < producers.size(); ++p) {
      SCOPED_TRACE(producers[p].name);
      RecordedReads reads;
      whole.push_back(producers[p].make());
      ASSERT_TRUE(whole.back().made);
      ASSERT_EQ(whole.back().messages, std::vector<std::string>{});
      for (const Spoil& s : spoilsOf(reads)) {
        auto& entry = spoils.try_emplace(s.key(), s, std::set<std::size_t>{}).first->second;
        entry.second.insert(p);
      }
    }
    std::size_t built = 0;
    for (auto& [name, entry] : spoils) {
      const Spoil& s = entry.first;
      SCOPED_TRACE(name);
      restore();
      if (!s.apply()) continue;  // a spoil the database does not take (the table's last column)
      for (std::size_t p : entry.second) {
        SCOPED_TRACE(producers[p].name);
        ++built;
        check(producers[p].make(), whole[p], s);
      }
    }
    restore();
    EXPECT_GT(built, 50u);
  }

 private:
  std::vector<Spoil> spoilsOf(const RecordedReads& reads) {
    std::vector<Spoil> out;
    for (const FieldRead& f : reads.fields) {
      const fs::path db = fs::path(kav::nativePath(f.database)).lexically_normal();
      if (!pristine_.count(db)) continue;
      const Source s = sourceOf(f.source);
      const auto columns = columnsOf(db, s.table);
      const auto column = std::find_if(columns.begin(), columns.end(), [&](const auto& c) {
        return std::equal(c.first.begin(), c.first.end(), f.column.begin(), f.column.end(),
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
      });
      const std::string where = db.filename().string() + " " + s.table;
      const bool priceList = onRequest_ && db == databases_.back().lexically_normal();
      out.push_back({"table " + where, [db, s] { return exec(db, "DROP TABLE " + s.table); }, {s.table}});
      // The rows of the key the query finds its row by, or the first row of
      // a query by none.
      if (f.source.find("SELECT") != std::string::npos)
        out.push_back({"row " + where + " " + s.where + " " + s.order,
                       [db, s] {
                         return exec(db, "DELETE FROM " + s.table + " WHERE " + (s.where.empty() ? firstRow(s) : s.where));
                       },
                       {s.table},
                       false,
                       priceList});
      // The columns the query finds and orders its rows by.
      static const std::regex keyed(R"((\w+)\s*=)"), ordered(R"(([A-Za-z_]\w*))");
      for (const bool ordering : {false, true}) {
        const std::string& clause = ordering ? s.order : s.where;
        for (std::sregex_iterator it(clause.begin(), clause.end(), ordering ? ordered : keyed), end; it != end; ++it) {
          const std::string key = (*it)[1];
          if (key == "DESC" || key == "ASC" || key == "desc" || key == "asc") continue;
          out.push_back({"column " + where + "." + key, [this, db, s, key] { return dropColumn(db, s.table, key); },
                         {key}});
        }
      }
      if (column == columns.end()) continue;
      const std::string name = column->first;
      out.push_back({"column " + where + "." + name, [this, db, s, name] { return dropColumn(db, s.table, name); },
                     {name}});
      if (!numeric(column->second)) continue;
      for (const std::string value : {"NULL", "''", "'abc'", "-1"}) {
        if (value == "-1" && kMinusOneIsAValue.count(name)) continue;
        std::vector<std::string> named{name};
        if (name == priceColumn_) named.push_back("Der Preis des Artikels");
        out.push_back({"value " + where + "." + name + " = " + value + " where " + s.where,
                       [db, s, name, value] {
                         return exec(db, "UPDATE " + s.table + " SET " + name + " = " + value + " WHERE " + firstRow(s));
                       },
                       named,
                       false,
                       priceList && name == priceColumn_ && (value == "NULL" || value == "''")});
      }
    }
    for (const ValueRead& v : reads.values) {
      const auto shape = shapes_.find(v.key);
      if (shape == shapes_.end() || v.value.empty()) continue;
      const std::vector<std::string> fields = walllists::entryFields(v.value);
      for (int field : shape->second) {
        if (field > static_cast<int>(fields.size())) continue;
        for (const std::string value : {"", "abc", "-1"}) {
          std::vector<std::string> spoilt = fields;
          spoilt[field - 1] = value;
          std::string text;
          for (const std::string& f : spoilt) text += f + ";";
          const std::string entry = "Eintrag " + std::to_string(v.index + 1);
          out.push_back({"entry " + v.key + "@" + std::to_string(v.product) + "/" + std::to_string(v.dialog) + "/" +
                             std::to_string(v.element) + "#" + std::to_string(v.index) + " field " +
                             std::to_string(field) + " = '" + value + "'",
                         [v, text] {
                           setListValue(v, text);
                           return true;
                         },
                         {entry + ", Feld " + std::to_string(field)}, value.empty()});
          restores_.insert(v);
        }
      }
    }
    return out;
  }

  bool dropColumn(const fs::path& db, const std::string& table, const std::string& column) {
    if (exec(db, "ALTER TABLE " + table + " DROP COLUMN " + column)) return true;
    // Its indexes first; a key column is dropped with the table made anew.
    exec(db, "SELECT 1");
    std::string rest;
    for (const auto& [name, type] : columnsOf(db, table))
      if (name != column) rest += (rest.empty() ? "" : ", ") + name;
    return exec(db, "CREATE TABLE Spoilt AS SELECT " + rest + " FROM " + table + "; DROP TABLE " + table +
                        "; ALTER TABLE Spoilt RENAME TO " + table);
  }

  void restore() {
    for (const auto& [db, content] : pristine_) std::ofstream(db, std::ios::binary | std::ios::trunc) << content;
    for (const ValueRead& v : restores_) setListValue(v, v.value);
  }

  void check(const Output& spoilt, const Output& whole, const Spoil& s) {
    if (spoilt.made && spoilt.messages.empty()) {
      if (s.mayBeOnRequest && spoilt.content != whole.content) {
        EXPECT_GT(occurrences(spoilt.content, kOnRequest), occurrences(whole.content, kOnRequest))
            << "made, but neither as from the whole data nor with its price on request";
        return;
      }
      EXPECT_TRUE(spoilt.content == whole.content) << "made, but not as from the whole data";
      return;
    }
    ASSERT_EQ(spoilt.messages.size(), 1u) << ::testing::PrintToString(spoilt.messages);
    const std::string& message = spoilt.messages[0];
    if (s.mayPassOver && message.find("unvollständig") != std::string::npos) {
      EXPECT_TRUE(spoilt.made) << message;
      return;
    }
    EXPECT_FALSE(spoilt.made) << message;
    EXPECT_TRUE(spoilt.content.empty()) << "refused, but something was made";
    // Names are matched without regard to case, as the database matches them.
    const auto lower = [](std::string t) {
      std::transform(t.begin(), t.end(), t.begin(), ::tolower);
      return t;
    };
    const bool names = std::any_of(s.named.begin(), s.named.end(),
                                   [&](const std::string& n) { return lower(message).find(lower(n)) != std::string::npos; });
    // A dialog database without its table Framework is no database the
    // program can read: it says so with its general message 2.
    if (message.rfind("Keine Datenbank gefunden!", 0) == 0) {
      EXPECT_NE(std::find(s.named.begin(), s.named.end(), "Framework"), s.named.end()) << message;
      return;
    }
    EXPECT_TRUE(names) << message;
    EXPECT_TRUE(message.ends_with(" Die Liste wird nicht erstellt.") || message.ends_with(" wird nicht geschrieben."))
        << message;
  }

  std::vector<fs::path> databases_;
  EntryShapes shapes_;
  std::string priceColumn_;
  bool onRequest_;
  std::map<fs::path, std::string> pristine_;
  std::set<ValueRead> restores_;
};

// A list as built; nothing made when it is refused.
Output outputOf(const Built& b) { return {b.made, b.messages, b.made ? b.dump : ""}; }
Output wallListOutput(textdoc::Editor& doc, ui::RecordingUi& ui, const walllists::ListEdition& edition,
                      const char* kind) {
  return outputOf(wallList(doc, ui, edition, kind));
}

// An export into `file`: what it wrote, and what it said. A user interface
// of its own answers its file dialog: a refused export leaves no answer for
// the next.
Output exported(const fs::path& file, const std::function<void()>& run) {
  fs::remove(file);
  ui::RecordingUi ui;
  const ui::ScopedHostUi scope(ui);
  ui.queueFile(file.string());
  run();
  Output o;
  o.made = fs::exists(file);
  o.messages = ui.messageTexts();
  if (o.made) o.content = bytes(file);
  return o;
}

const EntryShapes kOlShapes = {
    {"Material", {1, 2, 3, 6}},      {"MaterialWand", {1, 2}},       {"ModuleWand", {1, 2}},
    {"ZusatzModuleWand", {1, 2}},    {"ArtikelWand", {1, 2}},        {"ZusatzArtikelWand", {1, 2}},
    {"MaterialArtikel", {1, 2}},     {"SummenGrundbauteile", {1, 2}}, {"SummenModule", {1, 2}},
    {"SummenBetätigungsplatten", {1, 2}}, {"SummenZubehör", {1, 2}}, {"DetailWand", {2, 3, 5}},
};

class OlSpoilt : public OlPrices {
 protected:
  void SetUp() override {
    OlPrices::SetUp();
    // One wall with a profile, connectors, the tape, a WC element and an
    // actuator plate; a rail pair as the project's single article.
    set(-2, 7, "MaterialWand", "1;2400;");
    program::SetContainerValue(0, -2, 7, "MaterialWand", "2;3;", true);
    program::SetContainerValue(0, -2, 7, "MaterialWand", "138;2;", true);
    set(-2, 7, "ModuleWand", "10;1;");
    set(-2, 7, "ArtikelWand", "20;1;");
    set(-2, 7, "DetailWand", "1;1;1;1;1200;");
    program::SetContainerValue(0, -2, 7, "DetailWand", "2;10;0;1;1;", true);
    set(-2, 0, "MaterialArtikel", "21;1;");
    set(-2, 0, "SummenGrundbauteile", "1;2400;");
    program::SetContainerValue(0, -2, 0, "SummenGrundbauteile", "2;3;", true);
    set(-2, 0, "SummenModule", "10;1;");
    set(-2, 0, "SummenBetätigungsplatten", "20;1;");
    program::SetContainerValue(0, -2, 0, "SummenBetätigungsplatten", "21;1;", true);
    set(-2, 0, "SummenZubehör", "138;2;");
    set(94, 1183, "Value", "0");
    program::app().GaebWriter = automation::CreateObject("IGaeb90");
  }
  std::vector<Producer> producers() {
    std::vector<Producer> out;
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Material", "Details"})
      out.push_back({kind, [this, kind] { return wallListOutput(doc, ui, walllists::olEdition(), kind); }});
    out.push_back({"GAEB 90", [this] {
                     return exported(root / "bill.d81", [] {
                       walllists::listState().ListKind = walllists::kTenderList;
                       walllists::cmdGAEB_export({});
                       program::app().GaebWriter = automation::CreateObject("IGaeb90");
                     });
                   }});
    out.push_back({"UGL", [this] {
                     return exported(root / "order.ugl", [] {
                       program::app().UglWriter = automation::CreateObject("kavugl");
                       walllists::cmdUGL_export();
                     });
                   }});
    return out;
  }
};

TEST_F(OlSpoilt, EveryReadSpoiltIsRefusedOrNeverReachesTheList) {
  SpoiltData({root / "OL" / "OL.mdb", root / "OL" / "Preise" / "Preisliste2026.mdb"}, kOlShapes, "EPreisinEuro")
      .run(producers());
}

class VeltSpoilt : public VeltPrices {
 protected:
  void SetUp() override {
    VeltPrices::SetUp();
    // A wall of type 5 without a picture, with its base components, a
    // built-in element, an accessory and its parts.
    set(-2, 0, "Material", "5;1;Bad;OG;2;;");
    set(0, 0, "MaterialWand", "501;20;");
    set(0, 0, "MaterialEinbauten", "502;1;");
    set(0, 0, "DetailWand", "1;CW_Profil_50;1250;");
    set(-2, 0, "SummenGrundbauteile", "501;20;");
    set(94, 74, "Value", "1");
  }
  std::vector<Producer> producers() {
    std::vector<Producer> out;
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Material", "Details"})
      out.push_back({kind, [this, kind] { return wallListOutput(doc, ui, walllists::veltEdition(), kind); }});
    return out;
  }
};

TEST_F(VeltSpoilt, EveryReadSpoiltIsRefusedOrNeverReachesTheList) {
  const EntryShapes shapes = {{"Material", {1, 2, 5}},           {"MaterialWand", {1, 2}},
                              {"MaterialEinbauten", {1, 2}},     {"MaterialArtikel", {1, 2}},
                              {"SummenGrundbauteile", {1, 2}},   {"SummenObjekte", {1, 2}},
                              {"DetailWand", {3}}};
  SpoiltData({root / "VELT" / "VELT.mdb", root / "VELT" / "Preise" / "Preise2026.mdb"}, shapes, "PreisInEuro")
      .run(producers());
}

// The article lists of two articles: the tender with short texts and with
// long texts and the bill of quantities of each, the calculation, the
// material list and the data sheet.
class ArticleSpoilt : public EachEdition<ArticlePrices> {
 protected:
  void SetUp() override {
    ArticlePrices::SetUp();
    articles({"4711;0;2;", "4712;1;3;"});
    program::app().GaebWriter = automation::CreateObject("IGaeb90");
  }
  std::vector<Producer> producers() {
    printOptions("1", "1");
    std::vector<Producer> out;
    for (const char* kind : {"Ausschreibung", "Kalkulation", "Material", "Datenblatt"})
      out.push_back({kind, [this, kind] { return outputOf(list(kind)); }});
    out.push_back({"Ausschreibung mit Langtexten", [this] {
                     printOptions("0", "1");
                     const Output o = outputOf(list("Ausschreibung"));
                     printOptions("1", "1");
                     return o;
                   }});
    for (const int16_t tender : {walllists::kShortTenderList, walllists::kLongTenderList})
      out.push_back({tender == walllists::kShortTenderList ? "GAEB 90" : "GAEB 90 mit Langtexten", [this, tender] {
                       return exported(root / "bill.d81", [tender] {
                         walllists::listState().ListKind = tender;
                         articlelists::cmdGAEB_export();
                         program::app().GaebWriter = automation::CreateObject("IGaeb90");
                       });
                     }});
    return out;
  }
};

TEST_P(ArticleSpoilt, EveryReadSpoiltIsRefusedOrNeverReachesTheList) {
  const fs::path folder = root / editionCode;
  SpoiltData({folder / (editionCode + ".mdb"), folder / "Preise" / "Preise2026.mdb"}, {{"Material", {1, 2, 3}}},
             "PreisInEuro")
      .run(producers());
}
INSTANTIATE_TEST_SUITE_P(Editions, ArticleSpoilt, ::testing::Values("RU", "ZN"), editionName);

// The KELVARO tender of two products with their prices.
class KelvaroSpoilt : public KelvaroPrices {
 protected:
  void SetUp() override {
    KelvaroPrices::SetUp();
    material({"100;12-345;2;", "200;67-890;1;"});
  }
  std::vector<Producer> producers() {
    return {{"Ausschreibung", [this] {
               const Built b = build(true)[0];
               return Output{b.made, b.messages, b.made ? b.dump : ""};
             }}};
  }
};

TEST_F(KelvaroSpoilt, EveryReadSpoiltIsRefusedOrNeverReachesTheList) {
  SpoiltData({folder() / "KELVARO.mdb", folder() / "Preise" / "Preise.mdb"}, {{"Material", {1, 3}}}, "PreisInEuro",
             true)
      .run(producers());
}

// The heat-exchanger offer and data sheet of the type QX 120, its one row of
// NOVRADATA, for steam and for water (their texts of index 0 and 1).
class HeatSpoilt : public EachEdition<HeatPrices> {
 protected:
  void SetUp() override {
    HeatPrices::SetUp();
    sql(folder() / (editionCode + ".mdb"), "DELETE FROM NOVRADATA WHERE ID = 9");
  }
  Output sheet() {
    ui.clear();
    documents::frmDatenblatt window(nullptr, &grid);
    window.load();
    Output o;
    o.made = !walllists::listRefused();
    o.messages = ui.messageTexts();
    if (o.made) o.content = textdoc::dumpDocument(window.document().document());
    window.unload();
    return o;
  }
  Output offer() { return outputOf(build(true)[0]); }
  std::vector<Producer> producers() {
    std::vector<Producer> out;
    for (const std::string medium : {"Dampf", "Wasser"}) {
      for (const bool isSheet : {false, true}) {
        out.push_back({std::string(isSheet ? "Datenblatt" : "Angebot") + ", " + medium, [this, medium, isSheet] {
                         caption(4, 390, medium);
                         const Output o = isSheet ? sheet() : offer();
                         caption(4, 390, "Dampf");
                         return o;
                       }});
      }
    }
    return out;
  }
};

TEST_P(HeatSpoilt, EveryReadSpoiltIsRefusedOrNeverReachesTheList) {
  SpoiltData({folder() / (editionCode + ".mdb"), folder() / "Preise" / "Preise.mdb"}, {}, "PreisInEuro", true)
      .run(producers());
}
INSTANTIATE_TEST_SUITE_P(Editions, HeatSpoilt, ::testing::Values("QVM", "KVM"), editionName);

}  // namespace
}  // namespace kav::listtest
