#pragma once
// One wall of the demo edition's "Material" list ("type;planking;number;
// text;text;count;dimensions…"), as every list and export reads it: the
// wall type and the wall's number are keys (whole numbers from 1 within 32
// bits), the count of identical walls a whole number from 1 up, the
// planking a thickness from 0 up, or none where the field is empty. An entry
// that is not so is missing (lookup.h): the list is refused naming the entry
// and the field.

#include <cstdint>
#include <string>

namespace kav::walllists {

struct TenderTable;

// What a list or export reads of a wall entry beside the wall type and the
// wall's number, which each reads; a field it does not read is not checked.
// The dimensions (fields 7 on) are read where they are printed
// (dimensionLines).
struct WallReads {
  bool planking = false;  // field 2
  bool headers = false;   // fields 4 and 5
  bool count = false;     // field 6
};
constexpr WallReads kEveryWallField{true, true, true};

// False, noted with the list being built, when entry `index` (from 0) is
// not usable for a list that reads `reads` of it.
bool usableWallEntry(int32_t index, const std::string& entry, WallReads reads);

// A wall entry's fields by their positions, as usableWallEntry reads them,
// for every list and export alike: an empty field is an empty text and
// leaves the fields after it in their places.
struct WallFields {
  std::string type, planking, number;  // fields 1 to 3
  std::string first, second;           // fields 4 and 5, the header's texts
  std::string count;                   // field 6
  std::string dimensions;              // fields 7 on, as the entry holds them
};
WallFields wallFields(const std::string& entry);

// Notes with the list being built that field `field` of entry `index` is
// empty where the list prints its value.
void noteEmptyWallField(int32_t index, int field);

// The wall's header row `row` as the tender and the calculation print it:
// the wall's number after `prefix`, the header texts (an empty one leaves
// its cell as the template has it), the count of identical walls and its
// unit; "Wandanzahl" holds the count, which is returned. The number and the
// count print as they are read ("3" for "3,0"), not as the entry writes
// them.
int32_t wallHeaderRow(TenderTable& t, int32_t row, const WallFields& entry, const std::string& prefix);

}  // namespace kav::walllists
