#pragma once
// Collects the paragraphs and table rows of one part while RTF is read.

#include <string>
#include <string_view>
#include <vector>

#include "platform/textdoc/document.h"

namespace kav::textdoc {

class PartBuilder {
 public:
  PartBuilder() = default;

  void text(char32_t c, const CharFormat& format, const ParaFormat& para, bool inTable);
  void inlineItem(Inline item, const ParaFormat& para, bool inTable);
  void paragraphEnd(const CharFormat& mark, const ParaFormat& para, bool inTable);
  void endCell(const CharFormat& mark, const ParaFormat& para);
  void endRow(const CharFormat& mark);
  // A section break: the next paragraph of the main flow starts a new page,
  // unless the new section cancels that (\sbknone) before it has text.
  void sectionBreak() { sectionPending_ = true; }
  void cancelSectionBreak() { sectionPending_ = false; }
  // The paragraph being read, when it ends outside a table without text, is
  // left out, and a table before it goes on behind it.
  void leaveOutParagraph() { leaveOut_ = true; }
  // Row and cell definition words (\trowd, \cellx, borders ...); false for others.
  bool rowWord(std::string_view word, bool hasParam, int param);
  // The part; `mark` and `para` are the formatting in force at its end.
  Part finish(const CharFormat& mark, const ParaFormat& para);

 private:
  // A cell padding as a word processor gives it: a width and its unit
  // (3 twips; any other unit, or none, leaves the padding to the row).
  struct Padding {
    int width = 0, unit = 0;
    bool given() const { return unit == 3; }
  };
  struct CellDef {
    int right = 0;
    Borders borders;
    int shading = 0;
    Padding padLeft, padRight;
  };
  // Half the space between the cells of the row being defined: the row's
  // \trgaph, or the paddings that take its place.
  int rowGap(size_t firstDef, size_t cells) const;
  void content(const ParaFormat& para, bool inTable);
  void takeSectionStart();
  void closeCell(const CharFormat& mark);
  void finishRow(const CharFormat& mark);
  void addRow(size_t cells, const CharFormat& mark);
  // Ends the row being read (its cells so far) and the table.
  void leaveTable(const CharFormat& mark);
  void closeTable();

  Part part_;
  Paragraph pending_;
  bool pendingHasContent_ = false;
  bool sectionPending_ = false;
  bool leaveOut_ = false;
  ParaFormat lastPara_;    // in force at the latest text
  bool lastInTable_ = false;
  // table being read
  bool tableOpen_ = false;
  Table table_;
  Cell::Paragraphs cellParas_;
  std::vector<Cell> rowCells_;
  Row rowDef_;
  Padding rowPadLeft_, rowPadRight_;
  std::vector<CellDef> cellDefs_;
  size_t firstDef_ = 0;  // the definition of the row's first cell read
  bool definitionsFilled_ = false;  // a row was filled up to the definitions since \trowd
  CellDef nextDef_;
  int16_t* borderTarget_ = nullptr;
  int16_t ignoredBorder_ = 0;
};

}  // namespace kav::textdoc
