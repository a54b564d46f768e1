#pragma once
// One paragraph laid out into lines at a given width, in twips.
//
// Lines come from QTextLayout; pictures stand in the text as a placeholder
// character as wide as the picture and raise their line's ascent. A form feed
// ends its line and asks for a new page behind it. Page fields show the
// numbers they are given. Laying out and drawing take time linear in the
// paragraph, also with tab stops of its own; drawing a few lines of a long
// paragraph touches only those.
//
// A long paragraph is laid out in pieces of some thousand characters, each
// ending behind its last whole line, so that the lines come out as from one
// piece. Only the pieces of a paragraph of moderate length are kept for
// drawing; those of a longer one are laid out again when drawn, a few at a
// time, so its memory stays a small multiple of its text.
//
// Each line occupies a slot: the line itself, plus the paragraph's space
// before (first slot) and after (last slot). Pagination moves whole slots.

#include <QFont>
#include <QTextLayout>

#include <memory>
#include <vector>

#include "platform/textdoc/document.h"
#include "platform/textdoc/laid_out_page.h"
#include "platform/textdoc/line_glyphs.h"

class QPainter;

namespace kav::textdoc {

struct LineSlot {
  double top = 0;         // slot edges in the paragraph's coordinates
  double bottom = 0;
  bool pageBreakAfter = false;
};

class ParagraphBox {
 public:
  // `startPos` is the position of the paragraph's first character in its part.
  ParagraphBox(const Document& doc, const Paragraph& para, double width, const PageNumbers& numbers, int startPos);
  ParagraphBox(const ParagraphBox&) = delete;
  ParagraphBox& operator=(const ParagraphBox&) = delete;

  const std::vector<LineSlot>& lineSlots() const { return slots_; }
  double height() const { return slots_.back().bottom; }
  double width() const { return width_; }
  int startPos() const { return startPos_; }
  int length() const { return length_; }  // characters incl. the paragraph end
  bool numbered() const { return numbered_; }       // holds page fields
  bool countsPages() const { return countsPages_; }  // holds NUMPAGES or SECTIONPAGES
  // Text that gave no lines (the text engine failed on it): the paragraph
  // then stands as one empty line, and the document is incomplete.
  bool failed() const { return failed_; }

  // Draws the lines [from, to) with the paragraph's origin at `origin`; the
  // part positions [selFrom, selTo) are shown selected. Returns how many
  // pictures among them could not be drawn (their data did not decode).
  int draw(QPainter& painter, QPointF origin, int from, int to, int selFrom = 0, int selTo = 0) const;

  // The glyphs of its lines (as LineGlyphs::take keeps them), to draw them
  // without laying the paragraph out again; nullptr where they would not
  // draw alike (line_glyphs.h), for a
  // paragraph with pictures and for one too long to keep its layout.
  const LineGlyphs* glyphs(LineGlyphs::Fonts& fonts, GlyphStore& store, long long room) const;

  // Lines laid out by all boxes so far: the work that pagination and
  // painting do, for tests of their cost.
  static long long linesLaidOut();

  // The part position nearest to a point in the paragraph's coordinates,
  // looking only at the lines [from, to).
  int positionAt(QPointF point, int from, int to) const;

 private:
  struct PictureSpot {
    int index;            // of the placeholder in the layout's text
    double width, height;
    // Decoded each time it is drawn (decoded_pictures.h keeps the smaller
    // ones a while): laying out and counting pages need only its size, and a
    // box kept for the whole document keeps no pixels.
    std::shared_ptr<const Picture> picture;
  };
  // A piece of the text laid out on its own: the lines [firstLine, firstLine
  // + lines) of the paragraph come from it, and stand `top` below the
  // paragraph's top.
  struct Piece {
    int start = 0, end = 0;  // the text laid out, in indexes of the whole text
    int firstLine = 0, lines = 0;
    double top = 0;
    mutable std::unique_ptr<QTextLayout> layout;
  };
  struct Line {
    int piece;
    int index;   // of the line in its piece's layout
    int start;   // in the whole text
    int length;
    double y;    // of the line in its piece's layout
  };
  int textIndex(int offset) const;  // paragraph offset -> index in the layout's text
  int offsetOf(int index) const;
  std::unique_ptr<QTextLayout> layOutPiece(int start, int end) const;
  const QTextLayout& pieceLayout(int piece) const;
  int lineAtIndex(int index) const;  // the line that holds a text index
  QTextLine qtLine(int line) const { return pieceLayout(lines_[line].piece).lineAt(lines_[line].index); }

  QString text_;
  QTextOption option_;
  QFont font_;
  QList<QTextLayout::FormatRange> formats_;
  bool ownFormats_ = false;
  double firstX_ = 0, otherX_ = 0;  // the lines' left edges
  double rightIndent_ = 0;
  bool keepPieces_ = true;  // every piece keeps its layout
  std::vector<Piece> pieces_;
  std::vector<Line> lines_;
  mutable std::vector<int> drawn_;  // pieces laid out again for drawing, the latest last
  std::vector<LineSlot> slots_;
  std::vector<PictureSpot> pictures_;
  std::vector<int> indexOfOffset_;  // one entry per paragraph offset, plus the end
  double width_ = 0;
  int startPos_ = 0;
  int length_ = 0;
  bool numbered_ = false;
  bool countsPages_ = false;
  bool failed_ = false;
};

}  // namespace kav::textdoc
