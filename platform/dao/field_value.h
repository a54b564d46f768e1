#pragma once
// Conversions between stored SQLite values, the layer's Values and the
// texts that callers write into fields.

#include <string>
#include <string_view>

#include "platform/base/status.h"
#include "platform/dao/value.h"

struct sqlite3_stmt;
struct sqlite3_value;

namespace kav {
class RegionalSettings;
}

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

}  // namespace kav::dao
