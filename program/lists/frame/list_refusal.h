#pragma once
// A list that cannot be made from its data. While a list is built, the first
// reason found is noted; after the build the list is refused with it: the
// document is emptied, the user is told, and the window that shows the list
// offers nothing to print, save, export or copy. Whatever the reason, a
// refused list goes this one way.

#include <cstdint>
#include <string>

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

struct Missing;

// Forgets the reason noted and the refusal of the last list; called before
// a list is built.
void clearRefusal();

// Notes why the list being built cannot be billed (a price or a rate); the
// first reason counts. A list that prints no prices is made all the same.
void noteRefusal(const std::string& reason);
// The reason noted ("" when none).
const std::string& notedRefusal();

// Notes what the manufacturer's data lack for the list being built, in a
// sentence naming it; the first reason counts. Such a list is never made.
void noteMissingData(const std::string& reason);
// Notes that the price list `file` cannot be read, naming it (and its
// journal where that is the cause) and where the user chooses another.
void notePriceListUnread(const std::string& file);
// Notes a lookup's missing answer (lookup.h) as what the list being built
// lacks; the first reason counts.
void noteMissing(const Missing& missing);
// Notes that the list table of the template loaded last has no cell at
// `row`, `column` for a text the list writes (a table narrower than the
// list), naming the template, the row and the column.
void noteNoCellInListTable(int row, int column);
// Whether the list being built lacks something already (a builder may stop).
bool listLacksData();
// After an export read its data: when they lack something, tells the user
// so, followed by `notWritten` ("Die GAEB-Datei wird nicht geschrieben."),
// and returns true: the export writes nothing.
bool refuseExportOnData(const std::string& notWritten);
// After a list was built: when its data lack something, the list is refused
// with that reason; true then.
bool refuseListOnData(textdoc::Editor& doc);
// What stands in the way of a list or export that bills prices: the data it
// lacks, else the price or setting it cannot bill ("" when nothing).
const std::string& notedPricedRefusal();

// Empties `doc`, tells the user `reason` + " Die Liste wird nicht erstellt."
// and marks the list refused.
void refuseList(textdoc::Editor& doc, const std::string& reason);
// The list's template `file` cannot be read (`why`, a sentence in German):
// the document is emptied, the user is told why, and the list is refused as
// any list that cannot be made.
void refuseUnreadTemplate(textdoc::Editor& doc, const std::string& file, const std::string& why);
// Whether the list built last was refused.
bool listRefused();

}  // namespace kav::walllists
