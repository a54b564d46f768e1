// The one rule for what a list bills in every edition's lists: an article's
// price as a price list edited by hand or written by another program may
// hold it, and the price settings (VAT, discount, hourly rate) as typed. A
// price the lists can bill is billed exactly; one they cannot (a text, no
// finite number, beyond 99.999.999,99, an empty cell) makes no list, and the
// user is told the same message naming the article and the price list, in
// every edition. Where the edition prints a text for a missing price ("Preis
// auf Anfrage" of the KELVARO tender and the heat-exchanger offer), an empty
// cell is such a price. A setting is a number with a decimal comma or point;
// an empty one reads 0, and one that is no number or beyond 99.999.999,99
// makes no list, naming the setting. A list that prints no prices refuses
// none, and a list that bills no labour takes no hourly rate.

#include <string>
#include <vector>

#include "platform/base/paths.h"
#include "tests/lists/edition_lists.h"

namespace kav::listtest {
namespace {

enum class Outcome { Billed, OnRequest, NotANumber, TooLarge, Empty };

// What a row stores: the article's price cell or one of the settings.
enum class Stores { Price, Vat, Discount, HourlyRate };

struct Stored {
  const char* name;
  Stores stores;
  std::string value;  // the price cell as SQL writes it, or the setting as typed
  const char* line;   // the amount of the two pieces, where billed
  Outcome ol, velt, articles, kelvaro, heat;
};

constexpr Outcome B = Outcome::Billed, R = Outcome::OnRequest, N = Outcome::NotANumber, L = Outcome::TooLarge,
                  E = Outcome::Empty;
constexpr Stores P = Stores::Price, V = Stores::Vat, D = Stores::Discount, H = Stores::HourlyRate;

const std::string k400Nines(400, '9');

// clang-format off
const Stored kStored[] = {
    // name                               stores value              line               OL VELT RU KELVARO heat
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
    {"VAT with its percent sign",         V, "19 %",             "",                N, N, N, N, N},
    {"VAT with two decimal commas",       V, "1,9,5",            "",                N, N, N, N, N},
    {"no discount",                       D, "",                 "25,00",           B, B, B, B, B},
    {"a discount of 400 nines",           D, k400Nines,          "",                L, L, L, L, L},
    {"a discount as a word",              D, "zehn",             "",                N, N, N, N, N},
    {"an hourly rate with a comma",       H, "52,5",             "25,00",           B, B, B, B, B},
    {"an hourly rate of 400 nines",       H, k400Nines,          "25,00",           L, L, B, B, B},
    {"an hourly rate as a word",          H, "fünfzig",          "25,00",           N, N, B, B, B},
};
// clang-format on

std::string reason(Outcome o) {
  return o == Outcome::TooLarge ? " ist zu groß." : o == Outcome::Empty ? " ist leer." : " ist keine Zahl.";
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
        if (!prices || expected == Outcome::Billed || expected == Outcome::OnRequest) {
          EXPECT_TRUE(b.made);
          EXPECT_EQ(b.messages, std::vector<std::string>{});
          if (prices && b.line)
            EXPECT_EQ(*b.line, expected == Outcome::Billed ? s.line : "Preis auf Anfrage");
          continue;
        }
        EXPECT_FALSE(b.made);
        EXPECT_EQ(b.messages, std::vector<std::string>{refused(edition.article(), s, expected)});
      }
    }
  }
}

TEST_F(OlPrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::ol); }
TEST_F(VeltPrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::velt); }
TEST_F(ArticlePrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::articles); }
TEST_F(KelvaroPrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::kelvaro); }
TEST_F(HeatPrices, FollowTheOneRule) { followsThePriceRule(*this, &Stored::heat); }

}  // namespace
}  // namespace kav::listtest
