#pragma once
// Printing a laid-out document.
//
// Two ways, as the document windows use them: `paintPageOnSheet`
// (page_painter.h) draws one page on whatever device the caller holds, for a
// caller that runs its own page loop; `print` prints a whole range with
// copies in one go. Either way every page of every copy comes on a sheet of
// its own. `printWithDialog` is the windows' print command: it asks for
// printer, range, copies and orientation through the host UI service first.

#include <string>

#include "platform/base/status.h"

namespace kav::textdoc {

class DocumentLayout;
struct Document;
struct LeftOut;

struct PrintJob {
  std::string documentName;
  int fromPage = 1;
  int toPage = 0;             // 0: the last page
  int copies = 1;
  bool landscape = false;     // sheet orientation
  std::string printerName;    // "" = the default printer
  std::string outputFile;     // set: the sheets go to this PDF file
};

// Prints pages from..to (clamped to the document) `copies` times in that
// order: pages 2-3 twice give 2, 3, 2, 3. `leftOut`, when given, receives
// what the pages could not show.
Status print(const DocumentLayout& layout, const PrintJob& job, LeftOut* leftOut = nullptr);
// The same of a document laid out meanwhile and not copied (page_painter.h),
// for a whole list: pages past the document's end are left out (none left
// is an error). `leftOut`, when given, receives what the pages could not
// show.
Status print(const Document& doc, const PrintJob& job, LeftOut* leftOut = nullptr);

// The print command: the printer dialog offers copies 1 and pages 1 to the
// page count; a cancelled dialog prints nothing and is not an error.
// `landscape`, when given, is the orientation the dialog offers and receives
// the one the user chose (it stays when the dialog is cancelled); otherwise
// the dialog offers the orientation of the document's pages.
Status printWithDialog(const DocumentLayout& layout, const std::string& documentName,
                       const std::string& owner = "", bool* landscape = nullptr);

}  // namespace kav::textdoc
