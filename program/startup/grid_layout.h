#pragma once
// The columns of a grid from a grid-definition table of the dialog database
// (the one GridTableName names; the product grids' is "Grid"): one
// definition row per column,
// in ID order, with its heading, its width in dialog units and, for the
// product grids, the column of table Preise it shows (RefCol). The first
// row also gives the heading row's height and the number of fixed columns.

#include <cstdint>
#include <string>
#include <vector>

namespace kav::controls {
class FlexGrid;
}

namespace kav::program {

struct GridColumns {
  // The grid column that the first definition row describes: 1 when the
  // grid numbers its rows in a column of its own (headed "Nr."), else 0.
  int firstDefined = 0;
  // The definition rows (0: the dialog has no grid definition) and the
  // Preise column of each grid column ("" where none).
  int definitions = 0;
  std::vector<std::string> sources;
};

enum class GridLayoutResult { NoHandle, Failed, NoDefinition, Laid };

// How the dialog grids look: whole rows are selected (with `rowRanges` the
// user may select a contiguous range of them, else one), the last column
// takes the room that is left, no focus frame.
void setDialogGridLook(controls::FlexGrid& g, bool rowRanges = false);

// Clears and hides `g`, then lays out its heading row and columns for
// `dialog` from the definition table `table`: definitions + 1 columns, two rows, one fixed row. Failed: the definition could not be read (general message 2 has
// been shown, also for a table name that is no plain identifier).
GridLayoutResult layOutGridColumns(controls::FlexGrid& g, const std::string& table, int32_t dialog,
                                   GridColumns& columns);

// Fills rows 1.. from a list of records (fields separated by ";"), from
// column `firstField` up to the last column; an empty field ends a record.
// With `rowNumbers` column 0 shows 1, 2, ...
void fillGridRecords(controls::FlexGrid& g, const std::vector<std::string>& records, int firstField, bool rowNumbers);

// A value in dialog units as twips: times the layout factor and the screen's
// twips per pixel, rounded to a 16-bit number (0 outside that range).
int gridTwips(int32_t units, float twipsPerPixel, float scale);

}  // namespace kav::program
