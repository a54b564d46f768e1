#include "tests/walllists/cell_fit.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "platform/textdoc/document.h"
#include "platform/textdoc/paragraph_box.h"
#include "platform/textdoc/qt_formats.h"
#include "program/lists/frame/figure_fit.h"
#include "tests/textdoc/table_checks.h"

namespace kav::walllists::testing {

namespace {

// The smallest type a list sets a figure in, 6 pt, and the smallest a reader
// reads (in half points).
constexpr int kReadable = 12;

// A paragraph's text size: the largest of its text.
int sizeOf(const textdoc::Paragraph& p) {
  int size = 0;
  for (const textdoc::Inline& i : p.inlines) {
    if (i.kind == textdoc::Inline::Kind::Text && !i.text.empty()) size = std::max<int>(size, i.format.halfPoints);
  }
  return size;
}

std::string where(const textdoc::Table& table, size_t row, size_t column) {
  return "table " + std::to_string(table.id) + " row " + std::to_string(row + 1) + " column " +
         std::to_string(column + 1);
}

QString textOf(const textdoc::Paragraph& p) {
  QString text;
  for (const textdoc::Inline& i : p.inlines) {
    if (i.kind == textdoc::Inline::Kind::Text) text += QString::fromStdU32String(i.text);
  }
  return text;
}

// The pieces of a word that the layout keeps on one line: it may break a
// word after a hyphen ("Gäste-" "WC"), never inside a number or amount.
QStringList unbreakablePieces(const QString& word) {
  QStringList pieces;
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, word);
  qsizetype from = 0;
  for (qsizetype at = breaks.toNextBoundary(); at > 0; at = breaks.toNextBoundary()) {
    if (at > from) pieces.append(word.mid(from, at - from));
    from = at;
  }
  if (from < word.size()) pieces.append(word.mid(from));
  return pieces;
}

// One line per paragraph of a table cell that `picks` chooses (by the
// paragraph and its trimmed text) and that the text component lays out on
// more than one line of its cell; `what` stands before the text.
std::vector<std::string> brokenInTheirCells(
    const textdoc::Document& doc, const std::string& what,
    const std::function<bool(const textdoc::Paragraph& p, const QString& text)>& picks) {
  std::vector<std::string> out;
  textdoc::test::forEachCellParagraph(doc, [&](const textdoc::Table& table, size_t r, size_t c, double room,
                                               const textdoc::Paragraph& p) {
    // Lines the text breaks itself ("13,00" and the pieces below it) are
    // lines of their own.
    const bool breaks = std::any_of(p.inlines.begin(), p.inlines.end(), [](const textdoc::Inline& i) {
      return i.kind == textdoc::Inline::Kind::LineBreak;
    });
    const QString text = textOf(p).trimmed();
    if (breaks || !picks(p, text)) return;
    const textdoc::ParagraphBox box(doc, p, std::max(1.0, room), {}, 0);
    if (box.lineSlots().size() <= 1) return;
    out.push_back(where(table, r, c) + ": " + what + "\"" + text.toStdString() + "\" takes " +
                  std::to_string(box.lineSlots().size()) + " lines of " + std::to_string(static_cast<int>(room)) +
                  " twips");
  });
  return out;
}

}  // namespace

std::vector<std::string> wordsWiderThanTheirCells(const textdoc::Document& doc, bool amountsOnly) {
  std::vector<std::string> out;
  static const QRegularExpression amountAndCurrency(QStringLiteral("(-?[\\d.]+,\\d\\d) (\\S+)"));
  static const QRegularExpression amount(QStringLiteral("^-?[\\d.]+,\\d\\d(\u00a0\\S+)?$"));
  textdoc::test::forEachCellParagraph(doc, [&](const textdoc::Table& table, size_t r, size_t c, double room,
                                               const textdoc::Paragraph& p) {
    QString text;
    textdoc::CharFormat format;
    for (const textdoc::Inline& i : p.inlines) {
      if (i.kind != textdoc::Inline::Kind::Text) continue;
      if (text.isEmpty()) format = i.format;
      text += QString::fromStdU32String(i.text);
    }
    QString joined = text;
    joined.replace(amountAndCurrency, QStringLiteral("\\1\u00a0\\2"));
    const QFontMetricsF metrics(textdoc::qtFont(doc, format));
    for (const QString& word : joined.split(QRegularExpression(QStringLiteral("[ \\r\\n\\t]")), Qt::SkipEmptyParts)) {
      if (amountsOnly && !amount.match(word).hasMatch()) continue;
      for (const QString& piece : unbreakablePieces(word)) {
        const double wide = metrics.horizontalAdvance(piece);
        if (wide <= room) continue;
        out.push_back(where(table, r, c) + ": \"" + piece.toStdString() + "\" needs " +
                      std::to_string(static_cast<int>(wide)) + " twips, has " + std::to_string(static_cast<int>(room)));
      }
    }
  });
  return out;
}

