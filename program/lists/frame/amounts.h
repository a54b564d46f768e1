#pragma once
// The money of every list: amounts are multiplied and summed as they come,
// unrounded; only the text written into a document rounds them, each figure
// by itself (two decimals, halves away from zero). A printed line therefore
// need not be its printed quantity times its printed unit price, nor a sum
// the printed lines added up: both can differ by a cent from the figures
// beside them. Every edition's lists compute their lines and sums here.

#include <string>

namespace kav::walllists {

// A quantity times its unit price; 0 for an article without a price.
double lineAmount(double quantity, double unitPrice);

// Assembly minutes times quantity as hours, rounded to two decimals (the
// hours are a printed figure that the labour is computed from).
double hoursOf(double minutes, double quantity);

// The labour of a wall-list line at an hourly `rate`: the hours of one unit
// and of `quantity` units, each rounded to two decimals from the unrounded
// minutes / 60, and their labour, each the rate times those hours, not
// rounded. The line's labour is therefore not always the quantity times the
// labour of one unit (3 x 2 minutes: 0,03 h each, 0,10 h in all).
struct LabourLine {
  double hoursEach = 0, hours = 0;
  double priceEach = 0, amount = 0;
};
LabourLine labourLine(double minutes, double quantity, double rate);
// The labour of `pieces` at `minutes` each as the VELT lists bill it: the
// rate times minutes / 60 times the pieces, with no rounding of the hours.
double labourOfPieces(double minutes, double pieces, double rate);

// An amount with its VAT at `vatPercent`: the VAT is the rate times the
// amount, the gross amount the rate plus one times the amount; none of the
// three is rounded, so the printed gross need not be the printed net plus
// the printed VAT.
struct Taxed {
  double net = 0, vat = 0, gross = 0;
};
Taxed taxed(double net, double vatPercent);

// "#,###,##0.00" with the regional separators: the only rounding an amount
// sees.
std::string money(double value);
// The same for figures that are no money: hours.
std::string twoDecimals(double value);
// "#,###,##0.000" with the regional separators: packing units, kilograms.
std::string threeDecimals(double value);

}  // namespace kav::walllists
