#pragma once
// The order or enquiry that the UGL writer collects. Texts are kept as the
// caller passed them (UTF-8).

#include <string>
#include <vector>

namespace kav::exportwriter {

struct UglArtikel {
  std::string artikelNummer;
  std::string bezeichnung1;
  std::string bezeichnung2;
  std::string mengenEinheit;
  std::string furtherText;  // always empty
  int firstCounter = 0;     // always 0
  int secondCounter = 0;    // always 0
  double menge = 0;
  double price = 0;
  double nettoPreis = 0;
  double firstFurtherNumber = 0;   // always 0
  double secondFurtherNumber = 0;  // always 0
};

struct UglOrder {
  std::string haendlerNummer;
  std::string kundenNummer;
  std::string anfrageArt;
  std::string anfrageNummer;
  std::string auftragsText;
  std::string vorgangsNummer;
  double lieferDatum = 0;  // kept for the caller, written nowhere
  std::string waehrungsKuerzel;
  std::string sachbearbeiter;
  std::vector<UglArtikel> articles;
};

}  // namespace kav::exportwriter
