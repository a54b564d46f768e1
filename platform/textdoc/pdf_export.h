#pragma once
// Saving pages as a PDF file. The file is written to a temporary file and
// renamed, so a failed save leaves no partial file and keeps an older one.

#include <string>
#include <vector>

#include "platform/base/status.h"

namespace kav::textdoc {

class DocumentLayout;

struct PdfSheets {
  std::vector<int> pages;   // in sheet order; empty: every page once
  bool landscape = false;   // sheets turned to landscape
  std::string title;        // the document's title in the file
};

Status writePdf(const DocumentLayout& layout, const std::string& path, const PdfSheets& sheets = {});

}  // namespace kav::textdoc
