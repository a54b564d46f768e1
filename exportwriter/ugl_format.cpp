/*
 * Renders an order as a UGL file: a KOP head line, one POA line per article and an END line, each
 * ending in CR LF. Texts are converted to code page 1252 and cut or padded to their field widths.
 * A number that does not fit its field adds a refusal and is written as zeros, so the columns stay
 * aligned; writable() then keeps the file from being saved.
 */
#include "exportwriter/ugl_format.h"

#include <cstdio>
#include <optional>
#include <string>

#include "exportwriter/fixed_fields.h"
#include "platform/base/codepage.h"
#include "platform/base/regional.h"

namespace kav::exportwriter {
namespace {

std::string text(std::string_view utf8, size_t width) {
  return fitToWidth(fromUtf8(utf8, CodePage::Ansi1252), width);
}

// Ten digits with leading zeros: 42 gives "0000000042".
std::string counter(int value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%010d", value);
  return buffer;
}

class PoaLine {
 public:
  PoaLine(const UglArtikel& article, RenderedFile& file) : article_(article), file_(file) {}

  std::string format() {
    const UglArtikel& a = article_;
    std::string line = "POA";
    line += counter(a.firstCounter);
    line += counter(a.secondCounter);
    line += text(a.artikelNummer, 15);
    line += number(a.menge, 1000, 11, "Menge");
    line += text(a.bezeichnung1, 40);
    line += text(a.bezeichnung2, 40);
    line += number(a.price, 100, 11, "Preis");
    line += "2";
    // The total comes from the net price times the quantity, in hundredths: 2.5 × 3.333 = 8.3325,
    // which gives 833, written as "00000000833".
    line += number(a.nettoPreis * a.menge, 100, 11, "Gesamtpreis");
    line += number(a.firstFurtherNumber, 100, 5, "Zusatzwert");
    line += number(a.secondFurtherNumber, 100, 5, "Zusatzwert");
    line += text(a.furtherText, 18);
    line += " H ";
    line += text(a.mengenEinheit, 3);
    line += "1L";
    return line;
  }

 private:
  // The refusal names the article by its number; zeros of the field's width keep every later field
  // in place.
  std::string number(double value, double scale, int width, const char* what) {
    if (std::optional<std::string> digits = scaledNumber(value, scale, width)) return *digits;
    file_.refusals.push_back(std::string(what) + " " + RegionalSettings::current().toText(value) + " des Artikels " +
                             article_.artikelNummer + " passt nicht in sein Feld.");
    return std::string(width, '0');
  }

  const UglArtikel& article_;
  RenderedFile& file_;
};

std::string kopLine(const UglOrder& order, const CivilDate& today) {
  char date[32];
  // The date is written as year, month and day, with four, two and two digits.
  std::snprintf(date, sizeof date, "%04d%02d%02d", today.year, today.month, today.day);
  std::string line = "KOP";
  line += text(order.kundenNummer, 10);
  line += text(order.haendlerNummer, 10);
  line += text(order.anfrageArt, 2);
  line += text(order.anfrageNummer, 15);
  line += text(order.auftragsText, 50);
  line += text(order.vorgangsNummer, 15);
  line += std::string(8, ' ');
  line += text(order.waehrungsKuerzel, 3);
  line += "04.00";
  line += text(order.sachbearbeiter, 40);
  line += fitToWidth(date, 8);
  return line;
}

}  // namespace

RenderedFile renderUgl(const UglOrder& order, const CivilDate& today) {
  RenderedFile file;
  file.bytes = kopLine(order, today) + "\r\n";
  // Each PoaLine records its refusals in the same file, and the whole content is built even when
  // some of them are present.
  for (const UglArtikel& article : order.articles) file.bytes += PoaLine(article, file).format() + "\r\n";
  file.bytes += "END\r\n";
  return file;
}

}  // namespace kav::exportwriter
