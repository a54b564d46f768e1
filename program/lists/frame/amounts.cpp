/*
 * The arithmetic and formatting behind list amounts. Products, hours, labour and VAT are computed
 * unrounded, except hoursOf, which rounds to two decimals. The text helpers format through the
 * current regional settings.
 */
#include "program/lists/frame/amounts.h"

#include "platform/base/numbers.h"
#include "platform/base/regional.h"

namespace kav::walllists {

// 3 × 2.5 gives 7.5; a unit price of 0 gives 0 whatever the quantity.
double lineAmount(double quantity, double unitPrice) { return unitPrice == 0 ? 0 : quantity * unitPrice; }

double hoursOf(double minutes, double quantity) { return roundHalfAwayFromZero(minutes / 60.0 * quantity, 2); }

LabourLine labourLine(double minutes, double quantity, double rate) {
  LabourLine l;
  // For 2 minutes, quantity 3 and rate 50: hoursEach 0.03, hours 0.10, priceEach 1.5, amount 5.0
  // rather than 3 × 1.5 = 4.5.
  l.hoursEach = hoursOf(minutes, 1);
  l.hours = hoursOf(minutes, quantity);
  l.priceEach = rate * l.hoursEach;
  l.amount = rate * l.hours;
  return l;
}

double labourOfPieces(double minutes, double pieces, double rate) { return rate * (minutes / 60) * pieces; }

// At 19 percent a net of 100 gives a VAT of 19 and a gross of 119.
Taxed taxed(double net, double vatPercent) {
  const double v = vatPercent / 100;
  return {net, v * net, (v + 1) * net};
}

std::string money(double value) { return RegionalSettings::current().format(value, "#,###,##0.00"); }
// Formats exactly as money does.
std::string twoDecimals(double value) { return money(value); }
std::string threeDecimals(double value) { return RegionalSettings::current().format(value, "#,###,##0.000"); }

}  // namespace kav::walllists
