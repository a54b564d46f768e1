#pragma once
// What pagination keeps of one page: runs of paragraph lines at their places
// and the table cells' frames, all in twips from the page's top left corner.
// A run names its paragraph in the layout's copy of the document, and what
// the layout keeps of it for painting, if anything: lines of which nothing is
// kept are laid out again when the page is painted.

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <vector>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

class LineGlyphs;
class ParagraphBox;

// What the page fields of a paragraph show.
struct PageNumbers {
  int page = 1;           // PAGE
  int pages = 1;          // NUMPAGES
  int sectionPages = 1;   // SECTIONPAGES
  bool operator==(const PageNumbers&) const = default;
};

// A page of a long list places thousands: the members are ordered so that
// none pads another.
struct PlacedLines {
  const Paragraph* paragraph = nullptr;
  QPointF origin;           // where the paragraph's own (0, 0) lies on the page
  double width = 0;         // the width it is laid out at
  double top = 0;           // the lines' extent on the page
  double bottom = 0;
  // What the layout keeps of the lines for painting (keptBox tells which):
  // the box it laid them out with, else the glyphs of its lines, else
  // nothing, when they are laid out again for painting. One pointer for
  // either: a list's pages place a million runs.
  const void* kept = nullptr;
  int startPos = 0;         // position of the paragraph's first character in its part
  int from = 0, to = 0;     // the paragraph's lines [from, to)
  int part = kMainText;     // the part the lines belong to
  int numberedPage = 0;     // page fields: the page it was laid out for (0: the page it is drawn on)
  bool numbered = false;    // it holds page fields
  bool keptBox = false;

  // The box kept (it may serve other paragraphs of the same content too), or
  // nullptr.
  const ParagraphBox* box() const { return keptBox ? static_cast<const ParagraphBox*>(kept) : nullptr; }
  // Else the glyphs kept, or nullptr.
  const LineGlyphs* glyphs() const { return keptBox ? nullptr : static_cast<const LineGlyphs*>(kept); }
  void keep(const ParagraphBox* box, const LineGlyphs* glyphs) {
    keptBox = box != nullptr;
    kept = box ? static_cast<const void*>(box) : static_cast<const void*>(glyphs);
  }
};

struct PlacedCell {
  QRectF rect;
  Borders borders;
  QRgb shading = 0;         // the colour behind the cell (opaque); 0: none
};

struct LaidOutPage {
  std::vector<PlacedLines> lines;
  std::vector<PlacedCell> cells;

  void append(const LaidOutPage& other, double dy, double clipTop, double clipBottom);
};

}  // namespace kav::textdoc
