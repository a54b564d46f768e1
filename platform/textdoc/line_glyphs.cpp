#include "platform/textdoc/line_glyphs.h"

#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kav::textdoc {
namespace {

// Characters that Qt draws in lines of their own or not as glyphs of the
// text: a line holding one (but a line separator ending it) is not taken.
bool separates(char16_t c) {
  return c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029 ||
         c == 0xFFFC;
}

// Characters that give no glyph to draw: a piece of text of nothing else is
// drawn by Qt (as an empty piece of text) but gives no glyph run. (Tabs are
// pieces of their own.)
bool invisible(QChar c) {
  const QChar::Category k = c.category();
  return c != QChar(u'\t') && (k == QChar::Other_Format || k == QChar::Other_Control ||
                                k == QChar::Separator_Line || k == QChar::Separator_Paragraph);
}

bool decorated(const QFont& f) { return f.underline() || f.overline() || f.strikeOut(); }

// A coordinate in 1/64 twips, as Qt's fixed-point numbers hold it; false
// for one off that grid or out of range.
bool fixed(double v, int32_t& out) {
  const double scaled = v * 64;
  if (!(std::abs(scaled) < std::numeric_limits<int32_t>::max()) || scaled != std::floor(scaled)) return false;
  out = static_cast<int32_t>(scaled);
  return true;
}

}  // namespace

// Takes lines one after another into room of its own that it keeps for the
// next paragraph; what a paragraph keeps goes to the store in its size.
class LineGlyphs::Taker {
 public:
  // Starts a paragraph whose fonts go among `fonts`.
  void start(Fonts& fonts) {
    fonts_ = &fonts;
    lines_.clear();
    ops_.clear();
    glyphs_.clear();
    packed_.clear();
  }

  bool addRuns(const QTextLayout& layout, int index, int from, int to, bool tabs, std::vector<Op>& ops) {
    const QString& text = layout.text();
    for (int k = from; k < to;) {
      if (text[k] == QChar(u'\t')) {
        if (tabs) ops.push_back(Op{Kind::Tab});
        ++k;
        continue;
      }
      // The text up to the next tab: a piece that begins with a character of
      // no glyph might be one of nothing else.
      if (invisible(text[k])) return false;
      int j = k;
      while (j < to && text[j] != QChar(u'\t')) ++j;
      const QList<QGlyphRun> runs = layout.lineAt(index).glyphRuns(k, j - k);
      k = j;
      for (const QGlyphRun& run : runs) {
        if (run.flags() != QGlyphRun::GlyphRunFlags()) return false;  // decorated, right to left, split ligature
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (indexes.size() != positions.size() || indexes.isEmpty()) return false;
        Op op{Kind::Glyphs};
        if (!fixed(positions.front().y(), op.y)) return false;
        for (qsizetype i = 0; i < indexes.size(); ++i) {
          int32_t x = 0, y = 0;
          if (!fixed(positions[i].x(), x) || !fixed(positions[i].y(), y) || y != op.y) return false;
          glyphs_.push_back(Glyph{indexes[i], x});
        }
        op.font = fonts_->indexOf(run.rawFont());
        if (op.font == Fonts::kFull) return false;
        op.end = static_cast<uint32_t>(glyphs_.size());
        ops.push_back(op);
      }
    }
    return true;
  }

  bool addLine(const QTextLayout& layout, int index, double top) {
    const size_t glyphsBefore = glyphs_.size();
    auto refuse = [&] {
      glyphs_.resize(glyphsBefore);
      return false;
    };
    const QTextLine line = layout.lineAt(index);
    const QString& text = layout.text();
    const int start = line.textStart();
    int end = start + line.textLength();
    if (start < 0 || end > text.size() || decorated(layout.font())) return false;
    // A line separator ends its line and draws nothing.
    if (end > start && text[end - 1] == QChar(QChar::LineSeparator)) --end;
    for (int i = start; i < end; ++i)
      if (separates(text[i].unicode())) return false;

    std::vector<Op>& ops = lineOps_;
    ops.clear();
    const QList<QTextLayout::FormatRange> formats = layout.formats();
    if (formats.isEmpty()) {
      // Qt draws the runs of text and nothing else.
      if (!addRuns(layout, index, start, end, false, ops)) return refuse();
    } else {
      // Each format sets its pen (its colour's, or the line's) before its
      // runs, a tab saves and restores the painter, and the line's pen comes
      // back at its end.
      bool visible = false;
      for (int i = start; i < end && !visible; ++i) visible = !text[i].isSpace() && !invisible(text[i]);
      bool pens = false;
      for (int s = start; s < end;) {
        const QTextLayout::FormatRange* format = nullptr;
        int e = end;
        for (const QTextLayout::FormatRange& f : formats) {
          if (f.start <= s && s < f.start + f.length) {
            if (format) return refuse();  // formats that overlap: Qt merges them
            format = &f;
            e = std::min(e, f.start + f.length);
          } else if (f.start > s) {
            e = std::min(e, f.start);
          }
        }
        Op pen{Kind::LinePen};
        if (format) {
          if (decorated(format->format.font()) || format->format.fontUnderline() ||
              format->format.hasProperty(QTextFormat::BackgroundBrush) ||
              format->format.hasProperty(QTextFormat::TextOutline) ||
              format->format.hasProperty(QTextFormat::TextVerticalAlignment))
            return refuse();
          const QBrush brush = format->format.foreground();
          if (brush.style() != Qt::NoBrush) {
            if (brush.style() != Qt::SolidPattern || brush.color().spec() != QColor::Rgb ||
                QBrush(QColor::fromRgba(brush.color().rgba())) != brush)
              return refuse();
            pen.kind = Kind::ColourPen;
            pen.colour = brush.color().rgba();
            pens = true;
          }
        }
        ops.push_back(pen);
        if (!addRuns(layout, index, s, e, true, ops)) return refuse();
        pens = pens || std::find(text.begin() + s, text.begin() + e, QChar(u'\t')) != text.begin() + e;
        s = e;
      }
      // Qt draws nothing at all of a line of blanks; whether it is one, only
      // its own measure knows.
      if (!visible && pens) return refuse();
      if (!ops.empty()) ops.push_back(Op{Kind::LinePen});
    }

    uint32_t drawn = static_cast<uint32_t>(glyphsBefore);
    for (Op& op : ops) {
      if (op.kind == Kind::Glyphs) drawn = op.end;
      op.end = drawn;
    }
    lines_.push_back(Line{static_cast<uint32_t>(ops_.size()), top});
    ops_.insert(ops_.end(), ops.begin(), ops.end());
    return true;
  }

