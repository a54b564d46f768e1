#include "platform/textdoc/paragraph_box.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <string>
#include <unordered_map>

#include "platform/textdoc/decoded_pictures.h"
#include "platform/textdoc/line_metrics.h"
#include "platform/textdoc/picture_data.h"
#include "platform/textdoc/qt_formats.h"

namespace kav::textdoc {
namespace {

// A picture stands in the text as a figure space (it takes no line break on
// either side and draws nothing), widened to the picture's width.
constexpr char16_t kPicturePlaceholder = 0x2007;
constexpr char16_t kZeroWidthSpace = 0x200B;

// A word longer than this is broken anywhere: it gets a break opportunity
// between each two of its characters, so that breaking it into lines takes
// time linear in its length (Qt looks for the word's end on every line).
constexpr size_t kLongWord = 256;

// Pieces of a long paragraph: characters laid out at once (more when fewer
// than two lines come out, up to the largest piece), and the text up to
// which all pieces are kept for drawing; of a longer paragraph only the few
// pieces drawn last. A line left out stands far above the paragraph.
constexpr int kPiece = 1024;
constexpr int kLargestPiece = 1 << 20;
constexpr int kKeptText = 1 << 16;
constexpr size_t kDrawnPieces = 8;
constexpr double kAway = -1e6;

std::atomic<long long> totalLines{0};

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000'; }

// Appends the text as laid out to `out`; records the layout index of each
// character.
void appendWithBreakOpportunities(const std::u32string& text, QString& out, std::vector<int>& indexOfOffset) {
  out.reserve(out.size() + static_cast<qsizetype>(text.size()));
  size_t k = 0;
  while (k < text.size()) {
    size_t end = k;
    while (end < text.size() && !isBlank(text[end])) ++end;
    bool anywhere = end - k > kLongWord;
    for (; k < end; ++k) {
      indexOfOffset.push_back(static_cast<int>(out.size()));
      const char32_t c = text[k];
      if (c >= 0x10000 && c <= 0x10FFFF) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
      } else {
        const bool valid = c < 0xD800 || (c > 0xDFFF && c < 0x10000);
        out += QChar(valid ? static_cast<char16_t>(c) : char16_t(0xFFFD));
      }
      if (anywhere && k + 1 < end) out += QChar(kZeroWidthSpace);
    }
    if (k < text.size()) {
      indexOfOffset.push_back(static_cast<int>(out.size()));
      out += QChar(static_cast<char16_t>(text[k++]));
    }
  }
}

// Qt's character format and the line metrics of our formatting, made once
// for every formatting that paragraphs use (the font name and colour
// resolved, so that it does not depend on one document's tables).
struct FormatInfo {
  QTextCharFormat format;
  LineMetrics metrics;
};

struct FormatKey {
  std::string font;
  int halfPoints;
  bool bold, italic, underline;
  QRgb colour;
  bool operator==(const FormatKey&) const = default;
};

struct FormatKeyHash {
  size_t operator()(const FormatKey& k) const {
    return std::hash<std::string>()(k.font) ^ (static_cast<size_t>(k.halfPoints) << 3) ^ (k.bold ? 1u : 0u) ^
           (k.italic ? 2u : 0u) ^ (k.underline ? 4u : 0u) ^ (static_cast<size_t>(k.colour) << 7);
  }
};

const FormatInfo& formatInfo(const Document& doc, const CharFormat& f) {
  static std::unordered_map<FormatKey, FormatInfo, FormatKeyHash> cache;
  int index = f.font >= 0 && f.font < static_cast<int>(doc.fonts.size()) ? f.font : doc.defaultFont;
  std::string name = index >= 0 && index < static_cast<int>(doc.fonts.size()) ? doc.fonts[index].name : "";
  FormatKey key{std::move(name), f.halfPoints, f.bold, f.italic, f.underline, qtColour(doc, f.colour).rgba()};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (cache.size() > 4096) cache.clear();  // a document of very many formats
  QFont font = qtFont(doc, f);
  FormatInfo info;
  info.format.setFont(font);
  // Black text takes the painter's pen (set when a page is painted), so that
  // drawing it changes no pen between runs of text.
  const QColor colour = qtColour(doc, f.colour);
  if (colour != QColor(Qt::black)) info.format.setForeground(colour);
  info.metrics = lineMetrics(font);
  return cache.emplace(std::move(key), std::move(info)).first->second;
}

Qt::Alignment qtAlign(Align a) {
  switch (a) {
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    case Align::Justify: return Qt::AlignJustify;
    case Align::Left: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

ParagraphBox::ParagraphBox(const Document& doc, const Paragraph& para, double width, const PageNumbers& numbers,
                           int startPos)
    : width_(width), startPos_(startPos), length_(para.length()) {
  QString text;
  QList<QTextLayout::FormatRange> formats;
  std::vector<LineMetrics> rangeMetrics;  // of each format range
  std::vector<int> pageBreaks;
  indexOfOffset_.reserve(static_cast<size_t>(length_) + 1);
  for (const Inline& in : para.inlines) {
    int begin = static_cast<int>(text.size());
    const FormatInfo& info = formatInfo(doc, in.format);
    QTextCharFormat format = info.format;
    switch (in.kind) {
      case Inline::Kind::Text: {
        appendWithBreakOpportunities(in.text, text, indexOfOffset_);
        break;
      }
      case Inline::Kind::LineBreak:
      case Inline::Kind::PageBreak:
        indexOfOffset_.push_back(begin);
        if (in.kind == Inline::Kind::PageBreak) pageBreaks.push_back(begin);
        text += QChar(QChar::LineSeparator);
        break;
      case Inline::Kind::Picture: {
        indexOfOffset_.push_back(begin);
        // A picture wider than its paragraph (a table cell, say) is scaled to fit.
        const PictureExtent extent =
            in.picture ? shownPictureSize(*in.picture, width - para.format.leftIndent - para.format.rightIndent)
                       : PictureExtent{};
        const QSizeF size(extent.width, extent.height);
        pictures_.push_back(PictureSpot{begin, size.width(), size.height(), in.picture});
        double advance = QFontMetricsF(format.font()).horizontalAdvance(QChar(kPicturePlaceholder));
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(size.width() - advance);
        text += QChar(kPicturePlaceholder);
        break;
      }
      case Inline::Kind::Field: {
        QString shown;
        switch (in.fieldKind) {
          case FieldKind::PageNumber: shown = QString::number(numbers.page); break;
          case FieldKind::PageCount: shown = QString::number(numbers.pages); break;
          case FieldKind::SectionPages: shown = QString::number(numbers.sectionPages); break;
          case FieldKind::Text: shown = QString::fromUcs4(in.text.data(), static_cast<qsizetype>(in.text.size())); break;
        }
        numbered_ = numbered_ || in.fieldKind != FieldKind::Text;
        countsPages_ = countsPages_ || in.fieldKind == FieldKind::PageCount || in.fieldKind == FieldKind::SectionPages;
        for (size_t k = 0; k < in.text.size(); ++k)
          indexOfOffset_.push_back(begin + std::min(static_cast<int>(k), static_cast<int>(shown.size())));
        text += shown;
        break;
      }
    }
    if (text.size() > begin) {
      formats.append({begin, static_cast<int>(text.size()) - begin, format});
      rangeMetrics.push_back(info.metrics);
    }
  }
  indexOfOffset_.push_back(static_cast<int>(text.size()));  // the paragraph end
  indexOfOffset_.push_back(static_cast<int>(text.size()));
  // A form feed at the very end still leaves the paragraph's (empty) last line
  // for the next page.
  if (!para.inlines.empty() && para.inlines.back().kind == Inline::Kind::PageBreak) text += QChar(kZeroWidthSpace);

  option_ = QTextOption(qtAlign(para.format.align));
  option_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option_.setTabStopDistance(720);
  QList<QTextOption::Tab> tabs;
  for (const TabStop& t : para.format.tabs) tabs.append(qtTab(t));
  if (!tabs.isEmpty()) option_.setTabs(tabs);

  text_ = std::move(text);
  const FormatInfo& mark = formatInfo(doc, para.markFormat);
  std::vector<std::pair<int, int>> ranges;  // of the formats, in text order
  ranges.reserve(static_cast<size_t>(formats.size()));
  for (const QTextLayout::FormatRange& f : formats) ranges.emplace_back(f.start, f.start + f.length);
  // Text in one black format is laid out in that format's font alone: the
  // layout then looks up no format for each piece it shapes or draws.
  if (formats.size() == 1 && !formats.front().format.hasProperty(QTextFormat::ForegroundBrush)) {
    font_ = formats.front().format.font();
  } else {
    font_ = mark.format.font();
    formats_ = std::move(formats);
    ownFormats_ = true;
  }

  const ParaFormat& pf = para.format;
  firstX_ = pf.leftIndent + pf.firstIndent;
  otherX_ = pf.leftIndent;
  rightIndent_ = pf.rightIndent;

  // Stacks the lines. A line is as high as the largest ascent, descent and
  // line gap of its fonts (as word processors space single lines), and its
  // ascent grows to the tallest picture in it. Format ranges, pictures and
  // page breaks are in text order, so one pass over each serves all lines.
  const LineMetrics markMetrics = mark.metrics;
  size_t nextRange = 0, nextPicture = 0, nextBreak = 0;
  double y = pf.spaceBefore;
  auto stack = [&](Line& l, QTextLine line, double pieceTop) {
    const int start = l.start, end = l.start + l.length;
    LineMetrics m;
    bool any = false;
    while (nextRange < ranges.size() && ranges[nextRange].second <= start) ++nextRange;
    for (size_t k = nextRange; k < ranges.size() && ranges[k].first < end; ++k) {
      const LineMetrics& f = rangeMetrics[k];
      m = {std::max(m.ascent, f.ascent), std::max(m.descent, f.descent), std::max(m.gap, f.gap)};
      any = true;
    }
    if (!any) m = markMetrics;
    while (nextPicture < pictures_.size() && pictures_[nextPicture].index < start) ++nextPicture;
    for (size_t k = nextPicture; k < pictures_.size() && pictures_[k].index < end; ++k)
      m.ascent = std::max(m.ascent, pictures_[k].height);
    l.y = y - pieceTop + m.ascent - line.ascent();
    line.setPosition(QPointF(line.position().x(), l.y));
    LineSlot slot;
    slot.top = slots_.empty() ? 0 : slots_.back().bottom;
    y += m.ascent + m.descent + m.gap;
    slot.bottom = y;
    while (nextBreak < pageBreaks.size() && pageBreaks[nextBreak] < start) ++nextBreak;
    slot.pageBreakAfter = nextBreak < pageBreaks.size() && pageBreaks[nextBreak] < end;
    slots_.push_back(slot);
  };

  // The pieces: each ends behind the last line that lies wholly in it (the
  // line that reaches its end may go on behind it), and the next one starts
  // where that line starts. A piece that holds less than two lines is taken
  // larger.
  const int size = static_cast<int>(text_.size());
  keepPieces_ = size <= kKeptText;
  int start = 0, span = kPiece;
  for (;;) {
    int end = size - start <= span ? size : start + span;
    if (end < size && QChar::isHighSurrogate(text_[end - 1].unicode())) ++end;
    const bool last = end == size;
    std::unique_ptr<QTextLayout> layout = layOutPiece(start, end);
    const int count = layout->lineCount();
    if (!last && count < 2 && span < kLargestPiece) {
      span *= 2;
      continue;
    }
    if (count == 0 && end > start) failed_ = true;
    const int kept = last || count < 2 ? count : count - 1;
    Piece piece;
    piece.start = start;
    piece.end = end;
    piece.firstLine = static_cast<int>(lines_.size());
    piece.top = slots_.empty() ? 0 : slots_.back().bottom;
    const int pieceIndex = static_cast<int>(pieces_.size());
    for (int i = 0; i < count; ++i) {
      QTextLine line = layout->lineAt(i);
      // A line of nothing but a zero-width space (behind a character wider
      // than the whole line, in a word broken anywhere) takes no room; nor
      // is the line that the next piece lays out again drawn from this one.
      const bool blank = line.textLength() == 1 && text_[start + line.textStart()] == QChar(kZeroWidthSpace) &&
                         !(last && i == count - 1);
      if (i >= kept || blank) {
        line.setPosition(QPointF(line.position().x(), kAway));
        continue;
      }
      lines_.push_back(Line{pieceIndex, i, start + line.textStart(), line.textLength(), 0});
      stack(lines_.back(), line, piece.top);
    }
    piece.lines = static_cast<int>(lines_.size()) - piece.firstLine;
    const int next = kept < count ? start + layout->lineAt(kept).textStart() : end;
    if (keepPieces_) piece.layout = std::move(layout);
    pieces_.push_back(std::move(piece));
    if (last || count == 0 || next <= start) break;
    start = next;
    span = kPiece;
  }
  totalLines += static_cast<long long>(lines_.size());
  if (slots_.empty()) {
    // Nothing to draw: an empty line keeps the paragraph's place.
    LineSlot slot;
    slot.bottom = y + markMetrics.ascent + markMetrics.descent + markMetrics.gap;
    slots_.push_back(slot);
  }
  slots_.back().bottom += pf.spaceAfter;
}

std::unique_ptr<QTextLayout> ParagraphBox::layOutPiece(int start, int end) const {
  auto layout = std::make_unique<QTextLayout>(text_.mid(start, end - start), font_);
  layout->setTextOption(option_);
  if (ownFormats_) {
    QList<QTextLayout::FormatRange> formats;
    auto first = std::lower_bound(formats_.begin(), formats_.end(), start,
                                  [](const QTextLayout::FormatRange& f, int at) { return f.start + f.length <= at; });
    for (auto f = first; f != formats_.end() && f->start < end; ++f) {
      const int from = std::max(f->start, start), to = std::min(f->start + f->length, end);
      formats.append({from - start, to - from, f->format});
    }
    layout->setFormats(formats);
  }
  layout->setCacheEnabled(true);
  layout->beginLayout();
  for (bool first = start == 0;; first = false) {
    QTextLine line = layout->createLine();
    if (!line.isValid()) break;
    const double x = first ? firstX_ : otherX_;
    line.setLineWidth(std::max(1.0, width_ - rightIndent_ - x));
    line.setPosition(QPointF(x, 0));
  }
  layout->endLayout();
  return layout;
}

const QTextLayout& ParagraphBox::pieceLayout(int index) const {
  const Piece& piece = pieces_[index];
  auto it = std::find(drawn_.begin(), drawn_.end(), index);
  if (it != drawn_.end()) {
    drawn_.erase(it);
    drawn_.push_back(index);
  }
  if (piece.layout) return *piece.layout;
  // A piece of a long paragraph: laid out again as before, its lines put
  // back in their places. The few drawn last are kept.
  if (drawn_.size() >= kDrawnPieces) {
    pieces_[drawn_.front()].layout.reset();
    drawn_.erase(drawn_.begin());
  }
  std::unique_ptr<QTextLayout> layout = layOutPiece(piece.start, piece.end);
  for (int i = 0; i < layout->lineCount(); ++i)
    layout->lineAt(i).setPosition(QPointF(layout->lineAt(i).position().x(), kAway));
  for (int k = piece.firstLine; k < piece.firstLine + piece.lines && lines_[k].index < layout->lineCount(); ++k) {
    QTextLine line = layout->lineAt(lines_[k].index);
    line.setPosition(QPointF(line.position().x(), lines_[k].y));
  }
  piece.layout = std::move(layout);
  drawn_.push_back(index);
  return *piece.layout;
}

const LineGlyphs* ParagraphBox::glyphs(LineGlyphs::Fonts& fonts, GlyphStore& store, long long room) const {
  if (!keepPieces_ || failed_ || !pictures_.empty()) return nullptr;
  std::vector<LineGlyphs::Source> lines;
  lines.reserve(lines_.size());
  for (const Line& l : lines_) lines.push_back({pieces_[l.piece].layout.get(), l.index, pieces_[l.piece].top});
  return LineGlyphs::take(lines, fonts, store, room);
}

int ParagraphBox::lineAtIndex(int index) const {
  auto it = std::upper_bound(lines_.begin(), lines_.end(), index, [](int at, const Line& l) { return at < l.start; });
  return std::max(0, static_cast<int>(it - lines_.begin()) - 1);
}

long long ParagraphBox::linesLaidOut() { return totalLines; }

int ParagraphBox::textIndex(int offset) const {
  offset = std::clamp(offset, 0, static_cast<int>(indexOfOffset_.size()) - 1);
  return indexOfOffset_[offset];
}

int ParagraphBox::offsetOf(int index) const {
  auto it = std::upper_bound(indexOfOffset_.begin(), indexOfOffset_.end() - 1, index);
  return std::max(0, static_cast<int>(it - indexOfOffset_.begin()) - 1);
}

int ParagraphBox::draw(QPainter& painter, QPointF origin, int from, int to, int selFrom, int selTo) const {
  from = std::max(from, 0);
  to = std::min(to, static_cast<int>(lines_.size()));
  if (from >= to) return 0;
  int a = std::clamp(selFrom - startPos_, 0, length_), b = std::clamp(selTo - startPos_, 0, length_);
  int ia = textIndex(a), ib = textIndex(b);
  for (int first = from; first < to;) {
    const Piece& piece = pieces_[lines_[first].piece];
    const int last = std::min(to, piece.firstLine + piece.lines);
    const QTextLayout& layout = pieceLayout(lines_[first].piece);
    const QPointF at = origin + QPointF(0, piece.top);
    const int sa = std::max(ia, piece.start) - piece.start, sb = std::min(ib, piece.end) - piece.start;
    if (sa < sb) {
      // The selection is drawn by the whole piece, clipped to the lines.
      QTextCharFormat sel;
      sel.setBackground(QColor(51, 153, 255));
      sel.setForeground(Qt::white);
      double top = origin.y() + slots_[first].top, bottom = origin.y() + slots_[last - 1].bottom;
      layout.draw(&painter, at, {{sa, sb - sa, sel}}, QRectF(at.x() - 1e6, top, 2e6, std::max(1.0, bottom - top)));
    } else {
      for (int i = first; i < last; ++i) layout.lineAt(lines_[i].index).draw(&painter, at);
    }
    first = last;
  }

  int firstIndex = lines_[from].start;
  int endIndex = lines_[to - 1].start + lines_[to - 1].length;
  auto first = std::lower_bound(pictures_.begin(), pictures_.end(), firstIndex,
                                [](const PictureSpot& p, int index) { return p.index < index; });
  int missing = 0;
  for (auto p = first; p != pictures_.end() && p->index < endIndex; ++p) {
    const QImage image = p->picture ? decodedPicture(*p->picture) : QImage();
    if (image.isNull()) {
      ++missing;
      continue;
    }
    const int at = lineAtIndex(p->index);
    const Piece& piece = pieces_[lines_[at].piece];
    QTextLine line = qtLine(at);
    double x = line.cursorToX(p->index - piece.start);
    double baseline = piece.top + line.y() + line.ascent();
    painter.drawImage(QRectF(origin.x() + x, origin.y() + baseline - p->height, p->width, p->height), image);
  }
  return missing;
}

int ParagraphBox::positionAt(QPointF point, int from, int to) const {
  const int count = static_cast<int>(lines_.size());
  if (count == 0) return startPos_;
  from = std::clamp(from, 0, count - 1);
  to = std::clamp(to, from + 1, count);
  int lineNo = to - 1;
  for (int i = from; i < to; ++i) {
    if (point.y() < slots_[i].bottom) {
      lineNo = i;
      break;
    }
  }
  const Piece& piece = pieces_[lines_[lineNo].piece];
  int index = qtLine(lineNo).xToCursor(point.x()) + piece.start;
  return startPos_ + offsetOf(index);
}

}  // namespace kav::textdoc
