#include "program/lists/frame/figure_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "platform/textdoc/document.h"
#include "platform/textdoc/editor.h"
#include "platform/textdoc/laid_out_page.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/line_metrics.h"
#include "platform/textdoc/qt_formats.h"
#include "program/lists/frame/character_widths.h"

namespace kav::walllists {

namespace {

using textdoc::CharFormat;
using textdoc::Inline;
using textdoc::Paragraph;

// A unit or currency behind a figure is a short word without digits.
constexpr size_t kLongestUnit = 4;
// The smallest type a figure is set in (6 pt), the smallest a reader reads
// on paper: a figure that takes more than one line even there is set in it
// and breaks over lines of its cell.
constexpr int kSmallestHalfPoints = 12;
// A figure's line in the layout and the sum of its characters' advances
// differ by rounding and kerning only: a figure this much narrower than its
// room fits without laying it out.
constexpr double kSureShare = 0.97;

bool isBlank(char32_t c) { return c == U' ' || c == U'\u00a0'; }
bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

std::vector<std::u32string> wordsOf(const std::u32string& text) {
  std::vector<std::u32string> words;
  std::u32string word;
  for (char32_t c : text) {
    if (!isBlank(c)) {
      word += c;
      continue;
    }
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// "1.234,56", "-3", "2,500": digits and the marks between them.
bool isNumber(const std::u32string& word) {
  size_t i = word[0] == U'-' ? 1 : 0;
  if (i >= word.size() || !isDigit(word[i]) || !isDigit(word.back())) return false;
  return std::all_of(word.begin() + static_cast<std::ptrdiff_t>(i), word.end(),
                     [](char32_t c) { return isDigit(c) || c == U'.' || c == U','; });
}

bool isTimes(const std::u32string& word) { return word == U"x" || word == U"\u00d7"; }

bool isUnit(const std::u32string& word) {
  return word.size() <= kLongestUnit && !isTimes(word) && std::none_of(word.begin(), word.end(), isDigit);
}

// Whether the paragraph may hold a figure: text alone, whose first
// character but blanks is a digit or a minus sign. Most cells of a list hold
// words; they are passed over without reading their text.
bool mayBeFigure(const Paragraph& p) {
  for (const Inline& in : p.inlines) {
    if (in.kind != Inline::Kind::Text) return false;
    for (char32_t c : in.text)
      if (!isBlank(c)) return isDigit(c) || c == U'-';
  }
  return false;
}

// The paragraph's text when it holds text alone.
std::optional<std::u32string> textAlone(const Paragraph& p) {
  std::u32string text;
  for (const Inline& in : p.inlines) {
    if (in.kind != Inline::Kind::Text) return std::nullopt;
    text += in.text;
  }
  return text;
}

// As pagination measures it: what is measured here is not laid out again there.
int linesOf(const textdoc::Document& doc, const Paragraph& p, double room) { return textdoc::lineCount(doc, p, room); }

}  // namespace

bool isFigure(const std::u32string& text) {
  const std::vector<std::u32string> words = wordsOf(text);
  if (words.empty() || !isNumber(words[0])) return false;
  size_t i = 1;
  // Further numbers of a dimension.
  while (i + 1 < words.size() && isTimes(words[i]) && isNumber(words[i + 1])) i += 2;
  if (i < words.size() && isUnit(words[i])) ++i;
  return i == words.size();
}

bool isAmount(const std::u32string& text) {
  if (!isFigure(text)) return false;
  const std::vector<std::u32string> words = wordsOf(text);
  if (words.size() > 2) return false;
  const std::u32string& number = words[0];
  return number.size() >= 4 && (number[number.size() - 3] == U',' || number[number.size() - 3] == U'.') &&
         isDigit(number[number.size() - 2]);
}

bool fitOnOneLine(const textdoc::Document& doc, Paragraph& p, double room) {
  if (p.inlines.empty() || linesOf(doc, p, room) <= 1) return false;
  int largest = 0;
  for (const Inline& in : p.inlines) largest = std::max<int>(largest, in.format.halfPoints);
  Paragraph trial = p;
  for (int size = largest - 1; size >= kSmallestHalfPoints; --size) {
    for (size_t i = 0; i < p.inlines.size(); ++i) {
      trial.inlines[i].format.halfPoints = static_cast<int16_t>(std::min<int>(p.inlines[i].format.halfPoints, size));
    }
    // What breaks even in the smallest type a reader reads is set in it.
    if (linesOf(doc, trial, room) > 1 && size > kSmallestHalfPoints) continue;
    // The figure stands on the line of the text beside it: what its smaller
    // type lacks in ascent comes before it.
    const CharFormat& was = p.inlines.front().format;
    const CharFormat& is = trial.inlines.front().format;
    const double lower = textdoc::lineMetrics(textdoc::qtFont(doc, was)).ascent -
                         textdoc::lineMetrics(textdoc::qtFont(doc, is)).ascent;
    trial.format.spaceBefore += std::max(0, static_cast<int>(std::lround(lower)));
    p = std::move(trial);
    return true;
  }
  return false;
}

bool fitWordsToCell(const textdoc::Document& doc, Paragraph& p, double room, CharacterWidths& widths) {
  const std::optional<std::u32string> text = textAlone(p);
  if (!text || p.inlines.empty()) return false;
  const CharFormat& format = p.inlines.front().format;
  if (!std::all_of(p.inlines.begin(), p.inlines.end(), [&](const Inline& in) { return in.format == format; })) {
    return false;
  }
  std::u32string widest;
  double widestWidth = 0;
  for (const std::u32string& word : wordsOf(*text)) {
    const double width = widths.of(doc, word, format);
    if (width > widestWidth) widest = word, widestWidth = width;
  }
  if (isAmount(widest)) return false;
  // The widest word alone on a line: the type in which it takes one.
  Paragraph alone = p;
  alone.inlines.resize(1);
  alone.inlines.front().text = widest;
  if (!fitOnOneLine(doc, alone, room)) return false;
  for (Inline& in : p.inlines) in.format.halfPoints = alone.inlines.front().format.halfPoints;
  p.format.spaceBefore = alone.format.spaceBefore;
  return true;
}

int fitFiguresToCells(textdoc::Editor& editor) {
  // Found on the document as it is: a document whose figures all fit is
  // not handed out for change, so the layout the editor keeps stays valid.
  struct Fitted {
    int part;
    size_t block, row, cell, paragraph;
    Paragraph fitted;
  };
  std::vector<Fitted> found;
  const textdoc::Document& doc = std::as_const(editor).document();
  CharacterWidths widths;
  for (const auto& [code, part] : doc.parts) {
    for (size_t b = 0; b < part.blocks.size(); ++b) {
      const auto* table = std::get_if<textdoc::Table>(&part.blocks[b]);
      if (!table) continue;
      for (size_t r = 0; r < table->rows.size(); ++r) {
        const textdoc::Row& row = table->rows[r];
        for (size_t c = 0; c < row.cells.size(); ++c) {
          const double room = row.textWidth(row.cells[c]);
          const auto& paragraphs = row.cells[c].paragraphs;
          for (size_t i = 0; i < paragraphs.size(); ++i) {
            const Paragraph& p = paragraphs[i];
            if (!mayBeFigure(p)) continue;
            const std::optional<std::u32string> text = textAlone(p);
            if (!text || !isFigure(*text)) continue;
            // One format, plainly narrower than the room: no layout needed.
            const bool oneFormat = std::all_of(p.inlines.begin(), p.inlines.end(), [&](const Inline& in) {
              return in.format == p.inlines.front().format;
            });
            const double indents =
                std::max(0, p.format.leftIndent + p.format.firstIndent) + std::max(0, p.format.rightIndent);
            if (oneFormat && widths.of(doc, *text, p.inlines.front().format) < kSureShare * (room - indents)) continue;
            Paragraph fitted = p;
            if (fitOnOneLine(doc, fitted, room)) found.push_back({code, b, r, c, i, std::move(fitted)});
          }
        }
      }
    }
  }
  if (found.empty()) return 0;
  textdoc::Document& changed = editor.document();
  for (Fitted& f : found) {
    auto& table = std::get<textdoc::Table>(changed.parts.at(f.part).blocks[f.block]);
    table.rows[f.row].cells[f.cell].paragraphs[f.paragraph] = std::move(f.fitted);
  }
  return static_cast<int>(found.size());
}

}  // namespace kav::walllists
