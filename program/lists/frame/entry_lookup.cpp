/*
 * Reads the fields of one list entry, a value that entryFields splits into fields numbered from 1,
 * as texts, whole numbers, quantities or pieces. Each read is first noted with its use through
 * noteFieldRead when reads are heard. Each failed read becomes a Missing, named by list, entry and
 * field, which noteMissing records and the caller gets back. Article values of the form
 * id;quantity go through a fast path of plain digits, else through EntryLookup. A fractional
 * quantity is kept in the ArticleValue and refused only when wholePieces or billedQuantity needs
 * whole pieces.
 */
#include "program/lists/frame/entry_lookup.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>

#include "platform/base/numbers.h"
#include "program/lists/frame/list_refusal.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/frame/list_text.h"
#include "program/lists/frame/number_reading.h"
#include "program/startup/app_state.h"

namespace kav::walllists {

namespace {

// Notes the Missing before returning it, so each refusal is recorded where it arises.
template <class T>
Lookup<T> missAt(MissingWhy why, LookupPlace place, std::string_view text) {
  Missing m{why, std::move(place), std::string(text)};
  noteMissing(m);
  return Lookup<T>::notFound(std::move(m));
}

// A quantity read where `place()` tells, only when it is missing, where
// it stands.
template <class Place>
Lookup<double> quantityAt(std::string_view text, const Place& place, double largest) {
  // place is a callable, so the place's strings are built only when the read fails.
  const std::variant<double, MissingWhy> read = readQuantity(text, largest);
  if (const double* value = std::get_if<double>(&read)) return Lookup<double>::found(*value);
  return missAt<double>(std::get<MissingWhy>(read), place(), text);
}

template <class Place>
Lookup<int64_t> piecesAt(std::string_view text, const Place& place, double largest) {
  const std::variant<int64_t, MissingWhy> read = readPieces(text, largest);
  if (const int64_t* value = std::get_if<int64_t>(&read)) return Lookup<int64_t>::found(*value);
  return missAt<int64_t>(std::get<MissingWhy>(read), place(), text);
}

}  // namespace

EntryLookup::EntryLookup(std::string list, EntryPlace at, const std::string& value)
    : list_(std::move(list)), at_(std::move(at)), fields_(entryFields(value)), empty_(trimmedNumber(value).empty()) {}

bool EntryLookup::filled(int field) const {
  // A field out of range, or blank after trimming, is not filled.
  return field >= 1 && field <= static_cast<int>(fields_.size()) && !trimmedNumber(fields_[field - 1]).empty();
}

LookupPlace EntryLookup::place(int field) const {
  // Entry indices count from 0 but are named from 1: index 0 with field 2 gives "Eintrag 1" and
  // "Feld 2".
  return {list_, "Eintrag " + std::to_string(at_.index + 1), "Feld " + std::to_string(field)};
}

int32_t entryCount(int32_t values, const EntryPlace& first, const std::function<std::string()>& onlyValue) {
  // Any count other than 1 is returned as it is. A single value counts 0 when it is blank after
  // trimming, so a list holding one empty entry counts as empty.
  if (values != 1) return values;
  const std::string value = onlyValue();
  // Whether it holds anything is all that is read of it here.
  if (readsHeard()) {
    // Each field of that one value is noted as Unused, since only its emptiness is read.
    for (int field = 1, n = static_cast<int>(entryFields(value).size()); field <= n; ++field)
      noteFieldRead(first, field, ReadUse::Unused);
  }
  return trimmedNumber(value).empty() ? 0 : 1;
}

int32_t mainEntryCount(const std::string& key, int32_t element) {
  return entryCount(mainCount(key, element), mainEntry(key, element, 0), [&] { return mainText(key, element, 0); });
}

void noteFieldRead(const EntryPlace& at, int field, ReadUse use, std::optional<std::string> missingReads) {
  // Nothing is built when reads are not heard.
  if (!readsHeard()) return;
  ReadNote n;
  n.use = use;
  n.missingReads = std::move(missingReads);
  n.entry = at;
  n.field = field;
  noteRead(n);
}

void EntryLookup::note(int field, ReadUse use, std::optional<std::string> missingReads) const {
  noteFieldRead(at_, field, use, std::move(missingReads));
}

std::string EntryLookup::textOr(int field) const {
  // Noted with an empty string as what a missing read shows. A field out of range reads "" without
  // a Missing.
  note(field, ReadUse::Printed, std::string());
  return field >= 1 && field <= static_cast<int>(fields_.size()) ? fields_[field - 1] : std::string();
}

void EntryLookup::unused(int field) const { note(field, ReadUse::Unused); }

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
  note(field, ReadUse::Printed, std::string());
  // A field that exists but is blank is found as an empty text, whereas filledText refuses it.
  if (field < 1 || field > static_cast<int>(fields_.size())) return miss<std::string>(MissingWhy::Empty, field);
  return Lookup<std::string>::found(fields_[field - 1]);
}