  // What the lines taken keep, packed where all glyphs and steps fit, in
  // `store`; nullptr when it would take more than `room` bytes.
  const LineGlyphs* result(GlyphStore& store, long long room) {
    const bool packed = pack();
    const size_t needed = GlyphStore::roomFor<LineGlyphs>(1) + GlyphStore::roomFor<Line>(lines_.size()) +
                          GlyphStore::roomFor<Op>(ops_.size()) +
                          (packed ? GlyphStore::roomFor<Packed>(packed_.size()) : GlyphStore::roomFor<Glyph>(glyphs_.size()));
    if (static_cast<long long>(needed) > room) return nullptr;
    LineGlyphs out;
    out.lineCount_ = static_cast<uint32_t>(lines_.size());
    out.opCount_ = static_cast<uint32_t>(ops_.size());
    out.lines_ = store.copy(lines_.data(), lines_.size());
    out.ops_ = store.copy(ops_.data(), ops_.size());
    if (packed) out.packed_ = store.copy(packed_.data(), packed_.size());
    else out.glyphs_ = store.copy(glyphs_.data(), glyphs_.size());
    // Room taken by a very long paragraph goes.
    if (glyphs_.capacity() > kKeptRoom) *this = Taker();
    return store.copy(&out, 1);
  }

 private:
  static constexpr size_t kKeptRoom = 1 << 16;

  // The glyphs packed, and each run's first place in its op; false where
  // a glyph or a step does not fit.
  bool pack() {
    packed_.clear();
    for (const Glyph& g : glyphs_)
      if (g.index > 0xFFFF) return false;
    uint32_t begin = 0;
    for (Op& op : ops_) {
      if (op.kind != Kind::Glyphs) continue;
      for (uint32_t g = begin; g < op.end; ++g) {
        const int64_t step = g == begin ? 0 : static_cast<int64_t>(glyphs_[g].x) - glyphs_[g - 1].x;
        if (step < 0 || step > 0xFFFF) return false;
        packed_.push_back(Packed{static_cast<uint16_t>(glyphs_[g].index), static_cast<uint16_t>(step)});
      }
      op.x = glyphs_[begin].x;
      begin = op.end;
    }
    return true;
  }

  Fonts* fonts_ = nullptr;
  std::vector<Line> lines_;
  std::vector<Op> ops_, lineOps_;
  std::vector<Glyph> glyphs_;
  std::vector<Packed> packed_;
};

uint16_t LineGlyphs::Fonts::indexOf(const QRawFont& font) {
  for (size_t i = 0; i < fonts_.size(); ++i)
    if (fonts_[i] == font) return static_cast<uint16_t>(i);
  if (fonts_.size() >= kFull) return kFull;
  fonts_.push_back(font);
  return static_cast<uint16_t>(fonts_.size() - 1);
}

const LineGlyphs* LineGlyphs::take(const std::vector<Source>& lines, Fonts& fonts, GlyphStore& store, long long room) {
  static thread_local Taker taker;
  taker.start(fonts);
  for (const Source& l : lines)
    if (!taker.addLine(*l.layout, l.index, l.top)) return nullptr;
  return taker.result(store, room);
}

void LineGlyphs::draw(QPainter& painter, QPointF origin, int from, int to, const Fonts& fonts) const {
  from = std::max(from, 0);
  to = std::min(to, lineCount());
  for (int i = from; i < to; ++i) {
    const QPointF at = origin + QPointF(0, lines_[i].top);
    const QPen pen = painter.pen();
    const size_t last = i + 1 < lineCount() ? lines_[i + 1].firstOp : opCount_;
    for (size_t k = lines_[i].firstOp; k < last; ++k) {
      const Op& op = ops_[k];
      switch (op.kind) {
        case Kind::LinePen: painter.setPen(pen); break;
        case Kind::ColourPen: painter.setPen(QPen(QBrush(QColor::fromRgba(op.colour)), 0)); break;
        case Kind::Tab:
          painter.save();
          painter.restore();
          break;
        case Kind::Glyphs: {
          const uint32_t begin = k > 0 ? ops_[k - 1].end : 0;
          QList<quint32> indexes;
          QList<QPointF> positions;
          indexes.reserve(op.end - begin);
          positions.reserve(op.end - begin);
          const double y = op.y / 64.0;
          int32_t x = op.x;
          for (uint32_t g = begin; g < op.end; ++g) {
            if (packed_) {
              x += packed_[g].step;
              indexes.append(packed_[g].index);
            } else {
              x = glyphs_[g].x;
              indexes.append(glyphs_[g].index);
            }
            positions.append(QPointF(x / 64.0, y));
          }
          QGlyphRun run;
          run.setRawFont(fonts[op.font]);
          run.setGlyphIndexes(indexes);
          run.setPositions(positions);
          painter.drawGlyphRun(at, run);
          break;
        }
      }
    }
  }
}

}  // namespace kav::textdoc
