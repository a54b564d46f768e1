/*
 * Writes one calculation article as three table rows and returns its material, hours and labour
 * amounts for the caller's sums. The flags are read once per block, so every article in it uses
 * the same price setting and currency.
 */
#include "program/lists/ol/calculation_entry.h"

#include "platform/base/regional.h"
#include "program/lists/frame/article_lookups.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/price_rule.h"
#include "program/lists/frame/tender_table.h"

namespace kav::walllists {

CalculationFlags CalculationFlags::read() { return {AusgabeOhnePreise(), DruckOption1180(), mainText("Waehrung")}; }

// These two overloads read the currency on every call; the block code reads it once into
// CalculationFlags and passes it in.
std::string moneyText(double value) { return moneyText(value, mainText("Waehrung")); }
std::string dashPrice() { return dashPrice(mainText("Waehrung")); }
std::string moneyText(double value, const std::string& currency) { return money(value) + " " + currency; }
std::string dashPrice(const std::string& currency) { return "-,-- " + currency; }

CalculationAmounts calculationEntry(TenderTable& t, int32_t& row, const CalculationArticle& a,
                                    const CalculationFlags& flags) {
  CalculationAmounts out;
  t.caretTo(row, 1);
  t.insertRows(3);
  t.setCell(row, 4, a.shownQuantity);
  t.setCell(row, 5, a.unit);
  ++row;

  // The price is looked up only where prices are printed.
  const Lookup<double> looked = flags.prices ? PreisProArtikel(a.id) : Lookup<double>::found(0);
  // An unanswered price lookup is priced at 0.
  const double price = looked ? *looked : 0;
  out.material = lineAmount(a.quantity, price);
  for (int c = 5; c <= 7; ++c) t.setWidth(row, c, 100);
  t.setWidth(row, 4, 4530);
  t.caretTo(row, 4);
  t.setCell(row, 4, a.name);
  // Only an article marked dashForNoPrice shows dashes for a price of 0; any other shows 0,00
  // amounts.
  const bool pricePrinted = flags.prices && !(a.dashForNoPrice && price == 0);
  const std::string& currency = flags.currency;
  t.setCell(row, 8, pricePrinted ? moneyText(price, currency) : dashPrice(currency));
  t.setCell(row, 9, pricePrinted ? moneyText(out.material, currency) : dashPrice(currency));
  ++row;

  t.setCell(row, 4, mainText("Zusatztext_Kalkulation2"));
  t.setCell(row, 5, a.number);
  const Lookup<double> assembly = MontagezeitProArtikel(a.id);
  // Without an assembly time the hours stay 0 and both labour cells show the dash.
  const double minutes = assembly ? *assembly : 0;
  std::string perUnit = dashPrice(currency), total = perUnit;
  if (minutes != 0) {
    // The rate is read only where labour is priced.
    const bool priced = flags.prices && !flags.noLabourPrice;
    const double rate = priced ? billedHourlyRate() : 0;
    // The hours of one unit and of the line, each rounded from the exact
    // minutes, as general numbers ("0,83", "2,5").
    const LabourLine l = labourLine(minutes, a.quantity * a.packing, rate);
    out.hours = l.hours;
    t.setCell(row, 6, RegionalSettings::current().toText(l.hoursEach));
    t.setCell(row, 7, RegionalSettings::current().toText(out.hours));
    // Hours are printed even without a rate. Labour money is printed only with a rate, and only
    // then is it returned for the sums.
    if (rate != 0) {
      perUnit = moneyText(l.priceEach, currency);
      total = moneyText(l.amount, currency);
      out.labour = l.amount;
      out.labourPrinted = true;
    }
  }
  t.setCell(row, 8, perUnit);
  t.setCell(row, 9, total);
  ++row;
  return out;
}

}  // namespace kav::walllists
