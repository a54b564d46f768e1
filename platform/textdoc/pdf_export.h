#pragma once
// Saving pages as a PDF file. The file is written to a temporary file and
// renamed, so a failed save leaves no partial file and keeps an older one.

#include <string>
#include <vector>

#include "platform/base/status.h"

namespace kav::textdoc {

class DocumentLayout;
struct Document;
struct LeftOut;

struct PdfSheets {
  std::vector<int> pages;   // in sheet order; empty: every page once
  bool landscape = false;   // sheets turned to landscape
  std::string title;        // the document's title in the file
};

// `leftOut`, when given, receives what the pages could not show (the file
// is written all the same).
inline constexpr const char* kNoSheets = "Das Dokument hat keine der Seiten, die ausgegeben werden sollen.";

Status writePdf(const DocumentLayout& layout, const std::string& path, const PdfSheets& sheets = {},
                LeftOut* leftOut = nullptr);

// The document laid out and written page by page: it is not copied, and
// each page goes once it is written (page_painter.h); it must not change
// meanwhile. Sheets past the document's last page are left out; none left
// is an error (kNoSheets).
Status writePdf(const Document& doc, const std::string& path, const PdfSheets& sheets = {},
                LeftOut* leftOut = nullptr);

}  // namespace kav::textdoc
