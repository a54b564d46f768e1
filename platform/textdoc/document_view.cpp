/*
 * Implements the read-only page view: it shows either its own editor's document, copied in by
 * setDocument, or another editor's through shown_, and every accessor picks between them via
 * editor() and layout(). Its own layout is built lazily and dropped on each relayout, while a
 * shown editor's layout comes from pageLayout. Pages are stacked vertically with kGap pixels
 * around them, scaled from twips by the logical DPI, and painting, scroll ranges and hit testing
 * all derive positions from pageOrigin. A left press sets the selection anchor, a drag with the
 * left button extends the selection from it, and every press is passed on to the mouse-down
 * handler.
 */
#include "platform/textdoc/document_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "platform/textdoc/clipboard_rtf.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/page_counter.h"

namespace kav::textdoc {
namespace {

constexpr int kGap = 12;  // pixels around and between pages

// The numbers match the ones the header announces; any other button reports 0.
int buttonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

}  // namespace

DocumentView::DocumentView(QWidget* parent)
    : QAbstractScrollArea(parent), editor_(std::make_unique<Editor>()) {
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setAutoFillBackground(false);
  // relayout only drops the cached layout and, while the widget is hidden as it is here, leaves
  // the scroll bars alone, so nothing is laid out yet.
  relayout();
}

DocumentView::~DocumentView() = default;

void DocumentView::setDocument(const Document& doc) {
  // Clearing shown_ first makes the view's own editor current again; Editor::document() marks
  // everything changed before the copy, so its positions start anew.
  shown_ = nullptr;
  editor_->document() = doc;
  editor_->selectPart(kMainText);
  editor_->setSelectionStart(0);
  // A negative anchor keeps a drag begun before from extending a selection into the new document.
  anchor_ = -1;
  relayout();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

void DocumentView::showEditor(Editor& editor) {
  // The own document is emptied so no copy is held while another editor's is shown.
  editor_->document() = Document();
  shown_ = &editor;
  shown_->selectPart(kMainText);
  shown_->setSelectionStart(0);
  anchor_ = -1;
  relayout();
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
}

// The view's own document is laid out when it is first needed: shown,
// painted or asked for its pages (a view made and never shown costs none).
const DocumentLayout& DocumentView::layout() const {
  // A shown editor's layout comes from pageLayout and is never cached in layout_.
  if (shown_) return pageLayout(*shown_);
  if (!layout_) layout_ = std::make_unique<DocumentLayout>(editor_->document());
  return *layout_;
}

Status DocumentView::loadRtfFile(const std::string& path) {
  Editor loaded;
  Status status = loaded.loadRtfFile(path);
  // Only a successful load replaces the document; on an error the loaded editor is discarded.
  if (status) setDocument(loaded.document());
  return status;
}

const Document& DocumentView::document() const { return std::as_const(editor()).document(); }
int DocumentView::pageCount() const { return layout().pageCount(); }

void DocumentView::setSelection(int start, int length) {
  editor().setSelectionStart(start);
  editor().setSelectionLength(length);
  viewport()->update();
}

// The main text's length includes its final paragraph end.
void DocumentView::selectAll() { setSelection(0, document().parts.at(kMainText).length()); }
int DocumentView::selectionStart() const { return editor().selectionStart(); }
int DocumentView::selectionLength() const { return editor().selectionLength(); }
std::string DocumentView::selectedText() const { return editor().selectedText(); }
std::string DocumentView::selectedRtf() const { return editor().selectedRtf(); }
void DocumentView::copy() const { copySelection(editor()); }

// 1440 twips make an inch, so at 96 dpi a twip is 1/15 pixel and the default page width of 11906
// twips is about 794 pixels.
double DocumentView::pixelsPerTwip() const { return logicalDpiX() / 1440.0; }

QSize DocumentView::pagePixels() const {
  QSizeF twips = layout().pageSize();
  return QSize(qRound(twips.width() * pixelsPerTwip()), qRound(twips.height() * pixelsPerTwip()));
}

// A page is centred when the viewport is wider, else held kGap from the left; page n lies n-1 page
// heights and gaps below the first, e.g. with 1123-pixel pages page 3 starts at 12 + 2 * 1135 =
// 2282 before scrolling.
QPoint DocumentView::pageOrigin(int number) const {
  QSize page = pagePixels();
  int x = std::max(kGap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
  int y = kGap + (number - 1) * (page.height() + kGap) - verticalScrollBar()->value();
  return QPoint(x, y);
}

// The scroll ranges need the layout, so while hidden they wait for showEvent and the layout stays
// unbuilt.
void DocumentView::relayout() {
  layout_.reset();
  if (isVisible()) updateScrollBars();
  viewport()->update();
}

void DocumentView::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  updateScrollBars();
}

void DocumentView::updateScrollBars() {
  QSize page = pagePixels();
  // A gap above, then each page followed by a gap; the scroll range is the part that does not fit
  // the viewport, never below 0.
  int height = kGap + layout().pageCount() * (page.height() + kGap);
  int width = page.width() + 2 * kGap;
  verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(std::max(1, page.height() / 20));
  horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
}

void DocumentView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), QColor(128, 128, 128));
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  QSize size = pagePixels();
  // The editor's selection as the range [from, to), handed to each page to highlight.
  int from = editor().selectionStart(), to = from + editor().selectionLength();
  const DocumentLayout& pages = layout();
  for (int n = 1; n <= pages.pageCount(); ++n) {
    QRect page(pageOrigin(n), size);
    // Pages above the viewport are skipped and the loop stops at the first one below it, since
    // pages only move down as n grows.
    if (page.bottom() < 0) continue;
    if (page.top() > viewport()->height()) break;
    painter.fillRect(page, Qt::white);
    painter.save();
    painter.translate(page.topLeft());
    // After the translation and scaling, paintPage draws in twips from the page's top left.
    painter.scale(pixelsPerTwip(), pixelsPerTwip());
    pages.paintPage(painter, n, from, to);
    painter.restore();
  }
}

