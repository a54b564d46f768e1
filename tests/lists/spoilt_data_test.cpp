// Whatever a list or export reads, spoilt, is refused where it would bill
// or print wrong, and builds where the list reads it as a default or not
// at all: both ways.
//
// Each edition's lists and exports are built on whole data while what they
// read is recorded (recorded_reads.h): every field the table server hands
// out, by its row, and what the list says it did with it (read_use.h); and
// every container value. A read whose use the list does not say fails.
// Then each of those is spoilt in turn, on the whole data again: the table
// dropped, the rows of its key deleted, its column dropped, a number
// column's value in each row read made NULL, '', 'abc', -1 (where -1 is no
// value the column can hold), 2^31, 10^15 and 10^308, and a text column's
// value in each row read made NULL and ''; each number field of
// the entries and article values emptied, 'abc', -1, 2^31, 10^15, 10^308
// (written out) and its number plus 100,000 (a key above 100,000 that finds
// no row). Each output that read it is built again, and its use says what
// is due:
// - a key, a count, a quantity, a sum, a billed or printed value: refused,
//   with one message that names it and nothing made or written; but a
//   missing value (NULL, '') the list reads as it says (a printed text as
//   "", a packing unit as single pieces, a price as on request, an OL wall's
//   empty planking as none) builds as with that, and a number within the
//   bounds of its use (limits.h: a quantity or a sum up to its largest, a
//   printed number) builds;
// - a printed text: built as the list with that text empty reads, which is
//   the list built with a mark in its place and the mark taken out again:
//   every other text, line and figure as there, nothing dropped or moved;
// - a layout hint: built, missing or out of range, exactly as with its
//   default in the cell;
// - a value no row of the list reads: built exactly as from the whole data.
// An entry's field that an output reads the entry for but does not say it
// reads is one no row of it reads.
// Where an edition bills a price it does not know "Preis auf Anfrage" (the
// KELVARO tender, the heat-exchanger offer), the product's price row deleted
// may give that text in place of the price.
//
// And every key of each fixture that carries no rule of its own, renumbered
// above 100,000 in the databases and the project, builds each output as
// before (an OL wall's number, which the lists print, builds them all).

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/paths.h"
#include "program/lists/frame/limits.h"
#include "tests/lists/recorded_reads.h"
#include "tests/lists/spoilt_outputs.h"

