// The one rule for what a list bills in every edition's lists: an article's
// price as a price list edited by hand or written by another program may
// hold it, and the price settings (VAT, discount, hourly rate) as typed. A
// price the lists can bill is billed exactly; one they cannot (a text, no
// finite number, beyond 99.999.999,99, an empty cell) makes no list, and the
// user is told the same message naming the article and the price list, in
// every edition. Where the edition prints a text for a missing price ("Preis
// auf Anfrage" of the KELVARO tender and the heat-exchanger offer), an empty
// cell is such a price. A setting is read by the number it begins with, with
// a decimal comma or point ("19 %" is 19, "52 EUR" is 52); an empty one
// reads 0, and one that does not begin with a number or lies beyond
// 99.999.999,99 makes no list, naming the setting; so does a negative
// setting or a discount above 100 %. A discount of 100 % is no discount in
// any edition: the prices are billed as the price list holds them, and no
// document names it.
// A list that prints no prices refuses none (but the rate of the labour money
// the VELT calculation prints without prices), and a list that bills no labour
// takes no hourly rate.

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "platform/base/paths.h"
#include "tests/lists/edition_lists.h"

namespace kav::listtest {
namespace {

enum class Outcome { Billed, OnRequest, NotANumber, TooLarge, Empty, Negative, AboveTheWhole };

// What a row stores: the article's price cell or one of the settings.
enum class Stores { Price, Vat, Discount, HourlyRate };

struct Stored {
  const char* name;
  Stores stores;
  std::string value;  // the price cell as SQL writes it, or the setting as typed
  const char* line;   // the amount of the two pieces, where billed
  Outcome ol, velt, articles, kelvaro, heat;
};

constexpr Outcome B = Outcome::Billed, R = Outcome::OnRequest,
                  N = Outcome::NotANumber, L = Outcome::TooLarge, E = Outcome::Empty, G = Outcome::Negative,
                  A = Outcome::AboveTheWhole;
constexpr Stores P = Stores::Price, V = Stores::Vat, D = Stores::Discount, H = Stores::HourlyRate;

const std::string k400Nines(400, '9');

// clang-format off
const Stored kStored[] = {
    // name                               stores value              line               OL VELT RU/ZN KELVARO heat
    {"a price",                           P, "12.5",             "25,00",           B, B, B, B, B},
    {"a credit",                          P, "-4.5",             "-9,00",           B, B, B, B, B},
    {"the largest",                       P, "99999999.99",      "199.999.999,98",  B, B, B, B, B},
    {"the least",                         P, "-99999999.99",     "-199.999.999,98", B, B, B, B, B},
    {"a cent beyond the largest",         P, "100000000",        "",                L, L, L, L, L},
    {"a cent below the least",            P, "-100000000",       "",                L, L, L, L, L},
    {"1e12",                              P, "1e12",             "",                L, L, L, L, L},
    {"infinity",                          P, "9e999",            "",                N, N, N, N, N},
    {"minus infinity",                    P, "-9e999",           "",                N, N, N, N, N},
    // SQLite keeps no NaN: the cell holds no value.
    {"NaN as a number",                   P, "9e999 - 9e999",    "",                E, E, E, R, R},
    {"the text NaN",                      P, "'NaN'",            "",                N, N, N, N, N},
    {"the text inf",                      P, "'inf'",            "",                N, N, N, N, N},
    {"an empty text",                     P, "''",               "",                E, E, E, R, R},
    {"the text abc",                      P, "'abc'",            "",                N, N, N, N, N},
    // A text is no number, whatever part of it reads as one.
    {"the text 12,50",                    P, "'12,50'",          "",                N, N, N, N, N},
    // The settings as typed, the price 12,50 billed.
    {"VAT with a decimal comma",          V, "19,5",             "25,00",           B, B, B, B, B},
    {"VAT with a decimal point",          V, " 7.5 ",            "25,00",           B, B, B, B, B},
    {"no VAT",                            V, "",                 "25,00",           B, B, B, B, B},
    {"VAT of 400 nines",                  V, k400Nines,          "",                L, L, L, L, L},
    {"VAT beyond the largest amount",     V, "100000000",        "",                L, L, L, L, L},
    {"VAT as a word",                     V, "neunzehn",         "",                N, N, N, N, N},
    // A setting is read by the number it begins with, as every list reads it.
    {"VAT with its percent sign",         V, "19 %",             "25,00",           B, B, B, B, B},
    {"VAT with a second comma",           V, "1,9,5",            "25,00",           B, B, B, B, B},
    {"VAT of a percent sign alone",       V, "%",                "",                N, N, N, N, N},
    {"no discount",                       D, "",                 "25,00",           B, B, B, B, B},
    {"a discount of 400 nines",           D, k400Nines,          "",                L, L, L, L, L},
    {"a discount as a word",              D, "zehn",             "",                N, N, N, N, N},
    {"an hourly rate with a comma",       H, "52,5",             "25,00",           B, B, B, B, B},
    {"an hourly rate with its currency",  H, "52 EUR",           "25,00",           B, B, B, B, B},
    {"an hourly rate of 400 nines",       H, k400Nines,          "25,00",           L, L, B, B, B},
    {"an hourly rate as a word",          H, "fünfzig",          "25,00",           N, N, B, B, B},
    // Settings no bill can have, as a project file or the manufacturer's
    // defaults may bring them: refused as a setting that is no number. A
    // discount of 100 % leaves the price as it stands, in every edition.
    {"a discount of 100 %",               D, "100",              "25,00",           B, B, B, B, B},
    {"a discount of 150 %",               D, "150",              "",                A, A, A, A, A},
    {"a discount of 100,5 %",             D, "100,5",            "",                A, A, A, A, A},
    {"a discount of -5 %",                D, "-5",               "",                G, G, G, G, G},
    {"VAT of -19 %",                      V, "-19",              "",                G, G, G, G, G},
    {"an hourly rate of -52",             H, "-52",              "25,00",           G, G, B, B, B},
};
// clang-format on

std::string reason(Outcome o) {
  switch (o) {
    case Outcome::TooLarge: return " ist zu groß.";
    case Outcome::Empty: return " ist leer.";
    case Outcome::Negative: return " ist negativ.";
    case Outcome::AboveTheWhole: return " ist größer als 100 %.";
    default: return " ist keine Zahl.";
  }
}

std::string refused(const std::string& article, const Stored& s, Outcome o) {
  const char* setting = s.stores == V ? "Die Mehrwertsteuer" : s.stores == D ? "Der Rabatt" : "Der Stundensatz";
  const std::string what = s.stores == P ? "Der Preis des Artikels " + article + " in der Preisliste " +
                                               nativePath(walllists::priceDatabaseFile())
                                         : setting;
  return what + reason(o) + " Die Liste wird nicht erstellt.";
}

// The rows of the table for one edition: `edition` stores a price or a
// setting, builds its lists with prices printed or not and names its
// article.
template <class Edition>
void followsThePriceRule(Edition& edition, Outcome Stored::*column) {
  for (const Stored& s : kStored) {
    SCOPED_TRACE(s.name);
    edition.store(s.stores == P ? s.value : "12.5");
    edition.settings(s.stores == V ? s.value : "19", s.stores == D ? s.value : "0",
                     s.stores == H ? s.value : "50");
    for (const bool prices : {true, false}) {
      SCOPED_TRACE(prices ? "prices printed" : "no prices printed");
      for (const Built& b : edition.build(prices)) {
        SCOPED_TRACE(b.kind);
        Outcome expected = s.*column;
        if (s.stores == H && !b.billsLabour) expected = Outcome::Billed;
        const bool made = expected == Outcome::Billed || expected == Outcome::OnRequest;
        // A list that prints labour money without prices bills the rate.
        const bool billed = prices || (b.labourWithoutPrices && s.stores == H);
        if (!billed || made) {
          EXPECT_TRUE(b.made);
          EXPECT_EQ(b.messages, std::vector<std::string>{});
          if (prices && b.line) {
            EXPECT_EQ(*b.line, expected == Outcome::Billed ? s.line : "Preis auf Anfrage");
          }
          continue;
        }
        EXPECT_FALSE(b.made);
        EXPECT_EQ(b.messages, std::vector<std::string>{refused(edition.article(), s, expected)});
      }
    }
  }
}

// The money figures of a document as the lists print them ("1.234,56",
// "-4,50"), in their order.
std::vector<std::string> figures(const std::string& dump) {
  static const std::regex money("-?[0-9]{1,3}(\\.[0-9]{3})*,[0-9]{2}(?![0-9])");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(dump.begin(), dump.end(), money); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

// "19 %" bills 19 %, "10 %" 10 % and "52 EUR" 52 an hour: the lists are those
// of "19", "10" and "52" to the cent, and their figures are multiplied and
// summed unrounded: two pieces at 12,34 less 10 % are 22,21 (not twice 11,11),
// their VAT 4,22 and their gross 26,43.
template <class Edition>
void settingsBillTheirLeadingNumber(Edition& edition) {
  edition.store("12.34");
  edition.settings("19", "10", "52");
  const std::vector<Built> plain = edition.build(true);
  edition.settings("19 %", "10 %", "52 EUR");
  const std::vector<Built> typed = edition.build(true);
  ASSERT_EQ(typed.size(), plain.size());
  std::vector<std::string> printed;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    SCOPED_TRACE(typed[i].kind);
    EXPECT_TRUE(typed[i].made);
    EXPECT_EQ(typed[i].messages, std::vector<std::string>{});
    const std::vector<std::string> shown = figures(typed[i].dump);
    EXPECT_EQ(shown, figures(plain[i].dump));
    printed.insert(printed.end(), shown.begin(), shown.end());
  }
  for (const char* figure : {"22,21", "4,22", "26,43"})
    EXPECT_NE(std::find(printed.begin(), printed.end(), figure), printed.end()) << figure;
}

// A discount of 100 % is applied as none, in every list of every edition:
// each document is the one without a discount, to the byte, so none names a
// discount it did not apply.
template <class Edition>
void aWholeDiscountIsNone(Edition& edition) {
  edition.store("12.34");
  edition.settings("19", "0", "52");
  const std::vector<Built> none = edition.build(true);
  edition.settings("19", "100", "52");
  const std::vector<Built> whole = edition.build(true);
  ASSERT_EQ(whole.size(), none.size());
  for (std::size_t i = 0; i < whole.size(); ++i) {
    SCOPED_TRACE(whole[i].kind);
    EXPECT_TRUE(whole[i].made);
    EXPECT_EQ(whole[i].messages, std::vector<std::string>{});
    EXPECT_EQ(whole[i].dump, none[i].dump);
  }
}

// The fixtures that serve more than one edition run each.
class ArticleRule : public EachEdition<ArticlePrices> {};
class HeatRule : public EachEdition<HeatPrices> {};
INSTANTIATE_TEST_SUITE_P(Editions, ArticleRule, ::testing::Values("RU", "ZN"), editionName);
INSTANTIATE_TEST_SUITE_P(Editions, HeatRule, ::testing::Values("QVM", "KVM"), editionName);

TEST_F(OlPrices, AWholeDiscountIsNone) { aWholeDiscountIsNone(*this); }
TEST_F(VeltPrices, AWholeDiscountIsNone) { aWholeDiscountIsNone(*this); }
TEST_P(ArticleRule, AWholeDiscountIsNone) { aWholeDiscountIsNone(*this); }
TEST_F(KelvaroPrices, AWholeDiscountIsNone) { aWholeDiscountIsNone(*this); }
TEST_P(HeatRule, AWholeDiscountIsNone) { aWholeDiscountIsNone(*this); }

TEST_F(OlPrices, SettingsBillTheirLeadingNumber) { settingsBillTheirLeadingNumber(*this); }
TEST_F(VeltPrices, SettingsBillTheirLeadingNumber) { settingsBillTheirLeadingNumber(*this); }
TEST_P(ArticleRule, SettingsBillTheirLeadingNumber) { settingsBillTheirLeadingNumber(*this); }
TEST_F(KelvaroPrices, SettingsBillTheirLeadingNumber) { settingsBillTheirLeadingNumber(*this); }
TEST_P(HeatRule, SettingsBillTheirLeadingNumber) { settingsBillTheirLeadingNumber(*this); }

// With "Montage nicht bepreisen" (print option 1180) the demo edition's lists
// price no labour and read no hourly rate: a rate that is no number refuses
// nothing, and the lists are those of any other rate. Without the option the
// same rate refuses the lists that price labour.
TEST_F(OlPrices, ARateIsReadOnlyWhereLabourIsPriced) {
  set(94, 1180, "Value", "1");
  settings("19", "0", "52");
  const std::vector<Built> priced = build(true);
  for (const std::string& rate : {std::string("52 EUR"), std::string("fünfzig"), k400Nines}) {
    SCOPED_TRACE(rate.substr(0, 10));
    settings("19", "0", rate);
    const std::vector<Built> built = build(true);
    ASSERT_EQ(built.size(), priced.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
      SCOPED_TRACE(built[i].kind);
      EXPECT_TRUE(built[i].made);
      EXPECT_EQ(built[i].messages, std::vector<std::string>{});
      EXPECT_EQ(figures(built[i].dump), figures(priced[i].dump));
    }
  }
  set(94, 1180, "Value", "0");
  settings("19", "0", "fünfzig");
  for (const Built& b : build(true)) {
    SCOPED_TRACE(b.kind);
    EXPECT_EQ(b.made, !b.billsLabour);
    const std::vector<std::string> refused = {"Der Stundensatz ist keine Zahl. Die Liste wird nicht erstellt."};
    EXPECT_EQ(b.messages, b.billsLabour ? refused : std::vector<std::string>{});
  }
}

TEST_F(OlPrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::ol); }
TEST_F(VeltPrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::velt); }
TEST_P(ArticleRule, FollowTheOneRule) { followsThePriceRule(*this, &Stored::articles); }
TEST_F(KelvaroPrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::kelvaro); }
TEST_P(HeatRule, FollowTheOneRule) { followsThePriceRule(*this, &Stored::heat); }

}  // namespace
}  // namespace kav::listtest
