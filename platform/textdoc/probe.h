#pragma once
// A text dump of the document model: page setup, fonts and colours, every
// part with its paragraphs (character runs with their formatting, fields,
// pictures, breaks) and tables (per row and cell: start position, width,
// borders, text), then the fields and the bold runs. Two documents with the
// same dump are the same document; tests compare dumps.

#include <string>

namespace kav::textdoc {

struct Document;

std::string dumpDocument(const Document& doc);

}  // namespace kav::textdoc