namespace kav::listtest {
namespace {

namespace fs = std::filesystem;

// Yes/no columns, where any number but 0 is yes, and prices, whose -1 is a
// value like any other (a credit).
const std::set<std::string> kFlags = {"IsTab", "Fett", "Kursiv", "Unterstrichen", "Transparent", "bNeueBreite",
                                      "OLFusszeile"};
const std::set<std::string> kPrices = {"EPreisinEuro", "PreisInEuro"};
// The values a number cell is spoilt with: missing, no number, negative,
// and beyond every range (2^31, 10^15, 10^308).
const std::vector<std::string> kSpoiltValues = {"NULL", "''", "'abc'", "-1", "2147483648", "1e15", "1e308"};
// And a text cell: missing.
const std::vector<std::string> kEmptiedTexts = {"NULL", "''"};
bool missingValue(const std::string& v) { return v == "NULL" || v == "''"; }

// The mark that stands in for a printed text: no data hold it, and it reads
// the same in every code page the outputs write.
constexpr char kMark = '`';

// What an output shows of its texts, with the mark taken out: for a
// document (as dumped) the texts of its runs and fields and its breaks, cell
// by cell; for a file its characters. Blanks and line ends do not count: a
// file's fixed fields pad what the mark took, and a dump counts places with
// it.
std::string shownTexts(const std::string& content) {
  std::string shown;
  const auto keep = [&](char c) {
    if (c != kMark && c != ' ' && c != '\r' && c != '\n' && c != '\t') shown += c;
  };
  if (content.rfind("00", 0) == 0) {
    // A GAEB 90 bill: its records without their numbers; a short or long
    // text record that holds nothing is one the text does not give.
    std::size_t from = 0;
    while (from < content.size()) {
      std::size_t end = content.find('\n', from);
      if (end == std::string::npos) end = content.size();
      std::string record = content.substr(from, std::min<std::size_t>(end - from, 74));
      from = end + 1;
      record.erase(std::remove(record.begin(), record.end(), kMark), record.end());
      if ((record.rfind("25", 0) == 0 || record.rfind("26", 0) == 0) &&
          record.find_first_not_of(" \r", 2) == std::string::npos)
        continue;
      for (char c : record) keep(c);
    }
    return shown;
  }
  if (content.rfind("page ", 0) != 0) {
    for (char c : content) keep(c);
    return shown;
  }
  // The dump up to its lists of fields and bold runs, which repeat its texts.
  const std::size_t end = content.find("\nfields\n");
  for (std::size_t i = 0; i < std::min(end, content.size()); ++i) {
    const char c = content[i];
    if (c == '"') {
      for (++i; i < content.size() && content[i] != '"'; ++i) {
        if (content[i] == '\\' && i + 1 < content.size()) keep(content[i++]);
        keep(content[i]);
      }
    } else if (content.compare(i, 4, "<br>") == 0 || content.compare(i, 4, "<ff>") == 0) {
      shown += content.substr(i, 4);
      i += 3;
    } else if (content.compare(i, 5, "cell ") == 0 && (i == 0 || content[i - 1] == ' ')) {
      shown += '|';
      i += 4;
    } else if (content.compare(i, 4, "row ") == 0 && (i == 0 || content[i - 1] == ' ')) {
      shown += '#';
      i += 3;
    }
  }
  return shown;
}

// How its Part reads a number field of an entry where a row reads it: as a
// key, a count, a quantity, a project's sum or a printed number; and what an
// empty one reads as, where the Part gives it a reading (an OL wall's
// planking: none, 0).
struct FieldRule {
  walllists::ReadUse use = walllists::ReadUse::Key;
  std::optional<std::string> emptyReads = std::nullopt;
};
// The number fields of the entries and article values of a list, by its
// key ("MaterialWand"), or by its key, dialog and element ("Caption@1/417")
// where the key names other values too.
using EntryShapes = std::map<std::string, std::map<int, FieldRule>>;

std::string useName(walllists::ReadUse use) {
  using walllists::ReadUse;
  switch (use) {
    case ReadUse::Key: return "key";
    case ReadUse::Count: return "count";
    case ReadUse::Quantity: return "quantity";
    case ReadUse::Sum: return "sum";
    case ReadUse::Billed: return "billed value";
    case ReadUse::Printed: return "printed value";
    case ReadUse::Hint: return "hint";
    case ReadUse::Unused: return "unused";
  }
  return "";
}

// What an entry's number field is spoilt with: emptied, no number,
// negative, beyond every range (2^31, 10^15, 10^308, written out as the
// entries hold numbers).
const std::vector<std::string> kEntrySpoils = {"", "abc", "-1", "2147483648", "1000000000000000",
                                               "1" + std::string(308, '0')};
// And a field's number plus 100,000 (a key above 100,000 that finds no
// row); "" where it holds no number.
std::string aboveAHundredThousand(const std::string& field) {
  if (field.empty() || field.size() > 8 || !std::all_of(field.begin(), field.end(), ::isdigit)) return "";
  return std::to_string(100000 + std::stoll(field));
}

// Whether `value`, a spoil of a field read as `use`, is within the bounds of
// that use (limits.h): digits alone, from 1 for a count, up to the largest
// count, quantity (a printed number: at least that) or sum. A key is never:
// a key plus 100,000 finds no row.
bool withinBounds(walllists::ReadUse use, const std::string& value) {
  using walllists::ReadUse;
  if (value.empty() || value.size() > 20 || !std::all_of(value.begin(), value.end(), ::isdigit)) return false;
  const double v = std::stod(value);
  switch (use) {
    case ReadUse::Count: return v >= 1 && v <= walllists::kLargestCount;
    case ReadUse::Quantity:
    case ReadUse::Printed: return v <= walllists::kLargestQuantity;
    case ReadUse::Sum: return v <= walllists::kLargestSum;
    default: return false;
  }
}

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

std::string lower(std::string t) {
  std::transform(t.begin(), t.end(), t.begin(), ::tolower);
  return t;
}

std::string bytes(const fs::path& file) { return testfiles::fileText(file); }

// The query's table and the clauses that find its rows.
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
// Row `k` (from 0) of the query's result.
std::string rowOf(const Source& s, int k) {
  return "rowid = (SELECT rowid FROM " + s.table + (s.where.empty() ? "" : " WHERE " + s.where) +
         (s.order.empty() ? "" : " ORDER BY " + s.order) + " LIMIT 1 OFFSET " + std::to_string(k) + ")";
}

// What a spoil must give an output that read it.
enum class Due {
  Refused,    // one message naming it, nothing made
  Identical,  // exactly the output of the whole data
  AsDefault,  // exactly the output of the data with the list's default in its place
  Built,      // made with the value as it stands (a notice of what it shows aside)
};

// One spoilt thing: how it is spoilt, what each output that read it is due,
// and what a message refusing it names.
struct Spoil {
  std::string name;
  std::function<bool()> apply;
  std::map<std::size_t, Due> due;  // by output
  std::vector<std::string> named;  // a refusal names one of these
  // The data with the list's default in place of the spoil (AsDefault), and
  // its name, under which its outputs are built once.
  std::function<bool()> applyDefault;
  std::string defaultName;
  // The default is the printed text marked (kMark): the output is due with
  // the mark taken out.
  bool marked = false;
  bool mayBeOnRequest = false;  // the price may be billed "Preis auf Anfrage"
  bool beyondQuantity = false;  // a value beyond the largest quantity of one article (a sum)
};

constexpr const char* kOnRequest = "Preis auf Anfrage";

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// What an output did with a cell, over the notes of its build: a use that
// refuses a spoilt value outweighs a hint, and a hint a value no row reads.
// What a missing value reads as is kept as the SQL value of its row that
// reads so: a number, "" for an empty text (literal), or the column read in
// its place.
struct CellUse {
  walllists::ReadUse use = walllists::ReadUse::Unused;
  std::optional<std::string> missingReads;
  bool heard = false;
};
int weight(walllists::ReadUse use) {
  return use == walllists::ReadUse::Unused ? 0 : use == walllists::ReadUse::Hint ? 1 : 2;
}
void combine(CellUse& into, const walllists::ReadNote& note) {
  const std::optional<std::string> reading =
      note.emptyReadsColumn.empty() ? note.missingReads : std::optional<std::string>(note.emptyReadsColumn);
  if (!into.heard || weight(note.use) > weight(into.use)) {
    into.use = note.use;
    into.missingReads = reading;
  } else if (weight(note.use) == weight(into.use) && into.missingReads != reading) {
    // Two readings of one use: a missing value is refused unless both read it alike.
    into.missingReads.reset();
  }
  into.heard = true;
}

// What a spoil of a cell so used is due: NULL and '' as the list reads a
// missing value; any other spoil refused, taken as the default (a hint) or
// never read.
Due dueOf(const CellUse& c, const std::string& value) {
  if (c.use == walllists::ReadUse::Unused) return Due::Identical;
  if (c.use == walllists::ReadUse::Hint) return Due::AsDefault;
  return missingValue(value) && c.missingReads ? Due::AsDefault : Due::Refused;
}

std::string literal(const std::string& reading) {
  return reading.empty() ? "''" : reading;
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
    producers_ = &producers;
    std::map<std::string, Spoil> spoils;
    for (std::size_t p = 0; p < producers.size(); ++p) {
      SCOPED_TRACE(producers[p].name);
      RecordedReads reads;
      whole_.push_back(producers[p].make());
      ASSERT_TRUE(whole_.back().made);
      ASSERT_EQ(whole_.back().messages, std::vector<std::string>{});
      for (Spoil& s : spoilsOf(reads, p)) {
        auto [it, fresh] = spoils.try_emplace(s.name, s);
        if (!fresh) it->second.due.insert(s.due.begin(), s.due.end());
      }
    }
    for (auto& [name, s] : spoils) {
      SCOPED_TRACE(name);
      restore();
      if (!s.apply()) continue;  // a spoil the database does not take (the table's last column)
      for (const auto& [p, due] : s.due) {
        SCOPED_TRACE(producers[p].name);
        ++built_[due];
        check(producers[p].make(), p, due, s);
      }
    }
    restore();
    // Both ways, in every edition.
    EXPECT_GT(built_[Due::Refused], 10u);
    EXPECT_GT(built_[Due::Identical] + built_[Due::AsDefault], 0u);
  }