Lookup<std::string> EntryLookup::filledText(int field) const {
  note(field, ReadUse::Printed);
  if (!filled(field)) return miss<std::string>(MissingWhy::Empty, field);
  return Lookup<std::string>::found(fields_[field - 1]);
}

Lookup<int32_t> EntryLookup::wholeFrom1(int field, int64_t largest) const {
  if (!filled(field)) return miss<int32_t>(MissingWhy::Empty, field);
  const std::variant<int64_t, MissingWhy> read = readWholeFrom1(fields_[field - 1], largest);
  // The reason readWholeFrom1 gives is kept and named at this field.
  if (const MissingWhy* why = std::get_if<MissingWhy>(&read)) return miss<int32_t>(*why, field);
  return Lookup<int32_t>::found(static_cast<int32_t>(std::get<int64_t>(read)));
}

Lookup<int32_t> EntryLookup::key(int field, int32_t largest) const {
  // key, number and count each note their own use before calling wholeFrom1, which notes nothing
  // itself; they differ only in the upper bound.
  note(field, ReadUse::Key);
  return wholeFrom1(field, largest);
}

Lookup<int32_t> EntryLookup::number(int field) const {
  note(field, ReadUse::Printed);
  return wholeFrom1(field, std::numeric_limits<int32_t>::max());
}

Lookup<int32_t> EntryLookup::count(int field) const {
  note(field, ReadUse::Count);
  return wholeFrom1(field, kLargestCount);
}

Lookup<int64_t> EntryLookup::pieces(int field, ReadUse use, double largest) const {
  note(field, use);
  if (field < 1 || field > static_cast<int>(fields_.size())) return miss<int64_t>(MissingWhy::Empty, field);
  return piecesAt(fields_[field - 1], [&] { return place(field); }, largest);
}

Lookup<double> EntryLookup::quantity(int field, ReadUse use, double largest) const {
  note(field, use);
  if (field < 1 || field > static_cast<int>(fields_.size())) return miss<double>(MissingWhy::Empty, field);
  return quantityAt(fields_[field - 1], [&] { return place(field); }, largest);
}

Lookup<double> EntryLookup::quantityOr(int field, double missing, ReadUse use) const {
  note(field, use, kav::numberText(missing));
  // A blank field gives `missing` as a found value.
  if (!filled(field)) return Lookup<double>::found(missing);
  return quantityAt(fields_[field - 1], [&] { return place(field); }, kLargestQuantity);
}

const std::string& EntryLookup::asEntered(int field) const {
  // Static, so the reference returned for a field out of range stays valid.
  static const std::string none;
  return field >= 1 && field <= static_cast<int>(fields_.size()) ? fields_[field - 1] : none;
}

Lookup<int64_t> piecesOf(std::string_view text, const LookupPlace& place, double largest) {
  return piecesAt(text, [&] { return place; }, largest);
}

std::string wallListName(const std::string& key, int32_t wall) {
  return "Liste " + key + " der Wand " + std::to_string(wall);
}

std::string projectListName(const std::string& key) { return "Liste " + key + " des Projekts"; }

