#pragma once
// What a list does with a value it reads, which decides the value's rule
// (lookup.h): a key finds a row, and any 32-bit key whose row is there is a
// key; a count, a quantity or a sum is billed as it stands, up to what a
// project can hold; a billed or printed value must be there and be what it
// says; a layout hint is read as the list's own default where it is missing
// or out of range; a value that no row of the list uses is not checked.
// Whole data always build, and only what would bill or print wrong refuses.
//
// While a listener is set (the tests that spoil the data), every read of a
// value in the manufacturer's databases, and of a field of an entry of the
// project's lists, tells it where it read and as what.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace kav::walllists {

enum class ReadUse {
  Key,       // finds a row
  Count,     // whole pieces, walls or packs
  Quantity,  // a measure that may have decimals
  Sum,       // a project's sum
  Billed,    // a price or time a bill multiplies
  Printed,   // shown as it stands
  Hint,      // a layout hint: missing or out of range, the list's default
  Unused,    // no row of the list reads it
};

// Where an entry of the project's lists stands in the dialog container:
// entry `index` (from 0) of list `key` of `dialog` and `element`. The
// container keeps one list under a dialog, an element and a key, whatever
// the product a reader names.
struct EntryPlace {
  int32_t dialog = 0;
  int32_t element = 0;
  std::string key;
  int32_t index = 0;
  auto operator<=>(const EntryPlace&) const = default;
};

// One read of a cell: its database, the query read, its column and the row
// of the query's result (from 0); or of field `field` (from 1) of the entry
// at `entry`, the others empty.
struct ReadNote {
  std::string database;
  std::string source;
  std::string column;
  int32_t row = 0;
  ReadUse use = ReadUse::Printed;
  // What a missing value (NULL, an empty cell) reads as where the list
  // gives it one: "" for a printed text, the default of a hint, the single
  // pieces of a packing unit; none where a missing value is refused.
  std::optional<std::string> missingReads;
  std::optional<EntryPlace> entry;
  int field = 0;
  // A text the list reads, where it is empty, as another column of its row
  // (a tender's long text as the article's name); "" where it reads none.
  std::string emptyReadsColumn;
};

class ReadListener {
 public:
  virtual ~ReadListener() = default;
  virtual void read(const ReadNote& note) = 0;
};

// Sets the listener (nullptr: none); returns the one set before.
ReadListener* listenToReads(ReadListener* listener);
// Whether a listener hears the reads: a reader builds its note only then.
bool readsHeard();
void noteRead(const ReadNote& note);

}  // namespace kav::walllists
