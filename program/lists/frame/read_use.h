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
// value in the manufacturer's databases tells it where it read and as what.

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

// One read of a cell: its database, the query read, its column and the row
// of the query's result (from 0).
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