namespace {

// An article value of plain digits with a whole quantity ("138;2;",
// "40;7,0;"): read at once; any other goes through the entry's lookups,
// which name what is wrong or, for a fraction, what no count of pieces can
// bill.
std::optional<ArticleValue> plainArticleValue(std::string_view value, double largest) {
  const std::size_t first = value.find(';');
  // No semicolon, or an empty ID, leaves the fast path.
  if (first == std::string_view::npos || first == 0) return std::nullopt;
  const std::size_t second = value.find(';', first + 1);
  // "138;2;" gives first 3 and second 5, so the ID is "138" and the quantity "2". "138;2", without
  // a second semicolon, takes the rest, also "2".
  const std::string_view id = value.substr(0, first);
  const std::string_view quantity =
      value.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
  // At most ten digits keep the ID within int64 for from_chars; anything longer goes the slow way,
  // which names it.
  if (quantity.empty() || id.size() > 10 || quantity.size() > 20) return std::nullopt;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  // A leading zero or any character other than a digit leaves the fast path, so "0138" is read by
  // the entry's lookups.
  if (!std::all_of(id.begin(), id.end(), digit) || id.front() == '0') return std::nullopt;
  int64_t key = 0;
  std::from_chars(id.data(), id.data() + id.size(), key);
  if (key > std::numeric_limits<int32_t>::max()) return std::nullopt;
  const std::size_t comma = quantity.find(',');
  // The quantity may hold digits and one comma that is not in front: "7,0" passes, but ",5" and
  // "7,0,1" do not.
  if (comma == 0 || !std::all_of(quantity.begin(), quantity.end(), [&](char c) { return digit(c) || c == ','; }) ||
      (comma != std::string_view::npos && quantity.find(',', comma + 1) != std::string_view::npos))
    return std::nullopt;
  double decimal = 0;
  if (comma == std::string_view::npos) {
    int64_t whole = 0;
    const auto [end, error] = std::from_chars(quantity.data(), quantity.data() + quantity.size(), whole);
    // Twenty digits can overflow int64; from_chars then fails and the value goes the slow way.
    if (error != std::errc()) return std::nullopt;
    decimal = static_cast<double>(whole);
  } else {
    decimal = decimalQuantity(std::string(quantity));
  }
  // Fractions and quantities over `largest` are left to the slow path, which names them, so
  // "40;7,5;" is not plain.
  if (decimal > largest || decimal != std::floor(decimal)) return std::nullopt;
  // whole and quantity hold the same number, and no fraction is attached.
  return ArticleValue{static_cast<int32_t>(key), static_cast<int64_t>(decimal), decimal, nullptr};
}

// rfind with position 0 matches only at the start, so "Summen" must begin the key.
bool sumList(const std::string& key) { return key.rfind("Summen", 0) == 0; }

}  // namespace

Lookup<ArticleValue> readArticleValue(const std::function<std::string()>& list, const EntryPlace& at,
                                      const std::string& value) {
  // A project's sum is as large as its walls make it.
  const bool sum = sumList(at.key);
  const ReadUse use = sum ? ReadUse::Sum : ReadUse::Quantity;
  const double largest = sum ? kLargestSum : kLargestQuantity;
  if (std::optional<ArticleValue> plain = plainArticleValue(value, largest)) {
    // The fast path notes the same two reads that the slow path would.
    noteFieldRead(at, 1, ReadUse::Key);
    noteFieldRead(at, 2, use);
    return Lookup<ArticleValue>::found(*plain);
  }
  // The list's name is built only here, when the value is not plain.
  const EntryLookup entry(list(), at, value);
  const Lookup<int32_t> id = entry.key(1);
  if (!id) return Lookup<ArticleValue>::notFound(id.missing());
  const Lookup<double> quantity = entry.quantity(2, use, largest);
  if (!quantity) return Lookup<ArticleValue>::notFound(quantity.missing());
  ArticleValue v{*id, static_cast<int64_t>(*quantity), *quantity, nullptr};
  // A fractional quantity is still found. whole comes from wholeQuantity on the field's text, the
  // NotWhole Missing waits in fraction without being noted, and reading the text notes field 2
  // again as Printed.
  if (*quantity != std::floor(*quantity)) {
    const std::string text = *entry.text(2);
    v.whole = wholeQuantity(text);
    v.fraction = std::make_shared<const Missing>(Missing{MissingWhy::NotWhole, entry.place(2), text});
  }
  return Lookup<ArticleValue>::found(std::move(v));
}

Lookup<int64_t> wholePieces(const ArticleValue& value) {
  if (!value.fraction) return Lookup<int64_t>::found(value.whole);
  // The fraction is noted only here, when whole pieces are asked of it.
  noteMissing(*value.fraction);
  return Lookup<int64_t>::notFound(*value.fraction);
}

Lookup<double> billedQuantity(const ArticleValue& value, bool measured) {
  // A measured quantity bills the fraction as entered, while a counted one needs whole pieces.
  if (measured) return Lookup<double>::found(value.quantity);
  const Lookup<int64_t> pieces = wholePieces(value);
  if (!pieces) return Lookup<double>::notFound(pieces.missing());
  return Lookup<double>::found(static_cast<double>(*pieces));
}

EntryPlace mainEntry(const std::string& key, int32_t element, int32_t index) {
  return {program::kMainWindowDialog, element, key, index};
}

Lookup<ArticleValue> mainArticleValue(const std::string& key, int32_t wall, int32_t index) {
  // Wall 0 names the project's list and any other wall names that wall's list: key "Material" with
  // wall 3 gives "Liste Material der Wand 3".
  return readArticleValue([&] { return wall == 0 ? projectListName(key) : wallListName(key, wall); },
                          mainEntry(key, wall, index), mainText(key, wall, index));
}

}  // namespace kav::walllists