  std::map<Due, std::size_t> built() const { return built_; }

 private:
  std::vector<Spoil> spoilsOf(const RecordedReads& reads, std::size_t p) {
    std::vector<Spoil> out;
    // What the output says of each cell it read, by database, query, column
    // and row.
    using Cell = std::tuple<fs::path, std::string, std::string, int32_t>;
    std::map<Cell, CellUse> uses;
    // And of each field of an entry.
    std::map<std::pair<walllists::EntryPlace, int>, CellUse> fieldUses;
    for (const walllists::ReadNote& n : reads.uses.notes) {
      if (n.entry)
        combine(fieldUses[{*n.entry, n.field}], n);
      else
        combine(uses[{fs::path(kav::nativePath(n.database)).lexically_normal(), n.source, lower(n.column), n.row}], n);
    }
    // The reads of each query, and each column's use over the rows of its table.
    std::map<std::pair<fs::path, std::string>, std::map<std::string, std::map<int32_t, CellUse>>> queries;
    std::map<std::tuple<fs::path, std::string, std::string>, CellUse> tableColumns;
    for (const FieldRead& f : reads.fields) {
      const fs::path db = fs::path(kav::nativePath(f.database)).lexically_normal();
      if (!pristine_.count(db)) continue;
      const auto heard = uses.find({db, f.source, lower(f.column), f.row});
      if (heard == uses.end()) {
        ADD_FAILURE() << "read without its use: " << db.filename() << " \"" << f.source << "\" " << f.column
                      << " row " << f.row;
        continue;
      }
      queries[{db, f.source}][f.column][f.row] = heard->second;
      walllists::ReadNote as{"", "", "", 0, heard->second.use, heard->second.missingReads};
      combine(tableColumns[{db, sourceOf(f.source).table, lower(f.column)}], as);
    }
    for (const auto& [query, columnsRead] : queries) {
      const fs::path& db = query.first;
      const Source s = sourceOf(query.second);
      const auto columns = columnsOf(db, s.table);
      const std::string where = db.filename().string() + " " + s.table;
      const bool priceList = onRequest_ && db == databases_.back().lexically_normal();
      out.push_back(refused(p, "table " + where, [db, s] { return exec(db, "DROP TABLE " + s.table); }, {s.table}));
      // The rows of the key the query finds its rows by, or the first row of
      // a query by none.
      if (query.second.find("SELECT") != std::string::npos) {
        Spoil rows = refused(p, "row " + where + " " + s.where + " " + s.order, [db, s] {
          return exec(db, "DELETE FROM " + s.table + " WHERE " + (s.where.empty() ? rowOf(s, 0) : s.where));
        }, {s.table});
        rows.mayBeOnRequest = priceList;
        // A row read only for its hints reads their defaults without it.
        CellUse overRow;
        std::string defaults;
        for (const auto& [column, rowsRead] : columnsRead)
          for (const auto& [row, use] : rowsRead) {
            combine(overRow, {"", "", "", 0, use.use, use.missingReads});
            if (use.use == walllists::ReadUse::Hint)
              defaults += "UPDATE " + s.table + " SET " + column + " = " + literal(use.missingReads.value_or("0")) +
                          " WHERE " + rowOf(s, row) + ";";
          }
        if (overRow.use == walllists::ReadUse::Hint || overRow.use == walllists::ReadUse::Unused) {
          rows.due[p] = overRow.use == walllists::ReadUse::Hint ? Due::AsDefault : Due::Identical;
          rows.applyDefault = [db, defaults] { return exec(db, defaults); };
          rows.defaultName = "default " + rows.name;
        }
        out.push_back(rows);
      }
      // The columns the query finds and orders its rows by.
      static const std::regex keyed(R"((\w+)\s*=)"), ordered(R"(([A-Za-z_]\w*))");
      for (const bool ordering : {false, true}) {
        const std::string& clause = ordering ? s.order : s.where;
        for (std::sregex_iterator it(clause.begin(), clause.end(), ordering ? ordered : keyed), end; it != end; ++it) {
          const std::string key = (*it)[1];
          if (lower(key) == "desc" || lower(key) == "asc") continue;
          out.push_back(refused(p, "column " + where + "." + key,
                                [this, db, s, key] { return dropColumn(db, s.table, key); }, {key}));
        }
      }
      for (const auto& [read, rows] : columnsRead) {
        const auto column = std::find_if(columns.begin(), columns.end(),
                                         [&](const auto& c) { return lower(c.first) == lower(read); });
        if (column == columns.end()) continue;
        const std::string name = column->first;
        const CellUse& overTable = tableColumns[{db, s.table, lower(name)}];
        Spoil dropped{"column " + where + "." + name, [this, db, s, name] { return dropColumn(db, s.table, name); },
                      {{p, dueOf(overTable, "NULL")}}, {name}};
        if (overTable.use != walllists::ReadUse::Hint && overTable.use != walllists::ReadUse::Unused)
          dropped.due[p] = Due::Refused;
        withDefault(dropped, overTable, db, "UPDATE " + s.table + " SET " + name + " = %s");
        out.push_back(dropped);
        const bool text = !numeric(column->second);
        // Each row with its own use, the rows of one use at once.
        std::map<std::pair<int, std::optional<std::string>>, std::vector<int32_t>> groups;
        for (const auto& [row, use] : rows) groups[{static_cast<int>(use.use), use.missingReads}].push_back(row);
        for (const auto& [group, rowsOfUse] : groups) {
          const CellUse use = rows.at(rowsOfUse.front());
          std::string at;
          for (int32_t r : rowsOfUse) at += (at.empty() ? "" : ",") + std::to_string(r);
          const auto update = [db, s, name, rowsOfUse](const std::string& value) {
            std::string sql;
            for (int32_t r : rowsOfUse) sql += "UPDATE " + s.table + " SET " + name + " = " + value + " WHERE " + rowOf(s, r) + ";";
            return exec(db, sql);
          };
          // A printed text, empty, reads as the list with that text empty.
          const bool printed = text && use.use == walllists::ReadUse::Printed && use.missingReads == "";
          for (const std::string& value : text ? kEmptiedTexts : kSpoiltValues) {
            if (value == "-1" && (kFlags.count(name) || kPrices.count(name))) continue;
            if (kFlags.count(name) && !missingValue(value) && value != "'abc'") continue;
            std::vector<std::string> named{name};
            if (name == priceColumn_) named.push_back("Der Preis des Artikels");
            Spoil v{"value " + where + "." + name + " = " + value + " where " + s.where + " rows " + at +
                        (printed ? " printed" : ""),
                    [update, value] { return update(value); }, {{p, dueOf(use, value)}}, named};
            if (printed) {
              const std::string mark = std::string("'") + kMark + "'";
              v.applyDefault = [update, mark] { return update(mark); };
              v.defaultName = "marked " + where + "." + name + " rows " + at + " where " + s.where;
              v.marked = true;
            } else if (v.due[p] == Due::AsDefault) {
              const std::string reading = literal(use.missingReads.value_or("0"));
              v.applyDefault = [update, reading] { return update(reading); };
              v.defaultName = "default " + where + "." + name + " = " + reading + " rows " + at + " where " + s.where;
            }
            out.push_back(v);
          }
        }
      }
    }
    for (const ValueRead& v : reads.values) {
      const std::map<int, FieldRule>* shape = shapeOf(v);
      if (!shape || v.value.empty()) continue;
      const walllists::EntryPlace place = v.place();
      if (std::none_of(fieldUses.begin(), fieldUses.end(), [&](const auto& u) { return u.first.first == place; }))
        ADD_FAILURE() << "entry read without its use: " << v.key << "@" << v.dialog << "/" << v.element << " #"
                      << v.index << " \"" << v.value << "\"";
      const std::vector<std::string> fields = walllists::entryFields(v.value);
      for (const auto& [field, rule] : *shape) {
        if (field > static_cast<int>(fields.size())) continue;
        // The value with the field made `value`, each field closed by its
        // ";" as before (a single value, a dialog's, has none).
        const auto text = [&](const std::string& value) {
          std::vector<std::string> spoilt = fields;
          spoilt[field - 1] = value;
          std::string t;
          for (std::size_t f = 0; f < spoilt.size(); ++f)
            t += spoilt[f] + (f + 1 < spoilt.size() || v.value.back() == ';' ? ";" : "");
          return t;
        };
        const std::string at = v.key + "@" + std::to_string(v.dialog) + "/" + std::to_string(v.element) + "#" +
                               std::to_string(v.index) + " field " + std::to_string(field);
        // A field the output reads the entry for but does not say it reads
        // is one no row of it reads; one it reads is read by its Part's rule.
        const auto heard = fieldUses.find({place, field});
        const bool read = heard != fieldUses.end() && heard->second.use != walllists::ReadUse::Unused;
        if (read && (heard->second.use != rule.use || heard->second.missingReads != rule.emptyReads))
          ADD_FAILURE() << at << " read as a " << useName(heard->second.use) << ", empty "
                        << heard->second.missingReads.value_or("refused") << "; its rule: a " << useName(rule.use)
                        << ", empty " << rule.emptyReads.value_or("refused");
        const std::string above = aboveAHundredThousand(fields[field - 1]);
        std::vector<std::string> values = kEntrySpoils;
        if (!above.empty()) values.push_back(above);
        for (const std::string& value : values) {
          const std::string spoilt = text(value);
          // An entry of a list by its number and field, a dialog's value by
          // its dialog and element.
          std::vector<std::string> named{"Eintrag " + std::to_string(v.index + 1) + ", Feld " + std::to_string(field),
                                         "Dialog " + std::to_string(v.dialog) + ", Element " + std::to_string(v.element)};
          // A key's row is missing by its key.
          if (value == above) named.push_back(value);
          Spoil e{"entry " + at + " = '" + value + "'", [v, spoilt] {
                    setEntry(v.place(), spoilt);
                    return true;
                  },
                  {{p, read ? entryDue(rule, value) : Due::Identical}}, named};
          e.beyondQuantity = withinBounds(walllists::ReadUse::Sum, value) &&
                             !withinBounds(walllists::ReadUse::Quantity, value);
          if (e.due[p] == Due::AsDefault) {
            const std::string reading = text(*rule.emptyReads);
            e.applyDefault = [v, reading] {
              setEntry(v.place(), reading);
              return true;
            };
            e.defaultName = "default entry " + at;
          }
          out.push_back(e);
          restores_.insert(v);
        }
      }
    }
    return out;
  }

