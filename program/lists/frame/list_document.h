#pragma once
// The document pipeline of the wall-list window, without widgets: which
// template the document kind loads, which of its tables are marked for
// filling, the list kind, and the builders that fill the template.

#include <cstdint>
#include <functional>
#include <string>

#include "program/lists/frame/list_edition.h"
#include "program/lists/frame/template_tables.h"
#include "program/lists/frame/tender_table.h"

namespace kav::textdoc {
class Editor;
}

namespace kav::walllists {

enum class LoadOutcome {
  NoHandle,        // no database handle: nothing written
  NoDatabase,      // table Framework unreadable: message 2
  UnknownKind,     // message 11, empty window
  OtherEdition,    // the window stays empty
  NoTemplate,      // the template could not be read (reported)
  Built,           // the document is built
  WindowClosed,    // the window was closed while it was built: nothing more is done
  RefusedPrice,    // a price or price setting cannot be billed (reported): the window stays empty
  RefusedData,     // the manufacturer's data lack what the list prints (reported): the window stays empty
};

// The template of a document kind: "rtf\" [prefix] kind ".rtf" in the
// manufacturer folder, with the prefix from print option 1239 and OLFusszeile.
std::string templateFile(const std::string& kind, bool olFooter);

// Deletes the empty rows at the end of a table's list (its first row stays):
// above the template's `rowsBelow` rows, the table's last.
void dropTrailingEmptyRows(textdoc::Editor& doc, int table, int rowsBelow = 0);
// Sets the list kind from "frmListenDatei".
void Druckausgabeart();

class ListDocument {
 public:
  ListDocument(textdoc::Editor& doc, BuildHost host, const ListEdition& edition);

  // The load pipeline from reading the document kind to the end of the build.
  LoadOutcome load();
  const std::string& caption() const { return caption_; }
  const std::string& templatePath() const { return template_; }

  void ListeAusschreibung();
  void ListeKalkulation();
  void ListeMaterial();
  void ListeDetails();

 private:
  void build(const ListPlan& plan);

  textdoc::Editor& doc_;
  BuildHost host_;
  const ListEdition& edition_;
  int32_t RowNumber = 0;
  std::string caption_ = "Ausgabe- Liste";
  std::string template_;
  bool windowClosed_ = false;
};

}  // namespace kav::walllists