void DocumentView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

int DocumentView::positionAt(QPoint point) const {
  QSize size = pagePixels();
  const DocumentLayout& pages = layout();
  for (int n = 1; n <= pages.pageCount(); ++n) {
    QPoint origin = pageOrigin(n);
    // A point goes to the first page whose bottom plus half a gap lies below it, so the gap
    // between pages is split between them; the last page takes every point further down and page 1
    // every point above it.
    if (point.y() > origin.y() + size.height() + kGap / 2 && n < pages.pageCount()) continue;
    QPointF twips = QPointF(point - origin) / pixelsPerTwip();
    return pages.positionAt(n, twips);
  }
  // Reached only when the layout has no pages.
  return -1;
}

void DocumentView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  if (event->button() == Qt::LeftButton) {
    // The anchor is kept even when -1, which then stops dragging until a press lands on text.
    anchor_ = positionAt(event->position().toPoint());
    if (anchor_ >= 0) setSelection(anchor_, 0);
  }
  // The handler gets every button, the left one after the selection has been set, in viewport
  // pixels.
  if (mouseDown_) mouseDown_(buttonNumber(event->button()), event->position().toPoint().x(), event->position().toPoint().y());
}

void DocumentView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || anchor_ < 0) return;
  int pos = positionAt(event->position().toPoint());
  if (pos < 0) return;
  // Dragging backwards moves the start: anchor 10 and pos 4 give start 4, length 6.
  setSelection(std::min(anchor_, pos), std::abs(pos - anchor_));
}

void DocumentView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    copy();
  } else if (event->matches(QKeySequence::SelectAll)) {
    selectAll();
  } else {
    // Other keys go to the scroll area, which scrolls for the arrow and page keys.
    QAbstractScrollArea::keyPressEvent(event);
  }
}

}  // namespace kav::textdoc