  // The number fields of the list `v` belongs to; none when it has none.
  const std::map<int, FieldRule>* shapeOf(const ValueRead& v) const {
    for (const std::string& key : {v.key + "@" + std::to_string(v.dialog) + "/" + std::to_string(v.element), v.key}) {
      const auto shape = shapes_.find(key);
      if (shape != shapes_.end()) return &shape->second;
    }
    return nullptr;
  }

  // What a spoil `value` of an entry's field read by `rule` is due: an
  // empty one as the Part reads it, a number within the bounds of its use
  // built as it stands, any other refused.
  static Due entryDue(const FieldRule& rule, const std::string& value) {
    if (value.empty()) return rule.emptyReads ? Due::AsDefault : Due::Refused;
    return withinBounds(rule.use, value) ? Due::Built : Due::Refused;
  }

  Spoil refused(std::size_t p, std::string name, std::function<bool()> apply, std::vector<std::string> named) {
    return {std::move(name), std::move(apply), {{p, Due::Refused}}, std::move(named)};
  }

  // A column dropped is a missing value in every row: a hint's default.
  void withDefault(Spoil& s, const CellUse& use, const fs::path& db, const std::string& update) {
    const auto due = s.due.begin()->second;
    if (due != Due::AsDefault) return;
    const std::string reading = literal(use.missingReads.value_or("0"));
    std::string sql = update;
    sql.replace(sql.find("%s"), 2, reading);
    s.applyDefault = [db, sql] { return exec(db, sql); };
    s.defaultName = "default " + s.name + " = " + reading;
  }

