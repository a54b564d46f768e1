#include "platform/textdoc/paragraph_box.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

#include "platform/textdoc/line_metrics.h"
#include "platform/textdoc/qt_formats.h"

namespace kav::textdoc {
namespace {

// A picture stands in the text as a figure space (it takes no line break on
// either side and draws nothing), widened to the picture's width.
constexpr char16_t kPicturePlaceholder = 0x2007;
constexpr char16_t kZeroWidthSpace = 0x200B;

QTextCharFormat charFormat(const Document& doc, const CharFormat& f) {
  QTextCharFormat out;
  out.setFont(qtFont(doc, f));
  out.setForeground(qtColour(doc, f.colour));
  return out;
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

ParagraphBox::ParagraphBox(const Document& doc, const Paragraph& para, double width, int pageNumber, int startPos)
    : width_(width), startPos_(startPos), length_(para.length()) {
  QString text;
  QList<QTextLayout::FormatRange> formats;
  std::vector<int> pageBreaks;
  for (const Inline& in : para.inlines) {
    int begin = static_cast<int>(text.size());
    QTextCharFormat format = charFormat(doc, in.format);
    switch (in.kind) {
      case Inline::Kind::Text:
        for (char32_t c : in.text) {
          indexOfOffset_.push_back(static_cast<int>(text.size()));
          text += QString::fromUcs4(&c, 1);
        }
        break;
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
        QImage image;
        if (in.picture) image.loadFromData(reinterpret_cast<const uchar*>(in.picture->data.data()),
                                           static_cast<int>(in.picture->data.size()));
        pictures_.push_back(PictureSpot{begin, size.width(), size.height(), std::move(image)});
        double advance = QFontMetricsF(format.font()).horizontalAdvance(QChar(kPicturePlaceholder));
        format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        format.setFontLetterSpacing(size.width() - advance);
        text += QChar(kPicturePlaceholder);
        break;
      }
      case Inline::Kind::Field: {
        QString shown = in.fieldKind == FieldKind::PageNumber
                            ? QString::number(pageNumber)
                            : QString::fromUcs4(in.text.data(), static_cast<qsizetype>(in.text.size()));
        for (size_t k = 0; k < in.text.size(); ++k)
          indexOfOffset_.push_back(begin + std::min(static_cast<int>(k), static_cast<int>(shown.size())));
        text += shown;
        break;
      }
    }
    if (text.size() > begin) formats.append({begin, static_cast<int>(text.size()) - begin, format});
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
  layout_.setFont(qtFont(doc, para.markFormat));
  layout_.setTextOption(option);
  layout_.setFormats(formats);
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

  // Stack the lines. A line is as high as the largest ascent, descent and line
  // gap of its fonts (as word processors space single lines), and its ascent
  // grows to the tallest picture in it.
  double y = pf.spaceBefore;
  for (int i = 0; i < layout_.lineCount(); ++i) {
    QTextLine line = layout_.lineAt(i);
    int start = line.textStart(), end = line.textStart() + line.textLength();
    LineMetrics m;
    bool any = false;
    for (const QTextLayout::FormatRange& r : formats) {
      if (r.start >= end || r.start + r.length <= start) continue;
      LineMetrics f = lineMetrics(r.format.font());
      m = {std::max(m.ascent, f.ascent), std::max(m.descent, f.descent), std::max(m.gap, f.gap)};
      any = true;
    }
    if (!any) m = lineMetrics(layout_.font());
    for (const PictureSpot& p : pictures_)
      if (p.index >= start && p.index < end) m.ascent = std::max(m.ascent, p.height);
    line.setPosition(QPointF(line.position().x(), y + m.ascent - line.ascent()));
    LineSlot slot;
    slot.top = i == 0 ? 0 : slots_.back().bottom;
    y += m.ascent + m.descent + m.gap;
    slot.bottom = y;
    for (int b : pageBreaks)
      if (b >= start && b < end) slot.pageBreakAfter = true;
    slots_.push_back(slot);
  }
  slots_.back().bottom += pf.spaceAfter;
}

int ParagraphBox::textIndex(int offset) const {
  offset = std::clamp(offset, 0, static_cast<int>(indexOfOffset_.size()) - 1);
  return indexOfOffset_[offset];
}

int ParagraphBox::offsetOf(int index) const {
  auto it = std::upper_bound(indexOfOffset_.begin(), indexOfOffset_.end() - 1, index);
  return std::max(0, static_cast<int>(it - indexOfOffset_.begin()) - 1);
}

void ParagraphBox::draw(QPainter& painter, QPointF origin, int from, int to, int selFrom, int selTo) const {
  if (from >= to) return;
  QList<QTextLayout::FormatRange> selections;
  int a = std::clamp(selFrom - startPos_, 0, length_), b = std::clamp(selTo - startPos_, 0, length_);
  if (a < b) {
    QTextCharFormat sel;
    sel.setBackground(QColor(51, 153, 255));
    sel.setForeground(Qt::white);
    int ia = textIndex(a), ib = textIndex(b);
    if (ib > ia) selections.append({ia, ib - ia, sel});
  }
  // Lines outside [from, to) belong to another page or fragment.
  double top = origin.y() + layout_.lineAt(from).y() + 0.5;
  double bottom = origin.y() + layout_.lineAt(to - 1).y() + 0.5;
  layout_.draw(&painter, origin, selections, QRectF(origin.x() - 1e6, top, 2e6, bottom - top));

  for (const PictureSpot& p : pictures_) {
    QTextLine line = layout_.lineForTextPosition(p.index);
    if (!line.isValid() || line.lineNumber() < from || line.lineNumber() >= to || p.image.isNull()) continue;
    double x = line.cursorToX(p.index);
    double baseline = line.y() + line.ascent();
    painter.drawImage(QRectF(origin.x() + x, origin.y() + baseline - p.height, p.width, p.height), p.image);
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
