#pragma once
// The placement step of each control type: takes the next member of the
// type's pool, puts it into its frame, moves it, dresses it from the
// element and enters it into the tab order. Both builders use the same
// steps; `BuildState::builder` selects their few differences.

#include <string>
#include <vector>

namespace kav::program {

struct BuildState;
struct DialogElement;

void PlaceFrame(BuildState& b, const DialogElement& e);
void PlaceLabel(BuildState& b, const DialogElement& e);
void PlaceEdit(BuildState& b, const DialogElement& e);
void PlaceMemo(BuildState& b, const DialogElement& e);
void PlacePicture(BuildState& b, const DialogElement& e);
void PlaceButton(BuildState& b, const DialogElement& e);
void PlaceCheckBox(BuildState& b, const DialogElement& e);
void PlaceOption(BuildState& b, const DialogElement& e);
void PlaceCombo(BuildState& b, const DialogElement& e);
void PlaceComboList(BuildState& b, const DialogElement& e);
void PlaceGrid(BuildState& b, const DialogElement& e);
void PlaceList(BuildState& b, const DialogElement& e);

// Runs the step of the element's type; false for types no control shows.
bool PlaceElement(BuildState& b, const DialogElement& e);

// The entries of a "|"-separated caption; empty entries are skipped.
std::vector<std::string> splitCaption(const std::string& caption);
// The non-empty entries of column `column` of a lookup table of the dialog
// database, in the order of its ID. No entries for a table name that is no
// plain identifier starting with "DLLTAB".
std::vector<std::string> lookupEntries(const std::string& table, const std::string& column);
// The same with the empty entries: one per row.
std::vector<std::string> lookupColumn(const std::string& table, const std::string& column);
bool isLookupAction(const std::string& action);

}  // namespace kav::program