std::vector<std::string> numbersBrokenInTheirCells(const textdoc::Document& doc) {
  // Numbers with thousands marks and decimals, "x" between the numbers of a
  // dimension, and at most one unit or currency behind them.
  static const QRegularExpression numberWithUnit(
      QStringLiteral("^-?\\d[\\d.]*(,\\d+)?( x \\d[\\d.]*(,\\d+)?)*([ \u00a0]\\S+)?$"));
  return brokenInTheirCells(doc, "", [](const textdoc::Paragraph& p, const QString& text) {
    return numberWithUnit.match(text).hasMatch() && !figureInTheSmallestType(p);
  });
}

std::vector<std::string> headingsBrokenInTheirCells(const textdoc::Document& doc) {
  return brokenInTheirCells(doc, "heading ", [](const textdoc::Paragraph& p, const QString& text) {
    bool bold = true;
    for (const textdoc::Inline& i : p.inlines) {
      if (i.kind == textdoc::Inline::Kind::Text && !i.text.empty()) bold = bold && i.format.bold;
    }
    return bold && !text.isEmpty();
  });
}

std::vector<std::string> amountsWithoutRoomFor(const textdoc::Document& doc, int table, const std::vector<int>& columns,
                                               const std::string& widest, bool fittedByTheFrame) {
  // An amount with either locale's marks, and at most a currency behind it.
  static const QRegularExpression amount(QStringLiteral("^-?\\d[\\d.,]*[.,]\\d\\d( \\S+)?$"));
  std::vector<std::string> out;
  textdoc::test::forEachCellParagraph(doc, [&](const textdoc::Table& t, size_t r, size_t c, double room,
                                               const textdoc::Paragraph& p) {
    if (t.id != table || std::find(columns.begin(), columns.end(), static_cast<int>(c) + 1) == columns.end()) return;
    const QString text = textOf(p);
    const QRegularExpressionMatch match = amount.match(text);
    if (!match.hasMatch()) return;
    const auto first = std::find_if(p.inlines.begin(), p.inlines.end(),
                                    [](const textdoc::Inline& i) { return i.kind == textdoc::Inline::Kind::Text; });
    textdoc::Paragraph largest;
    largest.format = p.format;
    largest.markFormat = p.markFormat;
    textdoc::Inline in = *first;
    in.text = (QString::fromStdString(widest) + match.captured(1)).toStdU32String();
    largest.inlines = {in};
    if (fittedByTheFrame) fitOnOneLine(doc, largest, std::max(1.0, room));
    const textdoc::ParagraphBox box(doc, largest, std::max(1.0, room), {}, 0);
    if (box.lineSlots().size() <= 1) return;
    out.push_back(where(t, r, c) + ": \"" + text.toStdString() + "\" has no room for \"" + widest +
                  match.captured(1).toStdString() + "\" in " + std::to_string(static_cast<int>(room)) + " twips");
  });
  return out;
}

namespace {

double roomOf(const textdoc::Row& row, const textdoc::Cell& cell) { return std::max(1.0, cell.width - 2.0 * row.gap); }

std::string points(int halfPoints) {
  return std::to_string(halfPoints / 2) + (halfPoints % 2 ? ",5" : "") + " pt";
}

// How far a cell's edge may lie from its heading's and still stand under
// it: a third of a millimetre, not two pixels at 100 dpi (the widths a list
// gives the cells of a row and those of its template need not add up to the
// twip: the calculation's sum rows end 15 twips short of its columns).
constexpr int kUnderItsHeading = 20;

const textdoc::Table* tableBefore(const textdoc::Document& doc, int id) {
  const textdoc::Table* before = nullptr;
  for (const textdoc::Block& block : doc.parts.at(textdoc::kMainText).blocks) {
    const auto* t = std::get_if<textdoc::Table>(&block);
    if (!t) continue;
    if (t->id == id) return before;
    before = t;
  }
  return nullptr;
}

}  // namespace

