#pragma once
// The sum blocks below the lists: lines of a label and an amount, both bold,
// in rows inserted below the last article row.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kav::walllists {

struct TenderTable;

using SumLine = std::pair<std::string, std::string>;  // label, amount

// Inserts one row per line below row `j` and writes the lines into the label
// and amount columns; an empty line stays empty. `j` ends on the row after
// the block. No lines, no rows.
void writeSumBlock(TenderTable& t, int32_t& j, int label, int amount, const std::vector<SumLine>& lines);

// Net total, VAT and gross total of `total` with the price settings' texts;
// the gross label names a discount above 0, which the prices carry.
std::vector<SumLine> grossSumLines(double total);

}  // namespace kav::walllists
