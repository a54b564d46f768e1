#pragma once
// Conversions between stored SQLite values, the layer's Values and the
// texts that callers write into fields.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/regional.h"
#include "platform/base/status.h"
#include "platform/dao/value.h"

struct sqlite3_stmt;
struct sqlite3_value;

namespace kav::dao {

struct FieldInfo;

// The result column `column` of the current row, as a value of the DAO
// type. Its text lies in the statement's row or in `scratch`.
ValueView readColumn(sqlite3_stmt* stmt, int column, int daoType, std::string* scratch);
// The same for a column value already reached (valid while its row is).
ValueView readValue(sqlite3_value* value, int daoType, std::string* scratch);

// `text` converted into the type of `field`, as the engine converts a text
// assigned to a field: numbers and dates by the regional settings, texts
// checked against the field size. The result is ready to be bound.
Status valueFromText(const FieldInfo& field, std::string_view text, const RegionalSettings& regional, Value* out);

// Binds a value to parameter `index` (1-based).
void bindValue(sqlite3_stmt* stmt, int index, const Value& value);

// Dates are stored as "YYYY-MM-DD HH:MM:SS".
bool parseStoredDate(std::string_view text, double* oleDate);

// A date as a user writes it, whole: the regional short date ("31.12.2026",
// three numbers with one mark between each two) or the stored form
// ("2026-12-31", "2026-12-31T14:30"), either with a time of day after it
// ("14:30", "14:30:05"), or a time of day alone (on 30.12.1899); blanks
// around it allowed, nothing else before, between or after. nullopt for any
// other text and for a date no automation date stands for.
std::optional<double> dateFromText(std::string_view text, const RegionalSettings& regional);

// The calendar date and time of a date number, to the second; the last
// fraction of a second of the range's first and last day stays on that day.
CivilDate civilDate(double oleDate);

}  // namespace kav::dao
