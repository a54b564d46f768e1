#pragma once
// Writes the document model as RTF: every part in its header/footer group,
// tables with each row's widths and borders, fields and pictures, so that
// reading the text back gives the same model.

#include <string>

namespace kav::textdoc {

struct Document;

std::string writeRtf(const Document& doc);

}  // namespace kav::textdoc
