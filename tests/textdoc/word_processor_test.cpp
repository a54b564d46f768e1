// Documents as a word processor writes them: small documents of our own in
// LibreOffice's format, which LibreOffice saves as RTF and as PDF. We read its
// RTF, lay it out and write a PDF; page count and every page's text (footer
// "Seite n von m" included) must be LibreOffice's. The documents use page
// breaks before paragraphs and a section break, paragraphs kept with the next
// one or kept together, widow control, table rows kept together and header
// rows repeated on every page. Skipped without LibreOffice and poppler. A
// tender LibreOffice saved as RTF is laid out at LibreOffice's cell widths.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/layout.h"
#include "platform/textdoc/pdf_export.h"
#include "tests/textdoc/external_tools.h"
#include "tests/textdoc/table_checks.h"
#include "tests/textdoc/test_support.h"

namespace kav::textdoc {
namespace {

// ---- documents in LibreOffice's flat XML format ----

std::string flatOdt(const std::string& body) {
  const std::string footer =
      "<style:footer><text:p text:style-name=\"Standard\">Seite <text:page-number text:select-page=\"current\">1"
      "</text:page-number> von <text:page-count>1</text:page-count></text:p></style:footer>";
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls><style:font-face style:name="DejaVu Sans" svg:font-family="'DejaVu Sans'"/></office:font-face-decls>
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:paragraph-properties fo:orphans="2" fo:widows="2"/>
   <style:text-properties style:font-name="DejaVu Sans" fo:font-size="11pt"/>
  </style:default-style>
  <style:style style:name="Standard" style:family="paragraph"/>
 </office:styles>
 <office:automatic-styles>
  <style:style style:name="Umbruch" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:break-before="page"/></style:style>
  <style:style style:name="Abschnitt" style:family="paragraph" style:parent-style-name="Standard" style:master-page-name="Anhang"/>
  <style:style style:name="Titel" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:keep-with-next="always" fo:margin-top="0.2cm"/>
   <style:text-properties fo:font-size="14pt" fo:font-weight="bold"/></style:style>
  <style:style style:name="Block" style:family="paragraph" style:parent-style-name="Standard">
   <style:paragraph-properties fo:keep-together="always"/></style:style>
  <style:style style:name="Tabelle" style:family="table">
   <style:table-properties style:width="17cm" table:align="left"/></style:style>
  <style:style style:name="Spalte" style:family="table-column">
   <style:table-column-properties style:column-width="8.5cm"/></style:style>
  <style:style style:name="Fest" style:family="table-row">
   <style:table-row-properties fo:keep-together="always"/></style:style>
  <style:page-layout style:name="Seite">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm"
    fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
   <style:footer-style/>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Seite">)" + footer + R"(</style:master-page>
  <style:master-page style:name="Anhang" style:page-layout-name="Seite">)" + footer + R"(</style:master-page>
 </office:master-styles>
 <office:body><office:text>
)" + body + R"(
 </office:text></office:body>
</office:document>
)";
}

std::string para(const std::string& style, const std::string& text) {
  return "<text:p text:style-name=\"" + style + "\">" + text + "</text:p>\n";
}

// `lines` lines in one paragraph, separated by line breaks.
std::string lines(const std::string& prefix, int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += (i > 1 ? "<text:line-break/>" : "") + prefix + " " + std::to_string(i);
  return out;
}

std::string filler(const std::string& prefix, int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += para("Standard", prefix + " " + std::to_string(i));
  return out;
}

std::string cell(const std::string& text) {
  return "<table:table-cell><text:p text:style-name=\"Standard\">" + text + "</text:p></table:table-cell>";
}

std::string table(const std::string& rows) {
  return "<table:table table:name=\"Liste\" table:style-name=\"Tabelle\">"
         "<table:table-column table:style-name=\"Spalte\" table:number-columns-repeated=\"2\"/>" + rows +
         "</table:table>\n";
}

// Five chapters, each starting a page; the last one in a section of its own.
std::string pageBreaksBefore() {
  std::string body;
  for (int k = 1; k <= 5; ++k) {
    std::string style = k == 1 ? "Standard" : k == 5 ? "Abschnitt" : "Umbruch";
    body += para(style, "Kapitel " + std::to_string(k)) + filler("Absatz " + std::to_string(k) + ".", 3);
  }
  return body;
}

// A heading kept with its paragraph near the end of page 1, and a paragraph
// kept together near the end of page 2: both move to the next page. A long
// paragraph with widow control runs over from page 3 to page 4.
std::string keptParagraphs() {
  return filler("Fuellzeile A", 53) + para("Titel", "Ueberschrift mit Folgeabsatz") +
         para("Standard", lines("Folgezeile", 4)) + filler("Fuellzeile B", 46) +
         para("Block", lines("Blockzeile", 8)) + filler("Fuellzeile C", 40) +
         para("Standard", lines("Langer Absatz Zeile", 30)) + para("Standard", "Ende");
}

// A table of 150 rows under one header row that every page repeats.
std::string repeatedHeaderRows() {
  std::string rows = "<table:table-header-rows><table:table-row>" + cell("Position") + cell("Bezeichnung") +
                     "</table:table-row></table:table-header-rows>";
  for (int i = 1; i <= 150; ++i)
    rows += "<table:table-row>" + cell("Zeile " + std::to_string(i)) + cell("Artikel " + std::to_string(i)) +
            "</table:table-row>";
  return para("Standard", "Artikelliste") + table(rows) + para("Standard", "Ende der Liste");
}

// Rows of five lines: kept together they move whole to the next page.
std::string keptRows() {
  std::string rows;
  for (int i = 1; i <= 30; ++i)
    rows += "<table:table-row table:style-name=\"Fest\">" + cell(lines("Reihe " + std::to_string(i) + " Zeile", 5)) +
            cell("Wert " + std::to_string(i)) + "</table:table-row>";
  return filler("Vorspann", 3) + table(rows) + para("Standard", "Ende");
}

// ---- comparison ----

// A page's text, one entry per non-empty line with its blanks squeezed.
std::vector<std::string> pageLines(const std::string& pdf, int page) {
  std::vector<std::string> out;
  std::istringstream in(test::pdfPageText(pdf, page));
  std::string line;
  while (std::getline(in, line)) {
    std::string squeezed;
    for (char c : line) {
      bool blank = c == ' ' || c == '\t' || c == '\f';
      if (blank && (squeezed.empty() || squeezed.back() == ' ')) continue;
      squeezed += blank ? ' ' : c;
    }
    while (!squeezed.empty() && squeezed.back() == ' ') squeezed.pop_back();
    if (!squeezed.empty()) out.push_back(squeezed);
  }
  return out;
}

// LibreOffice 7 neither writes nor reads \trhdr in RTF (it repeats header
// rows of its own documents all the same): the header row gets the word back
// as a word processor that keeps it would write it.
std::string withHeaderRowMarked(std::string rtf) {
  size_t at = rtf.find("\\trowd");
  if (at != std::string::npos) rtf.insert(at + 6, "\\trhdr");
  return rtf;
}

struct Sample {
  const char* name;
  std::string body;
  bool headerRows;
  std::vector<const char*> pageStarts;  // what LibreOffice puts first on each page (a pattern)
};

// The head of a tender that LibreOffice saved again as RTF: its cells have
// LibreOffice's paddings in place of \trgaph, and every one-line text ("Pos.",
// "Menge", "1000 x 1150 mm") stands on one line, as in LibreOffice.
TEST(WordProcessorTest, ATenderSavedByLibreOfficeKeepsItsTextsOnOneLine) {
  Editor ed;
  ASSERT_TRUE(test::loadLikeListWindow(ed, test::dataPath("tender_libreoffice.rtf")).status);
  for (int table : {11, 12}) {
    const Table* t = ed.document().findTable(table);
    ASSERT_NE(t, nullptr) << table;
    EXPECT_EQ(t->rows.at(0).gap, table == 11 ? 70 : 40) << table;
    for (const std::string& broken : test::textsBrokenInTheirCells(ed, table)) ADD_FAILURE() << broken;
  }
  EXPECT_EQ(ed.cellText(11, 1, 1), "Pos.");
  EXPECT_EQ(ed.cellText(12, 1, 3), "1000 x 1150 mm");
}

TEST(WordProcessorTest, PagesMatchLibreOffice) {
  std::string soffice = test::findLibreOffice();
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice (soffice/libreoffice) is not installed";
  if (test::findProgram("pdftotext").empty() || test::findProgram("pdfinfo").empty())
    GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";

  const Sample samples[] = {
      {"seitenumbruch", pageBreaksBefore(), false,
       {"^Kapitel 1$", "^Kapitel 2$", "^Kapitel 3$", "^Kapitel 4$", "^Kapitel 5$"}},
      {"zusammenhalten", keptParagraphs(), false,
       {"^Fuellzeile A 1$", "^Ueberschrift mit Folgeabsatz$", "^Blockzeile 1$", "^Langer Absatz Zeile [0-9]+$"}},
      {"kopfzeilen", repeatedHeaderRows(), true, {"^Artikelliste$", "^Position Bezeichnung$", "^Position Bezeichnung$"}},
      {"feste_zeilen", keptRows(), false, {"^Vorspann 1$", "^Reihe [0-9]+ Zeile 1 Wert", "^Reihe [0-9]+ Zeile 1 Wert"}},
  };
  std::string dir = std::filesystem::path(test::tempPath("wp/x")).parent_path().string();
  std::filesystem::create_directories(dir);
  std::vector<std::string> sources;
  for (const Sample& s : samples) {
    sources.push_back(dir + "/" + s.name + ".fodt");
    std::ofstream(sources.back()) << flatOdt(s.body);
  }
  std::vector<std::string> rtfs = test::libreOfficeConvert(soffice, sources, dir, "rtf");
  std::vector<std::string> pdfs = test::libreOfficeConvert(soffice, sources, dir, "pdf");

  for (size_t i = 0; i < std::size(samples); ++i) {
    const Sample& sample = samples[i];
    SCOPED_TRACE(sample.name);
    ASSERT_FALSE(rtfs[i].empty() || pdfs[i].empty()) << "LibreOffice could not convert " << sources[i];
    std::string rtf = test::readFile(rtfs[i]);
    if (sample.headerRows) rtf = withHeaderRowMarked(rtf);
    Editor editor;
    ASSERT_TRUE(editor.loadRtfText(rtf).isOk());
    DocumentLayout layout(editor.document());
    std::string ours = dir + "/" + sample.name + "-ours.pdf";
    ASSERT_TRUE(writePdf(layout, ours).isOk());

    int theirs = test::pdfPageCount(pdfs[i]);
    EXPECT_EQ(theirs, static_cast<int>(sample.pageStarts.size())) << "LibreOffice's page count";
    ASSERT_EQ(layout.pageCount(), theirs);
    for (int p = 1; p <= theirs; ++p) {
      std::vector<std::string> expected = pageLines(pdfs[i], p), got = pageLines(ours, p);
      EXPECT_EQ(got, expected) << "page " << p;
      ASSERT_FALSE(got.empty());
      EXPECT_EQ(got.back(), "Seite " + std::to_string(p) + " von " + std::to_string(theirs)) << "page " << p;
      if (p <= static_cast<int>(sample.pageStarts.size())) {
        EXPECT_TRUE(std::regex_search(got.front(), std::regex(sample.pageStarts[p - 1])))
            << "page " << p << ": " << got.front();
      }
    }
  }
  if (!HasFailure()) std::filesystem::remove_all(dir);  // LibreOffice's profile is large
}

}  // namespace
}  // namespace kav::textdoc