  bool dropColumn(const fs::path& db, const std::string& table, const std::string& column) {
    if (exec(db, "ALTER TABLE " + table + " DROP COLUMN " + column)) return true;
    // Its indexes first; a key column is dropped with the table made anew.
    std::string rest;
    for (const auto& [name, type] : columnsOf(db, table))
      if (lower(name) != lower(column)) rest += (rest.empty() ? "" : ", ") + name;
    return exec(db, "CREATE TABLE Spoilt AS SELECT " + rest + " FROM " + table + "; DROP TABLE " + table +
                        "; ALTER TABLE Spoilt RENAME TO " + table);
  }

  void restore() {
    for (const auto& [db, content] : pristine_) std::ofstream(db, std::ios::binary | std::ios::trunc) << content;
    for (const ValueRead& v : restores_) setEntry(v.place(), v.value);
  }

  // The output `p` of the data with the list's default in place of the
  // spoil, built once.
  const Output& defaultOutput(const Spoil& s, std::size_t p) {
    const auto key = std::make_pair(s.defaultName, p);
    auto it = defaults_.find(key);
    if (it != defaults_.end()) return it->second;
    restore();
    EXPECT_TRUE(s.applyDefault()) << s.defaultName;
    Output o = (*producers_)[p].make();
    restore();
    EXPECT_TRUE(s.apply());
    return defaults_.emplace(key, std::move(o)).first->second;
  }

