#pragma once
// The document of the article list window, without widgets: the template of
// the document kind, the list kind, and the builders of the material list,
// the tender, the calculation and the data sheet.

#include <cstdint>
#include <string>

#include "program/lists/frame/tender_table.h"

namespace kav::textdoc {
class Editor;
}

namespace kav::articlelists {

enum class ArticleOutcome {
  UnknownKind,   // message 11, empty document
  OtherEdition,  // not RU or ZN: empty document
  NoTemplate,    // the template could not be read (reported)
  Built,
  WindowClosed,  // the window was closed while it was built: nothing more is done
  RefusedPrice,  // a price or price setting cannot be billed (reported): the document stays empty
  RefusedData,   // the data lack what the list writes (reported): the document stays empty
};

// Whether the running edition lists articles (RU or ZN).
bool articleEdition();

// The template of a kind: "rtf\" [code "-"] kind ".rtf" in the manufacturer
// folder; the prefix unless print option 671 asks for the neutral one.
std::string templateFile(const std::string& kind);
// Sets ListKind from "frmListenDatei" and the tender-text option 661.
void Druckausgabeart();

class ArticleDocument {
 public:
  ArticleDocument(textdoc::Editor& doc, walllists::BuildHost host);

  // Reads the kind and the price settings, loads the template and builds.
  ArticleOutcome load();
  const std::string& templatePath() const { return template_; }
  int16_t Posnummer() const { return Posnummer_; }

 private:
  void build(const std::string& kind);
  void PrintIt(walllists::TenderTable& t);
  void PrintDatenblatt();

  textdoc::Editor& doc_;
  walllists::BuildHost host_;
  int32_t ZeilenNr = 0;
  int16_t Posnummer_ = 1;
  std::string template_;
  bool windowClosed_ = false;
};

}  // namespace kav::articlelists
