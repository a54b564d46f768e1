#pragma once
// The largest figures the lists read, and why they fit together. A figure
// beyond its bound is no figure of any project: the list that would bill or
// print it is refused naming it (lookup.h), so that no bill shows an absurd
// amount, an infinity or a number of hundreds of digits.

#include <cstdint>

namespace kav::walllists {

// The largest unit price, either way, and the largest price setting: the
// largest amount of one unit that a list prints with its cents.
constexpr double kLargestPrice = 99999999.99;
// The largest assembly time of one unit, in minutes: a time is a unit's
// figure of the bill as its price is, and bounded alike. Hours and labour of
// a line then stay within what its material can cost at the largest price
// (a time of 2^31 minutes, 10^15 or 10^300 is none).
constexpr double kLargestTime = kLargestPrice;
// The largest measure a list prints as the manufacturer's data give it (a
// heat exchanger's dimensions): as large as a printed amount.
constexpr double kLargestMeasure = kLargestPrice;
// More identical walls in a project, or pieces of one article of a wall,
// than any project has: a count beyond it is a slip, not a quantity.
constexpr int32_t kLargestCount = 99999;
// The largest quantity of one article value of a wall (millimetres of
// profile among them): what a GAEB bill of quantities takes in its field.
constexpr double kLargestQuantity = 99999999;
// The largest quantity of a project's sum of an article: the most walls a
// project has times the largest quantity of one wall. A project of 8,000
// walls sums 152,669,000 millimetres of profile.
constexpr double kLargestSum = kLargestCount * kLargestQuantity;
// The largest row count a layout hint asks for: a list's row counter is 16
// bits; a hint beyond it is read as the list's default.
constexpr int32_t kLargestRowHint = 32767;

}  // namespace kav::walllists
