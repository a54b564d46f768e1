#pragma once
// Pagination of a document: the main text flows over pages of the document's
// size and margins; every page carries the header and footer parts it
// belongs to (parts 2 and 8 on the first page when the document has a title
// page, parts 1 and 4 everywhere else), and a header or footer taller than
// its margin pushes the main text away from the edge. Tables break between
// rows; a row that is taller than a page, or holds a form feed in a cell, is
// split between lines. Page-number fields show the page they are laid out on.
//
// The layout is a snapshot: it copies what it needs, so the document may
// change or go afterwards. Everything is measured in twips.

#include <QPointF>
#include <QSizeF>

#include <memory>
#include <vector>

#include "platform/textdoc/document.h"
#include "platform/textdoc/laid_out_page.h"

class QPainter;

namespace kav::textdoc {

class ParagraphBox;

class DocumentLayout {
 public:
  explicit DocumentLayout(const Document& doc);
  ~DocumentLayout();
  DocumentLayout(DocumentLayout&&) noexcept;
  DocumentLayout& operator=(DocumentLayout&&) noexcept;

  int pageCount() const { return static_cast<int>(pages_.size()); }
  QSizeF pageSize() const { return pageSize_; }
  const LaidOutPage& page(int number) const { return pages_.at(number - 1); }  // from 1

  // Draws page `number` (from 1) with the painter's unit being one twip and
  // (0, 0) the page's top left corner; main-text positions [selFrom, selTo)
  // are shown selected. Paints no background.
  void paintPage(QPainter& painter, int number, int selFrom = 0, int selTo = 0) const;

  // The main-text position nearest to a point of page `number`; -1 when the
  // page holds no main text.
  int positionAt(int number, QPointF point) const;

 private:
  friend class PageFlow;
  QSizeF pageSize_;
  std::vector<std::unique_ptr<ParagraphBox>> boxes_;
  std::vector<LaidOutPage> pages_;
};

// The number of pages of the document as it is now.
int pageCount(const Document& doc);

}  // namespace kav::textdoc
