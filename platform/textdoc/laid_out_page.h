#pragma once
// What pagination puts on one page: runs of paragraph lines at their places
// and the table cells' frames, all in twips from the page's top left corner.

#include <QColor>
#include <QPointF>
#include <QRectF>

#include <vector>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

class ParagraphBox;

struct PlacedLines {
  const ParagraphBox* box = nullptr;
  int from = 0, to = 0;     // the box's lines [from, to)
  QPointF origin;           // where the box's own (0, 0) lies on the page
  double width = 0;         // the box's width
  int part = kMainText;     // the part the lines belong to
};

struct PlacedCell {
  QRectF rect;
  Borders borders;
  QColor shading;           // invalid: none
};

struct LaidOutPage {
  std::vector<PlacedLines> lines;
  std::vector<PlacedCell> cells;

  void append(const LaidOutPage& other, double dy);
};

}  // namespace kav::textdoc
