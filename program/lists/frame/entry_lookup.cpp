#include "program/lists/frame/entry_lookup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "platform/base/numbers.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"

namespace kav::walllists {

namespace {

std::string_view trimmed(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

}  // namespace

EntryLookup::EntryLookup(std::string list, int32_t index, const std::string& value)
    : list_(std::move(list)), index_(index), fields_(entryFields(value)), empty_(trimmed(value).empty()) {}

bool EntryLookup::filled(int field) const {
  return field >= 1 && field <= static_cast<int>(fields_.size()) && !trimmed(fields_[field - 1]).empty();
}

LookupPlace EntryLookup::place(int field) const {
  return {list_, "Eintrag " + std::to_string(index_ + 1), "Feld " + std::to_string(field)};
}

template <class T>
Lookup<T> EntryLookup::miss(MissingWhy why, int field) const {
  Missing m{why, place(field)};
  // An entry with nothing in it is named as a whole.
  if (empty_) m = {MissingWhy::EmptyEntry, {list_, m.place.key, ""}};
  if (field >= 1 && field <= static_cast<int>(fields_.size())) m.value = fields_[field - 1];
  noteMissing(m);
  return Lookup<T>::notFound(std::move(m));
}

Lookup<std::string> EntryLookup::text(int field) const {
  if (field < 1 || field > static_cast<int>(fields_.size())) return miss<std::string>(MissingWhy::Empty, field);
  return Lookup<std::string>::found(fields_[field - 1]);
}

Lookup<std::string> EntryLookup::filledText(int field) const {
  if (!filled(field)) return miss<std::string>(MissingWhy::Empty, field);
  return Lookup<std::string>::found(fields_[field - 1]);
}

Lookup<int32_t> EntryLookup::count(int field) const {
  if (!filled(field)) return miss<int32_t>(MissingWhy::Empty, field);
  const std::string_view digits = trimmed(fields_[field - 1]);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  const bool whole = error == std::errc() && end == digits.data() + digits.size() && digits.front() != '-' &&
                     digits.front() != '+';
  if (!whole && error != std::errc::result_out_of_range) return miss<int32_t>(MissingWhy::NotACount, field);
  if (!whole || value > kLargestCount) return miss<int32_t>(MissingWhy::TooLarge, field);
  if (value < 1) return miss<int32_t>(MissingWhy::NotACount, field);
  return Lookup<int32_t>::found(static_cast<int32_t>(value));
}

Lookup<double> EntryLookup::quantity(int field) const {
  if (!filled(field)) return miss<double>(MissingWhy::Empty, field);
  std::string pointed(trimmed(fields_[field - 1]));
  std::replace(pointed.begin(), pointed.end(), ',', '.');
  // Digits with at most one decimal point: no sign, no exponent.
  const bool plain = std::all_of(pointed.begin(), pointed.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '.'; }) &&
                     std::count(pointed.begin(), pointed.end(), '.') <= 1 && pointed != ".";
  if (!plain) {
    const std::optional<double> number = wholeNumber(pointed);
    return miss<double>(number && *number < 0 ? MissingWhy::Negative : MissingWhy::NotANumber, field);
  }
  const double value = kav::leadingNumber(pointed).value;
  if (!std::isfinite(value) || value > kLargestQuantity) return miss<double>(MissingWhy::TooLarge, field);
  return Lookup<double>::found(value);
}

std::string wallListName(const std::string& key, int32_t wall) {
  return "Liste " + key + " der Wand " + std::to_string(wall);
}

std::string projectListName(const std::string& key) { return "Liste " + key + " des Projekts"; }

namespace {

// An article value of plain digits ("138;2;", "40;7,5;"): read at once; any
// other goes through the entry's lookups, which name what is wrong.
std::optional<ArticleValue> plainArticleValue(std::string_view value) {
  const std::size_t first = value.find(';');
  if (first == std::string_view::npos || first == 0) return std::nullopt;
  const std::size_t second = value.find(';', first + 1);
  const std::string_view id = value.substr(0, first);
  const std::string_view quantity =
      value.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
  if (quantity.empty() || id.size() > 5 || quantity.size() > 12) return std::nullopt;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!std::all_of(id.begin(), id.end(), digit) || id.front() == '0') return std::nullopt;
  if (!std::all_of(quantity.begin(), quantity.end(), [&](char c) { return digit(c) || c == ','; }) ||
      std::count(quantity.begin(), quantity.end(), ',') > 1 || quantity.front() == ',')
    return std::nullopt;
  const std::string whole(quantity);
  const double decimal = decimalQuantity(whole);
  if (decimal > kLargestQuantity) return std::nullopt;
  return ArticleValue{integerOf(std::string(id)), wholeQuantity(whole), decimal};
}

}  // namespace

Lookup<ArticleValue> readArticleValue(const std::function<std::string()>& list, int32_t index,
                                      const std::string& value) {
  if (const std::optional<ArticleValue> plain = plainArticleValue(value)) return Lookup<ArticleValue>::found(*plain);
  const EntryLookup entry(list(), index, value);
  const Lookup<int32_t> id = entry.count(1);
  if (!id) return Lookup<ArticleValue>::notFound(id.missing());
  const Lookup<double> quantity = entry.quantity(2);
  if (!quantity) return Lookup<ArticleValue>::notFound(quantity.missing());
  return Lookup<ArticleValue>::found({*id, wholeQuantity(*entry.text(2)), *quantity});
}

Lookup<ArticleValue> mainArticleValue(const std::string& key, int32_t wall, int32_t index) {
  return readArticleValue([&] { return wall == 0 ? projectListName(key) : wallListName(key, wall); }, index,
                          mainText(key, wall, index));
}

}  // namespace kav::walllists