bool figureInTheSmallestType(const textdoc::Paragraph& p) {
  const int size = sizeOf(p);
  const std::u32string text = textOf(p).toStdU32String();
  return size > 0 && size <= kReadable && isFigure(text);
}

std::vector<std::string> amountsNotInTheTypeBesideThem(const textdoc::Document& doc, int table,
                                                       bool fittedWhereTooWide) {
  auto figure = [](const QString& text) { return isFigure(text.toStdU32String()); };
  static const QRegularExpression letter(QStringLiteral("\\p{L}"));
  const textdoc::Table* t = doc.findTable(table);
  if (!t) return {"no table " + std::to_string(table)};
  std::vector<std::string> out;
  int beside = 0;  // the type of the text beside the amounts, row by row
  for (size_t r = 0; r < t->rows.size(); ++r) {
    const textdoc::Row& row = t->rows[r];
    int rowText = 0;
    for (const textdoc::Cell& cell : row.cells) {
      for (const textdoc::Paragraph& p : cell.paragraphs) {
        const QString text = textOf(p).trimmed();
        if (!figure(text) && letter.match(text).hasMatch()) rowText = std::max(rowText, sizeOf(p));
      }
    }
    if (rowText > 0) beside = rowText;
    for (size_t c = 0; c < row.cells.size(); ++c) {
      for (const textdoc::Paragraph& p : row.cells[c].paragraphs) {
        const QString text = textOf(p).trimmed();
        if (!figure(text) || beside == 0) continue;
        const int size = sizeOf(p);
        if (size == beside) continue;
        const std::string said = where(*t, r, c) + ": \"" + text.toStdString() + "\" in " + points(size) +
                                 " beside text in " + points(beside);
        if (!fittedWhereTooWide || size > beside || size < kReadable) {
          out.push_back(said);
          continue;
        }
        // Half a point larger, as far as the type beside it.
        textdoc::Paragraph larger = p;
        for (textdoc::Inline& i : larger.inlines) i.format.halfPoints = std::min(i.format.halfPoints + 1, beside);
        const textdoc::ParagraphBox box(doc, larger, roomOf(row, row.cells[c]), {}, 0);
        if (box.lineSlots().size() <= 1) out.push_back(said + ", though " + points(size + 1) + " fits");
      }
    }
  }
  return out;
}

std::vector<std::string> cellsOffTheirHeadings(const textdoc::Document& doc, int table,
                                               const std::vector<int>& columns) {
  const textdoc::Table* t = doc.findTable(table);
  const textdoc::Table* headings = tableBefore(doc, table);
  if (!t || !headings || headings->rows.empty()) return {"no table " + std::to_string(table) + " under headings"};
  auto edges = [](const textdoc::Row& row, int column) {
    int left = row.left;
    for (int c = 1; c < column; ++c) left += row.cells[static_cast<size_t>(c - 1)].width;
    return std::pair<int, int>(left, left + row.cells[static_cast<size_t>(column - 1)].width);
  };
  const textdoc::Row& top = headings->rows.front();
  std::vector<std::string> out;
  for (size_t r = 0; r < t->rows.size(); ++r) {
    const textdoc::Row& row = t->rows[r];
    for (int column : columns) {
      if (static_cast<size_t>(column) > row.cells.size() || static_cast<size_t>(column) > top.cells.size()) continue;
      QString text;
      for (const textdoc::Paragraph& p : row.cells[static_cast<size_t>(column - 1)].paragraphs) text += textOf(p);
      if (text.trimmed().isEmpty()) continue;
      const auto [left, right] = edges(row, column);
      const auto [headingLeft, headingRight] = edges(top, column);
      if (std::abs(left - headingLeft) <= kUnderItsHeading && std::abs(right - headingRight) <= kUnderItsHeading) {
        continue;
      }
      out.push_back(where(*t, r, static_cast<size_t>(column - 1)) + ": \"" + text.toStdString() + "\" stands at " +
                    std::to_string(left) + "-" + std::to_string(right) + " twips, its heading at " +
                    std::to_string(headingLeft) + "-" + std::to_string(headingRight));
    }
  }
  return out;
}

}  // namespace kav::walllists::testing
