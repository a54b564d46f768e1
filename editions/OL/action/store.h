#pragma once
// The container's store seen from the demo library: values addressed by
// dialog, element and name, each a list of texts. A thin layer over the
// host's function tables; every method does nothing (or answers "") before
// the container has handed the store over.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kav_action.h"

namespace ol {

constexpr int32_t kMain = -2;  // dialog of the main window and the project

class Store {
 public:
  void attach(kav_map* dialogs) { dialogs_ = dialogs; }
  bool attached() const { return dialogs_ != nullptr; }
  // The container's store this one reads (its handle).
  const void* identity() const { return dialogs_; }
  const kav_host* host() const { return kav_host_of(dialogs_); }

  std::string get(int32_t dialog, int32_t element, const std::string& name, int32_t index = 0) const;
  // Whether get() would give `text`, without copying the value.
  bool holds(int32_t dialog, int32_t element, const std::string& name, int32_t index, std::string_view text) const;
  int32_t count(int32_t dialog, int32_t element, const std::string& name) const;
  std::vector<std::string> all(int32_t dialog, int32_t element, const std::string& name) const;
  // Replaces the list by one value.
  void set(int32_t dialog, int32_t element, const std::string& name, const std::string& value);
  // Adds a value at the end of the list.
  void appendValue(int32_t dialog, int32_t element, const std::string& name, const std::string& value);
  // Replaces the list by the values given (an empty list stays as a key).
  void setAll(int32_t dialog, int32_t element, const std::string& name, const std::vector<std::string>& values);
  // Removes every list of this name from the elements of a dialog.
  void removeNameEverywhere(int32_t dialog, const std::string& name);

  // The whole store as (dialog, element, name, values), in key order.
  struct Entry {
    std::string dialog, element, name;
    std::vector<std::string> values;
  };
  std::vector<Entry> dump() const;
  // Empties the store and fills it with entries.
  void replace(const std::vector<Entry>& entries);
  // The entry's list holds its values (made when there is none).
  void put(const Entry& entry);
  // Removes the entry's list, and its element and dialog when nothing else
  // is left in them.
  void remove(const Entry& entry);

 private:
  kav_list* list(int32_t dialog, int32_t element, const std::string& name, bool create) const;

  kav_map* dialogs_ = nullptr;
};

// Number formats of the project lists: "12", "1,44" (decimal comma).
std::string integerText(long long value);
std::string decimalText(double value, int decimals);
// A number with `decimals` places and a decimal point: "15.0", "15.5".
std::string fieldDecimalText(double value, int decimals);
// A decimal field's value as the user types it into the field, with at most
// `decimals` places: "15", "12.5".
std::string fieldNumberText(double value, int decimals);
// A number with a decimal comma and at most `decimals` places, whole ones
// without: "2", "2,5", "0,25".
std::string shortDecimalText(double value, int decimals);
// A number of a project file as the library writes it, read exactly:
// digits alone (a whole number within 32 bits: "1200"), or with a decimal
// comma and one to `decimals` places ("15,0", "2,5"); nullopt for any other
// text ("1,5" where a whole number is due, "1.5", "1e15", "nan", "0x10",
// " 1", "-1", "").
std::optional<int32_t> writtenWholeOf(std::string_view text);
std::optional<double> writtenDecimalOf(std::string_view text, int decimals);
// The leading number of a text; a decimal comma counts as a point. A number
// beyond the range of a double gives 0.
double numberOf(const std::string& text);
// numberOf() rounded to the nearest whole number, kept within 32 bits.
int32_t wholeNumberOf(const std::string& text);
// A count of pieces: the whole number before any decimal separator, as
// every list reads a single article's quantity ("2,50" is 2, "0,5" is 0).
int32_t piecesOf(const std::string& text);

}  // namespace ol
