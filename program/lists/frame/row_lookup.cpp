/*
 * Opens the first row of a keyed query through FirstRow once and answers each column a list reads
 * as a Lookup that is found or missing with a named place. Each public reader first tells any read
 * listener how the column is used (noteUse), then reads the cell through cellText or straight from
 * the row. Each missing answer goes through miss, which notes it with the list being built before
 * returning it. When the query did not open, unopenedRow probes the database file, the table and
 * the named columns to say which one is absent. The hint readers never miss: they fall back to the
 * caller's default.
 */
#include "program/lists/frame/row_lookup.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/base/numbers.h"
#include "platform/base/paths.h"
#include "platform/dao/database_files.h"
#include "program/startup/app_state.h"
#include "program/startup/price_database.h"
#include "program/startup/table_handle.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/frame/first_row.h"
#include "program/lists/frame/limits.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/number_reading.h"

namespace kav::walllists {

namespace {

// Without its own query the row is found by key equality, e.g. table Preise, key column Artikel
// and value 138 give "SELECT * FROM Preise WHERE Artikel = 138 ORDER by ID".
std::string queryOf(const RowKey& key) {
  if (!key.query.empty()) return key.query;
  return "SELECT * FROM " + key.table + " WHERE " + key.keyColumn + " = " + key.keyValue + " ORDER by ID";
}

// Why the database cannot be read at all ("" when it can be opened).
std::string databaseProblem(const RowKey& key) {
  // The file counts as readable only when databaseFilesProblem reports nothing and the file
  // exists; a price list gets the price list's own message instead of the generic one.
  const std::string file = kav::resolvePath(kav::nativePath(key.database));
  if (dao::databaseFilesProblem(file).empty() && kav::fileExists(file)) return "";
  if (key.priceList) return program::unreadablePriceListMessage(key.database);
  return "Die Datenbank " + file + " kann nicht gelesen werden.";
}

}  // namespace

RowKey dialogRow(const std::string& table, const std::string& keyColumn, const std::string& keyName, int32_t value) {
  // The key value is the decimal text of `value`, so 138 becomes "138" in the query and in the
  // place a refusal names.
  return {program::app().DialogDatabasePath, table, keyColumn, keyName, std::to_string(value)};
}

RowKey priceListRow(const std::string& keyColumn, const std::string& keyName, int32_t value) {
  RowKey key{priceDatabaseFile(), "Preise", keyColumn, keyName, std::to_string(value)};
  // The flag makes rowPlace and databaseProblem speak of the price list rather than of a plain
  // file.
  key.priceList = true;
  return key;
}

RowLookup::RowLookup(RowKey key) : key_(std::move(key)) {
  // The query runs once here; every reader below works on this one result, so the constructor must
  // see the final key.
  row_ = std::make_unique<FirstRow>(key_.database, queryOf(key_));
}

RowLookup::~RowLookup() = default;

bool RowLookup::exists() { return row_->opened() && row_->recordCount() > 0; }

bool RowLookup::opened() const { return row_->opened(); }

// The key part is built from the name and value, then the note in brackets, e.g. "Artikel 138
// (Eintrag 1 der Wandliste)"; the table part says either "der Preisliste" or the file in brackets.
LookupPlace rowPlace(const RowKey& key, const std::string& column) {
  const std::string file = kav::nativePath(key.database);
  LookupPlace p;
  p.table = key.priceList ? "Tabelle " + key.table + " der Preisliste " + file : "Tabelle " + key.table + " (" + file + ")";
  if (!key.keyName.empty()) p.key = key.keyName + " " + key.keyValue;
  if (!key.keyNote.empty()) p.key += " (" + key.keyNote + ")";
  p.column = "Spalte " + column;
  return p;
}

LookupPlace RowLookup::place(const std::string& column) const { return rowPlace(key_, column); }

// The checks run in order: the database file, then opening the table through the table server,
// then the key column, ID, the read column and the further key columns; the first absent one is
// named. When all of them are there, the failure is still put down to the table.
Missing unopenedRow(const RowKey& key, const std::string& column) {
  Missing m;
  m.place = rowPlace(key, column);
  m.databaseMessage = databaseProblem(key);
  if (!m.databaseMessage.empty()) {
    m.why = MissingWhy::Database;
    return m;
  }
  program::TableHandle h(program::app().DBServer);
  if (!h.valid() || !h.open(key.database, key.table, false)) {
    m.why = MissingWhy::Table;
    return m;
  }
  std::vector<std::string> columns = {key.keyColumn, std::string("ID"), column};
  columns.insert(columns.end(), key.moreKeyColumns.begin(), key.moreKeyColumns.end());
  for (const std::string& named : columns) {
    // Empty names are skipped, so a key without a key column checks only the others.
    if (named.empty() || h.hasField(named)) continue;
    m.why = MissingWhy::Column;
    m.place.column = "Spalte " + named;
    return m;
  }
  m.why = MissingWhy::Table;
  return m;
}

template <class T>
Lookup<T> RowLookup::miss(Missing m) {
  // Noting here means no reader can return a missing answer without the list being refused for it.
  noteMissing(m);
  return Lookup<T>::notFound(std::move(m));
}

// Returns true with `out` filled when something is missing: an unopened query is diagnosed by
// unopenedRow, an empty result is a missing row, an absent field a missing column; false means the
// column is there.
bool RowLookup::missingColumn(const std::string& column, Missing& out) {
  if (!row_->opened()) {
    out = unopenedRow(key_, column);
    return true;
  }
  if (row_->recordCount() <= 0) {
    out.why = MissingWhy::Row;
    out.place = place(column);
    return true;
  }
  if (row_->hasField(column)) return false;
  out.why = MissingWhy::Column;
  out.place = place(column);
  return true;
}

void RowLookup::noteUse(const std::string& column, ReadUse use, std::optional<std::string> missingReads) const {
  // Notes are only built while a listener is set; the row is always 0 because only the first row
  // is read.
  if (!readsHeard()) return;
  noteRead({key_.database, queryOf(key_), column, 0, use, std::move(missingReads)});
}

Lookup<std::string> RowLookup::cellText(const std::string& column) {
  Missing m;
  // With no opened row the cell cannot be read at all, so missingColumn says whether the table,
  // the row or a column is to blame.
  if (!row_->opened() || row_->recordCount() <= 0) {
    missingColumn(column, m);
    return miss<std::string>(m);
  }
  std::string value = row_->text(column);
  // The server answers a column the result lacks as an empty text.
  if (value.empty() && missingColumn(column, m)) return miss<std::string>(m);
  return Lookup<std::string>::found(std::move(value));
}

std::string RowLookup::storedText(const std::string& column) {
  return storedNumberText(row_->text(column), row_->real(column));
}

Lookup<std::string> RowLookup::text(const std::string& column) {
  // The "" tells the listener that an empty cell reads as empty text rather than being refused.
  noteUse(column, ReadUse::Printed, std::string());
  return cellText(column);
}

Lookup<std::string> RowLookup::name(const std::string& column) {
  // No missing reading is given because an empty name is refused just below.
  noteUse(column, ReadUse::Printed);
  Lookup<std::string> found = cellText(column);
  if (found && found->empty()) return miss<std::string>({MissingWhy::Empty, place(column), ""});
  return found;
}

Lookup<std::string> RowLookup::textOr(const std::string& column, const std::string& instead) {
  if (readsHeard()) {
    ReadNote note{key_.database, queryOf(key_), column, 0, ReadUse::Printed};
    // The note carries the fallback column so the listener knows an empty cell is read from
    // `instead`.
    note.emptyReadsColumn = instead;
    noteRead(note);
  }
  Lookup<std::string> found = cellText(column);
  // A missing answer or a non-empty text is final; only an empty text falls back to the other
  // column.
  if (!found || !found->empty()) return found;
  // Without either text the row holds nothing to print in its place.
  noteUse(instead, ReadUse::Printed);
  Lookup<std::string> other = cellText(instead);
  if (other && other->empty()) return miss<std::string>({MissingWhy::Empty, place(instead), ""});
  return other;
}

Lookup<std::string> RowLookup::priceText(const std::string& column, bool onRequest) {
  // On request an empty cell reads as the price "0"; otherwise no missing reading is told, as an
  // empty price is refused.
  noteUse(column, ReadUse::Billed, onRequest ? std::optional<std::string>("0") : std::nullopt);
  return cellText(column);
}

Lookup<std::string> RowLookup::measureText(const std::string& column) {
  noteUse(column, ReadUse::Printed, std::string());
  Lookup<std::string> text = cellText(column);
  // An empty cell is passed on as "", which the list prints as nothing.
  if (!text || text->empty()) return text;
  const std::optional<double> number = wholeNumber(*text);
  const auto missing = [&](MissingWhy why) { return miss<std::string>({why, place(column), storedText(column)}); };
  // The text itself is returned unchanged; the number only checks it, e.g. "-3" is Negative and a
  // value above kLargestMeasure is TooLarge.
  if (!number || !std::isfinite(*number)) return missing(MissingWhy::NotANumber);
  if (*number < 0) return missing(MissingWhy::Negative);
  if (*number > kLargestMeasure) return missing(MissingWhy::TooLarge);
  return text;
}

Lookup<double> RowLookup::numberOf(const std::string& column, double lowest, double largest) {
  Lookup<std::string> text = cellText(column);
  if (!text) return Lookup<double>::notFound(text.missing());
  const auto missing = [&](MissingWhy why) { return miss<double>({why, place(column), storedText(column)}); };
  // Unlike measureText, an empty cell is missing here.
  if (text->empty()) return missing(MissingWhy::Empty);
  // The text tells whether the cell holds a number; the number itself is
  // read as the server reads it, with all its decimals.
  const std::optional<double> written = wholeNumber(*text);
  if (!written || !std::isfinite(*written)) return missing(MissingWhy::NotANumber);
  // The check runs on the server's real, so a text that parses but whose real is out of range is
  // still refused; TooLarge is checked before Negative, e.g. with lowest 0 a cell of -5 reports
  // Negative.
  const double value = row_->real(column);
  if (!std::isfinite(value) || value > largest) return missing(MissingWhy::TooLarge);
  if (value < lowest) return missing(MissingWhy::Negative);
  return Lookup<double>::found(value);
}

double RowLookup::serverReal(const std::string& column) { return row_->real(column); }

Lookup<double> RowLookup::number(const std::string& column, ReadUse use) {
  noteUse(column, use);
  return numberOf(column, -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity());
}

Lookup<double> RowLookup::quantity(const std::string& column, ReadUse use, double largest) {
  noteUse(column, use);
  return numberOf(column, 0, largest);
}

Lookup<int32_t> RowLookup::wholeOf(const std::string& column, int32_t largest) {
  // The double is read with no upper bound here; `largest` is applied after conversion.
  Lookup<double> number = numberOf(column, 0, std::numeric_limits<double>::infinity());
  if (!number) return Lookup<int32_t>::notFound(number.missing());
  std::optional<int32_t> value = toInt32(*number);
  // A value above `largest` is dropped, so it is reported as TooLarge like one toInt32 cannot
  // convert; a converted value that differs from the double is NotWhole.
  if (value && *value > largest) value.reset();
  if (!value || static_cast<double>(*value) != *number) {
    Missing m;
    m.why = value ? MissingWhy::NotWhole : MissingWhy::TooLarge;
    m.place = place(column);
    m.value = storedText(column);
    return miss<int32_t>(m);
  }
  return Lookup<int32_t>::found(*value);
}

Lookup<int32_t> RowLookup::whole(const std::string& column, ReadUse use) {
  noteUse(column, use);
  // This overload bounds the value only by the 32-bit range through wholeOf's default.
  return wholeOf(column);
}

Lookup<int32_t> RowLookup::whole(const std::string& column, ReadUse use, int32_t missing, int32_t largest) {
  noteUse(column, use, std::to_string(missing));
  // A missing row or column is missing; an empty cell is the list's reading.
  if (row_->opened() && row_->recordCount() > 0 && row_->hasField(column) && row_->text(column).empty())
    return Lookup<int32_t>::found(missing);
  return wholeOf(column, largest);
}

int32_t RowLookup::hint(const std::string& column, int32_t missing, int32_t lowest, int32_t highest) {
  // The listener is told the default as its decimal text.
  noteUse(column, ReadUse::Hint, std::to_string(missing));
  if (!row_->opened() || row_->recordCount() <= 0) return missing;
  const std::optional<double> number = wholeNumber(row_->text(column));
  // A fraction, a non-number or a value outside the range gives the default, e.g. lowest 1,
  // highest 5, missing 3: "7" and "2.5" read 3, "4" reads 4.
  if (!number || *number != std::floor(*number) || *number < lowest || *number > highest) return missing;
  return static_cast<int32_t>(*number);
}

std::string RowLookup::textHint(const std::string& column) {
  noteUse(column, ReadUse::Hint, std::string());
  // The field check keeps an absent column from reading as text.
  if (!row_->opened() || row_->recordCount() <= 0 || !row_->hasField(column)) return "";
  return row_->text(column);
}

bool RowLookup::flagHint(const std::string& column, bool missing) {
  // The default is told to the listener as "1" or "0".
  noteUse(column, ReadUse::Hint, missing ? "1" : "0");
  if (!row_->opened() || row_->recordCount() <= 0) return missing;
  const std::optional<double> number = wholeNumber(row_->text(column));
  // Any number but 0 is yes, e.g. "2" reads true and "0" false; a text that is no number gives
  // `missing`.
  return number ? *number != 0 : missing;
}

}  // namespace kav::walllists
