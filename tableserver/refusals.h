#pragma once
// Why a back end did not write a record, as the server answers or tells it.

#include <cstdint>
#include <string>

namespace kav::tableserver {

// The errors of Update and Delete on a result that cannot be changed and
// of an edit without a current record, as the Access engine words them.
inline constexpr const char* kReadOnlyResult = "Database or object is read-only.";
inline constexpr const char* kNoCurrentRecord = "No current record.";

// The engine's reason for refusing a record, as the user reads it.
std::string refusalText(const std::string& cause);
// Why a field's value keeps the record from being written, as the user
// reads it: the field does not take the value `given`, or, with a
// `longestText` above 0, a text longer than that.
std::string valueRefusalText(const std::string& field, const std::string& given, int32_t longestText = 0);
// Whether the cause is another connection's lock that outlasted the wait.
bool isLockedOut(const std::string& cause);
// Whether the cause lies in the database's file (read-only, its folder
// read-only, its disk full or failing), not in the record.
bool isUnwritable(const std::string& cause);
// Whether the cause is a disk that has no room for the record.
bool isDiskFull(const std::string& cause);

}  // namespace kav::tableserver
