#pragma once
// Putting laid-out pages on paper: one page on the current sheet of any paint
// device, and a run of sheets on a paged device (printer, PDF writer).

#include <vector>

#include "platform/textdoc/layout.h"

class QPainter;
class QPagedPaintDevice;

namespace kav::textdoc {

// Draws page `number` (from 1) on the painter's device at its natural size,
// from the sheet's top left corner; a sheet smaller than the page gets the
// page scaled down to fit. False for a page the document does not have.
bool paintPageOnSheet(const DocumentLayout& layout, QPainter& painter, int number);

// The pages of a print run in sheet order: every copy holds from..to.
std::vector<int> sheetSequence(int from, int to, int copies);

// Paints each of `pages` on a sheet of its own: a new sheet is started
// before every page but the first. The painter is open on `device`. Returns
// how many pictures could not be drawn.
int paintSheets(const DocumentLayout& layout, QPagedPaintDevice& device, QPainter& painter,
                const std::vector<int>& pages);

struct SheetsPainted {
  int sheets = 0;         // sheets painted
  int pages = 0;          // the document's pages
  bool complete = true;   // as DocumentLayout::complete
  LeftOut leftOut;        // of one copy
};
// The same of a document that is laid out meanwhile, without a copy: pages
// that come in rising order (a range, each copy of it) are painted as soon
// as each is laid out, and not kept; `pages` empty: every page once. Pages
// past the document's end are left out. `doc` must not change meanwhile.
SheetsPainted paintSheets(const Document& doc, QPagedPaintDevice& device, QPainter& painter,
                          const std::vector<int>& pages);

}  // namespace kav::textdoc
