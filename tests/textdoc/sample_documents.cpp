/*
 * Builds the RTF of a tender-like list for the layout tests: a page setup with a first-page
 * switch, first-page and running headers and footers whose footers hold a page field, a title, and
 * one five-column table. cells writes the row definition that goes in front of each row, and
 * tenderRtf repeats it for every row the spec asks for.
 */
#include "tests/textdoc/sample_documents.h"

namespace kav::textdoc::test {
namespace {

std::string pageField() { return "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}"; }

std::string cells(const int* rights, int count, const char* border, bool keep) {
  // Every row gets a gap of 108 twips and a left edge of -108; \trkeep is added only when keep is
  // set.
  std::string out = std::string("\\trowd\\trgaph108\\trleft-108") + (keep ? "\\trkeep" : "");
  // border goes in front of each \cellx, so it applies to every cell; rights are the cells' right
  // edges in twips.
  for (int i = 0; i < count; ++i) out += std::string(border) + "\\cellx" + std::to_string(rights[i]);
  return out + "\n";
}

}  // namespace

std::string tenderRtf(const TenderSpec& spec) {
  static const int rights[] = {900, 5600, 6900, 8000, 9072};
  std::string r = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss " + spec.font + ";}}\n";
  r += "{\\colortbl;\\red0\\green0\\blue0;}\n";
  r += "\\paperw11906\\paperh16838\\margl1417\\margr1417\\margt1417\\margb1134\\headery709\\footery709\\titlepg\n";
  r += "{\\headerf\\pard\\plain\\f0\\fs28\\b Angebot 4711 - Trockenbauarbeiten\\par}\n";
  r += "{\\header\\pard\\plain\\f0\\fs20 Leistungsverzeichnis (Fortsetzung)\\par}\n";
  r += "{\\footerf\\pard\\plain\\f0\\fs20 Seite: " + pageField() + "\\par}\n";
  r += "{\\footer\\pard\\plain\\f0\\fs20 Seite: " + pageField() + "\\par}\n";
  r += "\\pard\\plain\\f0\\fs32\\b Leistungsverzeichnis\\par\n";
  r += "\\pard\\plain\\f0\\fs20 Bauvorhaben: Neubau Verwaltungsgeb\\'e4ude, Bauteil B\\par\\par\n";
  r += cells(rights, 5, "\\clbrdrb\\brdrs\\brdrw15", spec.keepRows);
  r += "\\pard\\intbl\\plain\\f0\\fs20\\b Pos\\cell Beschreibung\\cell Menge\\cell EP\\cell GP\\cell\\row\n";
  for (int i = 1; i <= spec.rows; ++i) {
    // Row 8 reads W101, as 8 % 7 is 1.
    std::string text = "Trockenbauwand Typ W" + std::to_string(100 + i % 7);
    if (spec.longTexts && i % 3 == 0)
      text += ", Metallst\\'e4nderwerk CW 75, beidseitig doppelt beplankt mit Gipsplatten 12,5 mm, "
              "Fugen verspachtelt, Oberfl\\'e4chenqualit\\'e4t Q2, einschlie\\'dflich Anschl\\'fcssen";
    r += cells(rights, 5, "", spec.keepRows);
    // Row 1 reads "1.", "11,00 m²", "48,50" and "528,50", the total being 11 * 48 followed by
    // ",50".
    r += "\\pard\\intbl\\plain\\f0\\fs20 " + std::to_string(i) + ".\\cell " + text + "\\cell " +
         std::to_string(10 + i) + ",00 m\\'b2\\cell 48,50\\cell " + std::to_string((10 + i) * 48) + ",50\\cell\\row\n";
  }
  r += "\\pard\\plain\\f0\\fs20\\par Summe netto: siehe Zusammenstellung\\par}\n";
  return r;
}

}  // namespace kav::textdoc::test
