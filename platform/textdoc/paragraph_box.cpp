#include "platform/textdoc/paragraph_box.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <string>
#include <unordered_map>

#include "platform/textdoc/line_metrics.h"
#include "platform/textdoc/qt_formats.h"

namespace kav::textdoc {
namespace {

// A picture stands in the text as a figure space (it takes no line break on
// either side and draws nothing), widened to the picture's width.
constexpr char16_t kPicturePlaceholder = 0x2007;
constexpr char16_t kZeroWidthSpace = 0x200B;

// A word longer than this is broken anywhere: it gets a break opportunity
// behind each of its characters, so that breaking it into lines takes time
// linear in its length (Qt looks for the word's end on every line).
constexpr size_t kLongWord = 256;

std::atomic<long long> totalLines{0};

bool isBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000'; }

// The text as laid out; records the layout index of each character, from
// `index` on.
std::u32string withBreakOpportunities(const std::u32string& text, int index, std::vector<int>& indexOfOffset) {
  std::u32string out;
  out.reserve(text.size());
  size_t k = 0;
  while (k < text.size()) {
    size_t end = k;
    while (end < text.size() && !isBlank(text[end])) ++end;
    bool anywhere = end - k > kLongWord;
    for (; k < end; ++k) {
      indexOfOffset.push_back(index);
      out += text[k];
      index += text[k] >= 0x10000 ? 2 : 1;
      if (anywhere) {
        out += kZeroWidthSpace;
        ++index;
      }
    }
    if (k < text.size()) {
      indexOfOffset.push_back(index++);
      out += text[k++];
    }
  }
  return out;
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

QSizeF pictureSize(const Picture& pic) {
  double w = pic.goalWidth > 0 ? pic.goalWidth : pic.pixelWidth * 15.0;  // 96 dpi
  double h = pic.goalHeight > 0 ? pic.goalHeight : pic.pixelHeight * 15.0;
  return {w * std::max(1, pic.scaleX) / 100.0, h * std::max(1, pic.scaleY) / 100.0};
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
        std::u32string shown = withBreakOpportunities(in.text, begin, indexOfOffset_);
        text += QString::fromUcs4(shown.data(), static_cast<qsizetype>(shown.size()));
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
        QSizeF size = in.picture ? pictureSize(*in.picture) : QSizeF();
        // A picture wider than its paragraph (a table cell, say) is scaled to fit.
        double room = width - para.format.leftIndent - para.format.rightIndent;
        if (room > 0 && size.width() > room) size *= room / size.width();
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

  QTextOption option(qtAlign(para.format.align));
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  option.setTabStopDistance(720);
  QList<QTextOption::Tab> tabs;
  for (int t : para.format.tabs) tabs.append(QTextOption::Tab(t, QTextOption::LeftTab));
  if (!tabs.isEmpty()) option.setTabs(tabs);

  layout_.setText(text);
  const FormatInfo& mark = formatInfo(doc, para.markFormat);
  layout_.setTextOption(option);
  // Text in one black format is laid out in that format's font alone: the
  // layout then looks up no format for each piece it shapes or draws.
  if (formats.size() == 1 && !formats.front().format.hasProperty(QTextFormat::ForegroundBrush)) {
    layout_.setFont(formats.front().format.font());
  } else {
    layout_.setFont(mark.format.font());
    layout_.setFormats(formats);
  }
  layout_.setCacheEnabled(true);

  const ParaFormat& pf = para.format;
  layout_.beginLayout();
  for (bool first = true;; first = false) {
    QTextLine line = layout_.createLine();
    if (!line.isValid()) break;
    double x = pf.leftIndent + (first ? pf.firstIndent : 0);
    line.setLineWidth(std::max(1.0, width - pf.rightIndent - x));
    line.setPosition(QPointF(x, 0));
  }
  layout_.endLayout();
  totalLines += layout_.lineCount();

  // Stack the lines. A line is as high as the largest ascent, descent and line
  // gap of its fonts (as word processors space single lines), and its ascent
  // grows to the tallest picture in it. Format ranges, pictures and page
  // breaks are in text order, so one pass over each serves all lines.
  const LineMetrics markMetrics = mark.metrics;
  size_t nextRange = 0, nextPicture = 0, nextBreak = 0;
  double y = pf.spaceBefore;
  slots_.reserve(static_cast<size_t>(layout_.lineCount()));
  for (int i = 0; i < layout_.lineCount(); ++i) {
    QTextLine line = layout_.lineAt(i);
    int start = line.textStart(), end = line.textStart() + line.textLength();
    LineMetrics m;
    bool any = false;
    while (nextRange < rangeMetrics.size() && formats[nextRange].start + formats[nextRange].length <= start) ++nextRange;
    for (size_t k = nextRange; k < rangeMetrics.size() && formats[k].start < end; ++k) {
      const LineMetrics& f = rangeMetrics[k];
      m = {std::max(m.ascent, f.ascent), std::max(m.descent, f.descent), std::max(m.gap, f.gap)};
      any = true;
    }
    if (!any) m = markMetrics;
    while (nextPicture < pictures_.size() && pictures_[nextPicture].index < start) ++nextPicture;
    for (size_t k = nextPicture; k < pictures_.size() && pictures_[k].index < end; ++k)
      m.ascent = std::max(m.ascent, pictures_[k].height);
    line.setPosition(QPointF(line.position().x(), y + m.ascent - line.ascent()));
    LineSlot slot;
    slot.top = i == 0 ? 0 : slots_.back().bottom;
    y += m.ascent + m.descent + m.gap;
    slot.bottom = y;
    while (nextBreak < pageBreaks.size() && pageBreaks[nextBreak] < start) ++nextBreak;
    slot.pageBreakAfter = nextBreak < pageBreaks.size() && pageBreaks[nextBreak] < end;
    slots_.push_back(slot);
  }
  slots_.back().bottom += pf.spaceAfter;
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

void ParagraphBox::draw(QPainter& painter, QPointF origin, int from, int to, int selFrom, int selTo) const {
  from = std::max(from, 0);
  to = std::min(to, layout_.lineCount());
  if (from >= to) return;
  int a = std::clamp(selFrom - startPos_, 0, length_), b = std::clamp(selTo - startPos_, 0, length_);
  int ia = textIndex(a), ib = textIndex(b);
  if (ia < ib) {
    // The selection is drawn by the whole layout, clipped to the lines.
    QTextCharFormat sel;
    sel.setBackground(QColor(51, 153, 255));
    sel.setForeground(Qt::white);
    double top = origin.y() + slots_[from].top, bottom = origin.y() + slots_[to - 1].bottom;
    layout_.draw(&painter, origin, {{ia, ib - ia, sel}}, QRectF(origin.x() - 1e6, top, 2e6, std::max(1.0, bottom - top)));
  } else {
    for (int i = from; i < to; ++i) layout_.lineAt(i).draw(&painter, origin);
  }

  int firstIndex = layout_.lineAt(from).textStart();
  int endIndex = layout_.lineAt(to - 1).textStart() + layout_.lineAt(to - 1).textLength();
  auto first = std::lower_bound(pictures_.begin(), pictures_.end(), firstIndex,
                                [](const PictureSpot& p, int index) { return p.index < index; });
  for (auto p = first; p != pictures_.end() && p->index < endIndex; ++p) {
    if (!p->read) {
      p->read = true;
      if (p->picture)
        p->image.loadFromData(reinterpret_cast<const uchar*>(p->picture->data.data()),
                              static_cast<int>(p->picture->data.size()));
    }
    if (p->image.isNull()) continue;
    QTextLine line = layout_.lineForTextPosition(p->index);
    if (!line.isValid()) continue;
    double x = line.cursorToX(p->index);
    double baseline = line.y() + line.ascent();
    painter.drawImage(QRectF(origin.x() + x, origin.y() + baseline - p->height, p->width, p->height), p->image);
  }
}

int ParagraphBox::positionAt(QPointF point, int from, int to) const {
  from = std::clamp(from, 0, layout_.lineCount() - 1);
  to = std::clamp(to, from + 1, layout_.lineCount());
  int lineNo = to - 1;
  for (int i = from; i < to; ++i) {
    QTextLine line = layout_.lineAt(i);
    if (point.y() < line.y() + line.height()) {
      lineNo = i;
      break;
    }
  }
  int index = layout_.lineAt(lineNo).xToCursor(point.x());
  return startPos_ + offsetOf(index);
}

}  // namespace kav::textdoc
