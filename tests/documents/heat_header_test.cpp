// The head of the heat-exchanger documents: template by print option 84,
// the address block by options 82 and 81, the clerk fallback, the date, the
// offer's title and currency, and the price settings of dialog 92.

#include <gtest/gtest.h>

#include "platform/textdoc/editor.h"
#include "program/lists/frame/catalogue.h"
#include "program/lists/heat/heat_header.h"
#include "tests/documents/heat_fixture.h"

namespace kav::documents {
namespace {

using testing::HeatEdition;

class Header : public HeatEdition {
 protected:
  textdoc::Editor doc;

  void addresses() {
    for (int32_t e : {231, 232, 233, 234, 235, 236, 237, 238}) caption(104, e, "k" + std::to_string(e));
    for (int32_t e : {206, 207, 209, 210, 211, 212, 213}) caption(103, e, "v" + std::to_string(e));
    for (int32_t e : {181, 182, 184, 185, 186, 187, 188}) caption(102, e, "r" + std::to_string(e));
    caption(100, 156, "Projekt");
    caption(100, 157, "Ort");
    caption(93, 37, "Frau Kurz");
  }
  std::vector<std::string> fields(HeatDocument document) {
    doc = loaded(document == HeatDocument::DataSheet ? "Datenblatt.rtf" : "Ausschr1a.rtf");
    PrintKopfdatenHeat(doc, document);
    std::vector<std::string> texts;
    for (int n = 1; n <= 14; ++n) texts.push_back(doc.fieldText(n));
    return texts;
  }
};

TEST_F(Header, TemplateByPrintOption) {
  const std::string rtf = program::app().ManufacturerFolder + "rtf\\";
  EXPECT_EQ(heatTemplate(HeatDocument::DataSheet), rtf + "Datenblatt.rtf");
  EXPECT_EQ(heatTemplate(HeatDocument::Offer), rtf + "Ausschr1a.rtf");
  for (const char* value : {"0", "", "ja", "-1", "1"}) {
    SCOPED_TRACE(value);
    set(94, 84, "Value", value);
    const bool neutral = std::string(value) == "1" || std::string(value) == "-1";
    EXPECT_EQ(heatTemplate(HeatDocument::DataSheet), rtf + (neutral ? "" : "QX-") + "Datenblatt.rtf");
    EXPECT_EQ(heatTemplate(HeatDocument::Offer), rtf + (neutral ? "" : "QX-") + "Ausschr1a.rtf");
  }
}

TEST_F(Header, AddressBlockClerkAndDate) {
  addresses();
  // No print options: dialog 104 with field 2 from element 233.
  std::vector<std::string> f = fields(HeatDocument::DataSheet);
  const std::vector<std::string> noOptions{"k231", "k233", "k234", "Telefon: k237", "k235", "k236", "Telefax: k238",
                                           "Projekt", "Ort", "k232", "05.03.2010", "Datenblatt", "x13", "x14"};
  EXPECT_EQ(f, noOptions);
  struct Case {
    std::string o82, o81, first, second;
  } cases[] = {{"1", "1", "k231", "k232"}, {"0", "-1", "v206", "v207"}, {"", "", "r181", "r182"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.o82 + "/" + c.o81);
    set(94, 82, "Value", c.o82);
    set(94, 81, "Value", c.o81);
    f = fields(HeatDocument::DataSheet);
    EXPECT_EQ(f[0], c.first);
    EXPECT_EQ(f[1], c.second);
    EXPECT_EQ(f[9], "k232");
  }
  caption(104, 232, " ");
  EXPECT_EQ(fields(HeatDocument::DataSheet)[9], " ");
  caption(104, 232, "");
  EXPECT_EQ(fields(HeatDocument::DataSheet)[9], "Frau Kurz");
}

TEST_F(Header, TheOfferAddsTitleAndCurrency) {
  addresses();
  std::vector<std::string> f = fields(HeatDocument::Offer);
  EXPECT_EQ(f[11], "Ausschreibung");
  EXPECT_EQ(f[12], "EUR");
  EXPECT_EQ(f[13], "EUR");
  set(94, 69, "Value", "-1");
  EXPECT_EQ(fields(HeatDocument::Offer)[11], "Auslegung und Ausschreibungstext");
  set(94, 69, "Value", "0");
  EXPECT_EQ(fields(HeatDocument::Offer)[11], "Angebot");
  // Without the price database the head stays as the template has it.
  program::app().PriceDatabaseName = "fehlt";
  f = fields(HeatDocument::Offer);
  EXPECT_EQ(f[0], "x1");
  EXPECT_EQ(f[12], "x13");
}

// The price list the project names is read from the project each time: it
// is no choice of the program's that a later project would list with.
TEST_F(Header, PriceSettingsComeFromDialog92AndOutliveTheWindow) {
  walllists::listState().VatPercent = "16";
  PreisangabenHeat();
  EXPECT_EQ(walllists::listState().VatPercent, "16");
  caption(92, 5, "19");
  caption(92, 6, "3");
  caption(92, 9, "Preise2027");
  PreisangabenHeat();
  EXPECT_EQ(walllists::listState().VatPercent, "19");
  EXPECT_EQ(walllists::listState().DiscountPercent, "3");
  EXPECT_EQ(walllists::priceListName(), "Preise2027");
  EXPECT_EQ(program::app().PriceDatabaseName, "Preise");
  walllists::listState().HourlyRate = "48";
  caption(92, 9, "");
  PreisangabenHeat();
  EXPECT_EQ(walllists::priceListName(), "Preise");
  EXPECT_EQ(walllists::listState().HourlyRate, "48");
}

}  // namespace
}  // namespace kav::documents
