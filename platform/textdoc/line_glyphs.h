#pragma once
// The glyphs of a paragraph's laid-out lines, kept so that the lines are
// drawn again without laying the paragraph out again: per line the runs of
// glyphs with their font and, per glyph, its index and place. Four bytes a
// glyph mostly, where the text engine's layout holds some dozens a character.
//
// Drawn, they paint what the layout's own lines paint, with the same changes
// of the painter's state in the same order (a formatted line sets the pen of
// each of its formats, saves and restores the painter at each tab and sets
// the line's pen back at its end), so that a PDF comes out byte for byte the
// same. A line that they cannot draw alike is not taken: underlined or
// right-to-left text, a glyph off its run's baseline, a line or paragraph
// separator inside a line, coloured text or a tab on a line of nothing else.

#include <QRawFont>
#include <QRgb>

#include <cstdint>
#include <vector>

#include "platform/textdoc/glyph_store.h"

class QPainter;
class QPointF;
class QTextLayout;

namespace kav::textdoc {

class LineGlyphs {
 public:
  // A line to take: line `index` of `layout`, `top` below the paragraph's top.
  struct Source {
    const QTextLayout* layout;
    int index;
    double top;
  };
  // The fonts of the glyphs, shared by the paragraphs of a layout.
  class Fonts {
   public:
    // The number of a font; kFull when there is no room for another.
    uint16_t indexOf(const QRawFont& font);
    const QRawFont& operator[](uint16_t index) const { return fonts_[index]; }
    static constexpr uint16_t kFull = 0xFFFF;

   private:
    std::vector<QRawFont> fonts_;
  };

  // The glyphs of `lines`, their fonts among `fonts`, kept in `store` (and
  // gone with it); nullptr when one of the lines would not draw alike or
  // they would take more than `room` bytes.
  static const LineGlyphs* take(const std::vector<Source>& lines, Fonts& fonts, GlyphStore& store, long long room);

  int lineCount() const { return static_cast<int>(lineCount_); }
  // Draws the lines [from, to) with the paragraph's origin at `origin`.
  void draw(QPainter& painter, QPointF origin, int from, int to, const Fonts& fonts) const;

 private:
  // What drawing a line does, in order.
  enum class Kind : uint8_t {
    LinePen,    // the pen the line began with
    ColourPen,  // a pen of `colour`, as Qt sets one for a format's colour
    Tab,        // the painter saved and restored
    Glyphs,     // glyphs [previous op's end, end) at baseline `y`
  };
  struct Op {
    Kind kind;
    uint16_t font = 0;   // among the layout's fonts
    uint32_t end = 0;    // of the glyphs drawn so far
    int32_t x = 0;       // packed: of the first glyph, 1/64 twips
    int32_t y = 0;       // 1/64 twips
    QRgb colour = 0;
  };
  struct Line {
    uint32_t firstOp;
    double top;
  };
  class Taker;  // takes the lines into room that it keeps for the next ones
  LineGlyphs() = default;

  // A glyph and its place, 1/64 twips; packed, the place as the step from
  // the glyph before in its run (the first one's place is its op's).
  struct Glyph {
    uint32_t index;
    int32_t x;
  };
  struct Packed {
    uint16_t index;
    uint16_t step;
  };

  // In the store: the lines, what drawing them does, and the glyphs, packed
  // where all fit, else as taken.
  const Line* lines_ = nullptr;
  const Op* ops_ = nullptr;
  const Packed* packed_ = nullptr;
  const Glyph* glyphs_ = nullptr;
  uint32_t lineCount_ = 0, opCount_ = 0;
};

}  // namespace kav::textdoc