  void check(const Output& spoilt, std::size_t p, Due due, const Spoil& s) {
    const Output& whole = whole_[p];
    if (due == Due::AsDefault && s.marked) {
      const Output& marked = defaultOutput(s, p);
      ASSERT_TRUE(marked.made && marked.messages.empty())
          << "the text marked refuses: " << ::testing::PrintToString(marked.messages);
      EXPECT_EQ(spoilt.messages, std::vector<std::string>{}) << "refused for an empty printed text";
      const std::string shown = shownTexts(spoilt.content), due = shownTexts(marked.content);
      EXPECT_TRUE(spoilt.made && shown == due)
          << "made, but not as the list with that text empty reads" << difference(shown, due);
      return;
    }
    if (due == Due::AsDefault) {
      const Output& reading = defaultOutput(s, p);
      ASSERT_TRUE(reading.made && reading.messages.empty())
          << "the list's default in the cell refuses: " << ::testing::PrintToString(reading.messages);
      EXPECT_EQ(spoilt.messages, std::vector<std::string>{}) << "refused where the list reads its default";
      EXPECT_TRUE(spoilt.made && spoilt.content == reading.content) << "made, but not as with the list's default" << difference(spoilt.content, reading.content);
      return;
    }
    if (due == Due::Identical) {
      EXPECT_EQ(spoilt.messages, std::vector<std::string>{}) << "refused for a value no row reads";
      EXPECT_TRUE(spoilt.made && spoilt.content == whole.content)
          << "made, but not as from the whole data" << difference(spoilt.content, whole.content);
      return;
    }
    if (due == Due::Built) {
      // A sum beyond the largest quantity an order line of an export's file
      // takes is refused by its writer, naming the article.
      if (!spoilt.made && spoilt.messages.size() == 1 && s.beyondQuantity &&
          spoilt.messages[0].find(" passt nicht in sein Feld.") != std::string::npos)
        return;
      EXPECT_TRUE(spoilt.made) << "not made of a value within the bounds of its use: "
                               << ::testing::PrintToString(spoilt.messages);
      // What a list tells of what it shows (a wall picture not found) is no
      // refusal.
      for (const std::string& m : spoilt.messages)
        EXPECT_FALSE(m.ends_with(" Die Liste wird nicht erstellt.") || m.ends_with(" wird nicht geschrieben."))
            << "refused for a value within the bounds of its use: " << m;
      return;
    }
    if (spoilt.made && spoilt.messages.empty()) {
      if (s.mayBeOnRequest && spoilt.content != whole.content) {
        EXPECT_GT(occurrences(spoilt.content, kOnRequest), occurrences(whole.content, kOnRequest))
            << "made, but neither refused nor with its price on request";
        return;
      }
      ADD_FAILURE() << (spoilt.content == whole.content ? "made as from the whole data: the spoil never reached it"
                                                         : "made from data it bills or prints wrong");
      return;
    }
    ASSERT_EQ(spoilt.messages.size(), 1u) << ::testing::PrintToString(spoilt.messages);
    const std::string& message = spoilt.messages[0];
    EXPECT_FALSE(spoilt.made) << message;
    EXPECT_TRUE(spoilt.content.empty()) << "refused, but something was made";
    // Names are matched without regard to case, as the database matches them.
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
  const std::vector<Producer>* producers_ = nullptr;
  std::vector<Output> whole_;
  std::map<std::pair<std::string, std::size_t>, Output> defaults_;
  std::map<Due, std::size_t> built_;
};

// A fixture's keys renumbered above 100,000: the rows of the databases that
// carry them and the project's values that name them.
struct Renumbered {
  std::vector<std::pair<fs::path, std::string>> sql;
  std::function<void()> project;
};

// Each output built as before (the keys renumbered here print no number):
// a key is any key whose row is there.
void expectAlikeRenumbered(const std::vector<Producer>& producers, const Renumbered& r) {
  std::vector<Output> before;
  for (const Producer& p : producers) before.push_back(p.make());
  for (const auto& [db, sql] : r.sql) ASSERT_TRUE(exec(db, sql)) << sql;
  r.project();
  for (std::size_t p = 0; p < producers.size(); ++p) {
    SCOPED_TRACE(producers[p].name);
    ASSERT_TRUE(before[p].made);
    const Output after = producers[p].make();
    EXPECT_EQ(after.messages, std::vector<std::string>{});
    ASSERT_TRUE(after.made);
    EXPECT_TRUE(after.content == before[p].content) << difference(after.content, before[p].content);
  }
}

using walllists::ReadUse;

// An article value: the article, a key, and its quantity, or its sum in the
// project's sum lists.
const std::map<int, FieldRule> kArticleValue = {{1, {ReadUse::Key}}, {2, {ReadUse::Quantity}}};
const std::map<int, FieldRule> kArticleSum = {{1, {ReadUse::Key}}, {2, {ReadUse::Sum}}};

// A wall: its type a key, its planking a thickness (empty: none, as 0), its
// number printed, its count of identical walls; a detail line's product
// and a profile's kind keys, its length or pieces a quantity.
const EntryShapes kOlShapes = {
    {"Material", {{1, {ReadUse::Key}}, {2, {ReadUse::Quantity, "0"}}, {3, {ReadUse::Printed}}, {6, {ReadUse::Count}}}},
    {"MaterialWand", kArticleValue},
    {"ModuleWand", kArticleValue},
    {"ZusatzModuleWand", kArticleValue},
    {"ArtikelWand", kArticleValue},
    {"ZusatzArtikelWand", kArticleValue},
    {"MaterialArtikel", kArticleValue},
    {"SummenGrundbauteile", kArticleSum},
    {"SummenModule", kArticleSum},
    {"SummenModulbefestigungen", kArticleSum},
    {"SummenBetätigungsplatten", kArticleSum},
    {"SummenAnschlusseinheiten", kArticleSum},
    {"SummenWannenaufbau", kArticleSum},
    {"SummenZubehör", kArticleSum},
    {"DetailWand", {{2, {ReadUse::Key}}, {3, {ReadUse::Key}}, {5, {ReadUse::Quantity}}}},
};

class OlSpoilt : public OlOutputs<OlPrices> {
 protected:
  void SetUp() override {
    OlOutputs::SetUp();
    // One wall with its dimensions printed, a profile, connectors, the tape,
    // a WC element and an actuator plate, an extra element and a shelf; a
    // rail pair as the project's single article; a sum in every material
    // group.
    set(-2, 0, "Material", "1;18;7;Bad;1200 x 1150 mm;1;1200;1150;2400;150;1120;");
    set(94, 1178, "Value", "1");
    set(-2, 7, "MaterialWand", "1;2400;");
    program::SetContainerValue(0, -2, 7, "MaterialWand", "2;3;", true);
    program::SetContainerValue(0, -2, 7, "MaterialWand", "138;2;", true);
    set(-2, 7, "ModuleWand", "10;1;");
    set(-2, 7, "ZusatzModuleWand", "11;1;");
    set(-2, 7, "ArtikelWand", "20;1;");
    set(-2, 7, "ZusatzArtikelWand", "33;1;");
    set(-2, 7, "DetailWand", "1;1;1;1;1200;");
    program::SetContainerValue(0, -2, 7, "DetailWand", "2;10;0;1;1;", true);
    set(-2, 0, "MaterialArtikel", "21;1;");
    set(-2, 0, "SummenGrundbauteile", "1;2400;");
    program::SetContainerValue(0, -2, 0, "SummenGrundbauteile", "2;3;", true);
    set(-2, 0, "SummenModule", "10;1;");
    program::SetContainerValue(0, -2, 0, "SummenModule", "11;1;", true);
    set(-2, 0, "SummenModulbefestigungen", "16;2;");
    set(-2, 0, "SummenBetätigungsplatten", "20;1;");
    program::SetContainerValue(0, -2, 0, "SummenBetätigungsplatten", "21;1;", true);
    set(-2, 0, "SummenAnschlusseinheiten", "26;1;");
    set(-2, 0, "SummenWannenaufbau", "31;1;");
    set(-2, 0, "SummenZubehör", "138;2;");
    program::SetContainerValue(0, -2, 0, "SummenZubehör", "33;1;", true);
    set(94, 1183, "Value", "0");
    program::app().GaebWriter = automation::CreateObject("IGaeb90");
  }
};

TEST_F(OlSpoilt, EveryReadSpoiltIsRefusedOrNeverReachesTheList) {
  SpoiltData({root / "OL" / "OL.mdb", root / "OL" / "Preise" / "Preisliste2026.mdb"}, kOlShapes, "EPreisinEuro")
      .run(producers());
}

// The articles without rules of their own; and the wall, whose longer
// number its column prints smaller.
TEST_F(OlSpoilt, EveryKeyRenumberedAboveAHundredThousandBuildsAlike) {
  Renumbered r;
  const fs::path dialog = root / "OL" / "OL.mdb", prices = root / "OL" / "Preise" / "Preisliste2026.mdb";
  r.sql = {{dialog, "UPDATE OLMaterial SET ID = ID + 100000 WHERE ID IN (2, 10, 20)"},
           {prices, "UPDATE Preise SET ProduktID = ProduktID + 100000 WHERE ProduktID IN (2, 10, 20)"}};
  r.project = [this] {
    set(-2, 7, "MaterialWand", "1;2400;");
    program::SetContainerValue(0, -2, 7, "MaterialWand", "100002;3;", true);
    program::SetContainerValue(0, -2, 7, "MaterialWand", "138;2;", true);
    set(-2, 7, "ModuleWand", "100010;1;");
    set(-2, 7, "ArtikelWand", "100020;1;");
    set(-2, 7, "DetailWand", "1;1;1;1;1200;");
    program::SetContainerValue(0, -2, 7, "DetailWand", "2;100010;0;1;1;", true);
    set(-2, 0, "SummenGrundbauteile", "1;2400;");
    program::SetContainerValue(0, -2, 0, "SummenGrundbauteile", "100002;3;", true);
    set(-2, 0, "SummenModule", "100010;1;");
    program::SetContainerValue(0, -2, 0, "SummenModule", "11;1;", true);
    set(-2, 0, "SummenBetätigungsplatten", "100020;1;");
    program::SetContainerValue(0, -2, 0, "SummenBetätigungsplatten", "21;1;", true);
  };
  expectAlikeRenumbered(producers(), r);
  set(-2, 0, "Material", "1;18;100007;Bad;1200 x 1150 mm;1;");
  for (const char* list : {"MaterialWand", "ModuleWand", "ArtikelWand", "DetailWand", "WandCode"}) {
    const int32_t n = container().call("GetDialogDataCount", {0, -2, 7, std::string(list)}).toInt();
    for (int32_t i = 0; i < n; ++i)
      program::SetContainerValue(0, -2, 100007, list, program::GetContainerValue(0, -2, 7, list, i), i > 0);
    set(-2, 7, list, "");
  }
  for (const Producer& p : producers()) {
    SCOPED_TRACE(p.name);
    const Output o = p.make();
    EXPECT_TRUE(o.made);
    EXPECT_EQ(o.messages, std::vector<std::string>{});
  }
}

class VeltSpoilt : public VeltOutputs {
 protected:
  void SetUp() override {
    VeltOutputs::SetUp();
    // A wall of type 5 without a picture, with its base components, a
    // built-in element, an accessory and its parts.
    set(-2, 0, "Material", "5;1;Bad;OG;2;;");
    set(0, 0, "MaterialWand", "501;20;");
    set(0, 0, "MaterialEinbauten", "502;1;");
    set(0, 0, "DetailWand", "1;CW_Profil_50;1250;");
    set(-2, 0, "SummenGrundbauteile", "501;20;");
    set(94, 74, "Value", "1");
  }
};

TEST_F(VeltSpoilt, EveryReadSpoiltIsRefusedOrNeverReachesTheList) {
  // A wall: its type a key, its number printed, its count of identical
  // walls; a detail line's length a quantity.
  const EntryShapes shapes = {
      {"Material", {{1, {ReadUse::Key}}, {2, {ReadUse::Printed}}, {5, {ReadUse::Count}}}},
      {"MaterialWand", kArticleValue},
      {"MaterialEinbauten", kArticleValue},
      {"MaterialArtikel", kArticleValue},
      {"SummenGrundbauteile", kArticleSum},
      {"SummenObjekte", kArticleSum},
      {"DetailWand", {{3, {ReadUse::Quantity}}}}};
  SpoiltData({root / "VELT" / "VELT.mdb", root / "VELT" / "Preise" / "Preise2026.mdb"}, shapes, "PreisInEuro")
      .run(producers());
}

// The articles, the wall type (and its unplanked type) and the wall.
TEST_F(VeltSpoilt, EveryKeyRenumberedAboveAHundredThousandBuildsAlike) {
  Renumbered r;
  const fs::path dialog = root / "VELT" / "VELT.mdb", prices = root / "VELT" / "Preise" / "Preise2026.mdb";
  r.sql = {{dialog, "UPDATE VELTMaterial SET ArtikelID = ArtikelID + 100000 WHERE ArtikelID IN (501, 502)"},
           {prices, "UPDATE Preise SET ArtikelID = ArtikelID + 100000 WHERE ArtikelID IN (501, 502)"},
           {dialog, "UPDATE DruckATexte SET WandID = WandID + 100000 WHERE WandID IN (5, 105)"}};
  r.project = [this] {
    // The wall's detail picture, by its number.
    fs::copy_file(root / "VELT" / "3ds" / "1.bmp", root / "VELT" / "3ds" / "100001.bmp");
    set(-2, 0, "Material", "100005;100001;Bad;OG;2;;");
    set(0, 0, "MaterialWand", "100501;20;");
    set(0, 0, "MaterialEinbauten", "100502;1;");
    set(-2, 0, "SummenGrundbauteile", "100501;20;");
    set(-2, 0, "SummenObjekte", "100502;2;");
    set(-2, 0, "MaterialArtikel", "100502;2;");
  };
  expectAlikeRenumbered(producers(), r);
}

// The article lists of two articles.
class ArticleSpoilt : public EachEdition<ArticleOutputs> {
 protected:
  void SetUp() override {
    ArticleOutputs::SetUp();
    articles({"4711;0;2;", "4712;1;3;"});
    program::app().GaebWriter = automation::CreateObject("IGaeb90");
  }
};

TEST_P(ArticleSpoilt, EveryReadSpoiltIsRefusedOrNeverReachesTheList) {
  const fs::path folder = root / editionCode;
  SpoiltData({folder / (editionCode + ".mdb"), folder / "Preise" / "Preise2026.mdb"}, 
             // The second number is only printed: empty, none (0).
             {{"Material", {{1, {ReadUse::Key}}, {2, {ReadUse::Printed, "0"}}, {3, {ReadUse::Quantity}}}}},
             "PreisInEuro")
      .run(producers());
}

TEST_P(ArticleSpoilt, EveryKeyRenumberedAboveAHundredThousandBuildsAlike) {
  Renumbered r;
  const fs::path folder = root / editionCode, dialog = folder / (editionCode + ".mdb");
  for (const char* table : {"RUVAMaterial", "DruckMTexteKurz", "DruckATexteKurz", "DruckATexteLang", "DruckKTexteKurz"})
    r.sql.push_back({dialog, std::string("UPDATE ") + table + " SET ArtikelID = ArtikelID + 100000"});
  r.sql.push_back({folder / "Preise" / "Preise2026.mdb", "UPDATE Preise SET ArtikelID = ArtikelID + 100000 WHERE ArtikelID > 1"});
  r.project = [this] { articles({"104711;0;2;", "104712;1;3;"}); };
  expectAlikeRenumbered(producers(), r);
}
INSTANTIATE_TEST_SUITE_P(Editions, ArticleSpoilt, ::testing::Values("RU", "ZN"), editionName);

// The KELVARO tender of two products with their prices.
class KelvaroSpoilt : public KelvaroOutputs {
 protected:
  void SetUp() override {
    KelvaroOutputs::SetUp();
    material({"100;12-345;2;", "200;67-890;1;"});
  }
};

TEST_F(KelvaroSpoilt, EveryReadSpoiltIsRefusedOrNeverReachesTheList) {
  SpoiltData({folder() / "KELVARO.mdb", folder() / "Preise" / "Preise.mdb"}, 
             {{"Material", {{1, {ReadUse::Key}}, {3, {ReadUse::Quantity}}}}}, "PreisInEuro",
             true)
      .run(producers());
}

TEST_F(KelvaroSpoilt, EveryKeyRenumberedAboveAHundredThousandBuildsAlike) {
  Renumbered r;
  r.sql = {{folder() / "KELVARO.mdb", "UPDATE DruckATexte SET ProduktID = ProduktID + 100000"},
           {folder() / "Preise" / "Preise.mdb", "UPDATE Preise SET ProduktID = ProduktID + 100000 WHERE ProduktID > 1"}};
  r.project = [this] { material({"100100;12-345;2;", "100200;67-890;1;"}); };
  expectAlikeRenumbered(producers(), r);
}

// The heat-exchanger offer and data sheet of the type QX 120, its one row of
// NOVRADATA; the offer's count of heat exchangers.
class HeatSpoilt : public EachEdition<HeatOutputs> {
 protected:
  void SetUp() override {
    HeatOutputs::SetUp();
    sql(folder() / (editionCode + ".mdb"), "DELETE FROM NOVRADATA WHERE ID = 9");
  }
};

TEST_P(HeatSpoilt, EveryReadSpoiltIsRefusedOrNeverReachesTheList) {
  SpoiltData({folder() / (editionCode + ".mdb"), folder() / "Preise" / "Preise.mdb"}, 
             {{"Caption@1/417", {{1, {ReadUse::Quantity}}}}},
             "PreisInEuro", true)
      .run(producers());
}

// The type's row and its price row, and its product kind.
TEST_P(HeatSpoilt, EveryKeyRenumberedAboveAHundredThousandBuildsAlike) {
  Renumbered r;
  const fs::path dialog = folder() / (editionCode + ".mdb"), prices = folder() / "Preise" / "Preise.mdb";
  r.sql = {{dialog, "UPDATE NOVRADATA SET ID = 100007 WHERE ID = 7"},
           {dialog, "UPDATE DruckATexte SET Art = 100003 WHERE Art = 3"},
           {prices, "UPDATE Preise SET ID = 100007, Art = 100003 WHERE ID = 7"}};
  r.project = [] {};
  expectAlikeRenumbered(producers(), r);
}
INSTANTIATE_TEST_SUITE_P(Editions, HeatSpoilt, ::testing::Values("QVM", "KVM"), editionName);

}  // namespace
}  // namespace kav::listtest
