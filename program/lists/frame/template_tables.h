#pragma once
// The numbered tables of a print window's RTF template: while the template
// loads, each table the component creates gets its identifier (the first
// 11, then 12, ...); afterwards the tables whose first cell holds their own
// identifier are listed in "TabellenID" (element 0 the first) and the numbers
// are cleared from the document.

#include <string>

#include "platform/base/status.h"
#include "platform/textdoc/rtf_reader.h"

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

// The identifier the component gives a created table (-32768 -> 11).
int tableIdentifier(int number);

// Loads the template file `path` whole into `doc`: a text cut short (one that
// ends inside an open group) is refused as a file that cannot be read is,
// saying so, and `doc` stays as it was.
Status loadWholeTemplate(textdoc::Editor& doc, const std::string& path, const textdoc::TableCreated& onTable = {});

// Loads the template (loadWholeTemplate); with `keepTableCount` the highest identifier handed
// out is kept in "Tabellenanzahl". Each table's rows below its first are
// noted: a list begins in the first row of its table, and the template's
// rows below it stay below the list.
Status loadTemplate(textdoc::Editor& doc, const std::string& file, bool keepTableCount = true);

// The rows the template loaded last holds below the first row of `table`.
int templateRowsBelow(int table);

// Records the tables whose first cell holds their identifier in "TabellenID"
// and clears that cell; returns how many there are.
int ListenTabellenNummer(textdoc::Editor& doc);

// For a list written into the fixed table `table`: an error saying so when
// the template lacks it.
Status holdsListTable(const textdoc::Editor& doc, int table);

// ListenTabellenNummer for a list written into its marked table: an error
// saying why when the template holds no table, or none whose first cell holds
// its identifier (the list would have nowhere to go).
Status markListTables(textdoc::Editor& doc);

}  // namespace kav::walllists
