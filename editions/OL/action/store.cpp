/*
 * Keeps a store addressed by dialog, element and name as three levels of host maps keyed by text,
 * whose leaves are host lists of texts. Every store method needs the attached root and otherwise
 * does nothing. Readers only find levels and treat any missing level as an empty list, while
 * writers create each level on the way. Beside the store, the file holds the number texts of the
 * project lists and their readers: strict ones for what the library writes, and lenient ones that
 * take the leading number of any text.
 */
#include "store.h"

#include <climits>
#include <cmath>
#include <functional>

namespace ol {

namespace {
// Dialog and element numbers become their decimal text as map keys, so the main dialog is "-2".
std::string key(int32_t n) { return std::to_string(n); }
}  // namespace

kav_list* Store::list(int32_t dialog, int32_t element, const std::string& name, bool create) const {
  if (!dialogs_) return nullptr;
  const kav_map_api* m = host()->map;
  // Finding never adds a level, so reading an absent value leaves the store unchanged; a missing
  // level at any depth gives nullptr.
  const int32_t mode = create ? KAV_CREATE : KAV_FIND;
  kav_map* d = m->map(dialogs_, key(dialog).c_str(), mode);
  kav_map* e = d ? m->map(d, key(element).c_str(), mode) : nullptr;
  return e ? m->list(e, name.c_str(), mode) : nullptr;
}

std::string Store::get(int32_t dialog, int32_t element, const std::string& name, int32_t index) const {
  kav_list* l = list(dialog, element, name, false);
  // A null text from the list reads as "".
  const char* text = l ? host()->list->at(l, index) : nullptr;
  return text ? text : "";
}

bool Store::holds(int32_t dialog, int32_t element, const std::string& name, int32_t index,
                  std::string_view text) const {
  kav_list* l = list(dialog, element, name, false);
  const char* held = l ? host()->list->at(l, index) : nullptr;
  return std::string_view(held ? held : "") == text;
}

int32_t Store::count(int32_t dialog, int32_t element, const std::string& name) const {
  kav_list* l = list(dialog, element, name, false);
  return l ? host()->list->count(l) : 0;
}

std::vector<std::string> Store::all(int32_t dialog, int32_t element, const std::string& name) const {
  std::vector<std::string> values;
  kav_list* l = list(dialog, element, name, false);
  for (int32_t i = 0, n = l ? host()->list->count(l) : 0; i < n; ++i) values.push_back(host()->list->at(l, i));
  return values;
}

void Store::set(int32_t dialog, int32_t element, const std::string& name, const std::string& value) {
  // The value goes through setAll, so whatever the list held before is cleared.
  setAll(dialog, element, name, {value});
}

void Store::setAll(int32_t dialog, int32_t element, const std::string& name, const std::vector<std::string>& values) {
  // With no values the list is still created and left empty, which keeps its name as a key.
  kav_list* l = list(dialog, element, name, true);
  if (!l) return;
  host()->list->clear(l);
  for (const std::string& v : values) host()->list->append(l, v.c_str());
}

void Store::appendValue(int32_t dialog, int32_t element, const std::string& name, const std::string& value) {
  if (kav_list* l = list(dialog, element, name, true)) host()->list->append(l, value.c_str());
}

void Store::removeNameEverywhere(int32_t dialog, const std::string& name) {
  if (!dialogs_) return;
  const kav_map_api* m = host()->map;
  kav_map* d = m->map(dialogs_, key(dialog).c_str(), KAV_FIND);
  if (!d) return;
  // Emptied elements stay in the dialog, unlike with remove(), which drops empty levels.
  for (const char* e = m->next_key(d, nullptr); e; e = m->next_key(d, e))
    if (kav_map* element = m->map(d, e, KAV_FIND)) m->remove(element, name.c_str());
}

namespace {

// Every value list of the store, with its dialog, element and name.
void forEachList(const kav_host* host, kav_map* dialogs,
                 const std::function<void(const char*, const char*, const char*, kav_list*)>& visit) {
  const kav_map_api* m = host->map;
  for (const char* d = m->next_key(dialogs, nullptr); d; d = m->next_key(dialogs, d)) {
    kav_map* dialog = m->map(dialogs, d, KAV_FIND);
    if (!dialog) continue;
    for (const char* e = m->next_key(dialog, nullptr); e; e = m->next_key(dialog, e)) {
      kav_map* element = m->map(dialog, e, KAV_FIND);
      if (!element) continue;
      for (const char* n = m->next_key(element, nullptr); n; n = m->next_key(element, n))
        if (kav_list* l = m->list(element, n, KAV_FIND)) visit(d, e, n, l);
    }
  }
}

}  // namespace

std::vector<Store::Entry> Store::dump() const {
  std::vector<Entry> entries;
  if (!dialogs_) return entries;
  forEachList(host(), dialogs_, [&](const char* d, const char* e, const char* n, kav_list* l) {
    Entry entry{d, e, n, {}};
    for (int32_t i = 0, c = host()->list->count(l); i < c; ++i) entry.values.push_back(host()->list->at(l, i));
    entries.push_back(std::move(entry));
  });
  return entries;
}

void Store::replace(const std::vector<Entry>& entries) {
  if (!dialogs_) return;
  const kav_map_api* m = host()->map;
  // The next key is taken before the current one is removed, so the walk never asks for the
  // successor of a key that is already gone.
  for (const char* d = m->next_key(dialogs_, nullptr); d;) {
    const char* next = m->next_key(dialogs_, d);
    m->remove(dialogs_, d);
    d = next;
  }
  for (const Entry& entry : entries) put(entry);
}

void Store::put(const Entry& entry) {
  if (!dialogs_) return;
  const kav_map_api* m = host()->map;
  kav_map* d = m->map(dialogs_, entry.dialog.c_str(), KAV_CREATE);
  kav_map* e = d ? m->map(d, entry.element.c_str(), KAV_CREATE) : nullptr;
  kav_list* l = e ? m->list(e, entry.name.c_str(), KAV_CREATE) : nullptr;
  if (!l) return;
  host()->list->clear(l);
  for (const std::string& v : entry.values) host()->list->append(l, v.c_str());
}

void Store::remove(const Entry& entry) {
  if (!dialogs_) return;
  const kav_map_api* m = host()->map;
  kav_map* d = m->map(dialogs_, entry.dialog.c_str(), KAV_FIND);
  kav_map* e = d ? m->map(d, entry.element.c_str(), KAV_FIND) : nullptr;
  if (!e) return;
  m->remove(e, entry.name.c_str());
  // Removal climbs the levels: the element goes when its last list is gone, and the dialog when
  // its last element is gone.
  if (m->count(e) == 0) m->remove(d, entry.element.c_str());
  if (m->count(d) == 0) m->remove(dialogs_, entry.dialog.c_str());
}

std::string integerText(long long value) { return std::to_string(value); }

// Written and read without the C library's locale, which the program may
// have set to the user's.
std::string decimalText(double value, int decimals) {
  std::string text = fieldDecimalText(value, decimals);
  const size_t point = text.find('.');
  if (point != std::string::npos) text[point] = ',';
  return text;
}

std::string fieldDecimalText(double value, int decimals) {
  long long scale = 1;
  // The absolute value is rounded at 10 to the power of the places and then split: -1.5 with 2
  // places gives 150 and so "-1.50", and 0.05 gives 5, padded to "0.05".
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const long long scaled = std::llround(std::fabs(value) * static_cast<double>(scale));
  // The sign is written only when something nonzero remains, so -0.004 with 2 places gives "0.00".
  std::string text = (value < 0 && scaled != 0 ? "-" : "") + std::to_string(scaled / scale);
  if (decimals > 0) {
    std::string fraction = std::to_string(scaled % scale);
    text += "." + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text;
}

std::string fieldNumberText(double value, int decimals) {
  std::string text = fieldDecimalText(value, decimals);
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string shortDecimalText(double value, int decimals) {
  std::string text = fieldNumberText(value, decimals);
  const size_t point = text.find('.');
  if (point != std::string::npos) text[point] = ',';
  return text;
}

std::optional<int32_t> writtenWholeOf(std::string_view text) {
  // At most ten digits keep the 64-bit sum from overflowing before the check against the 32-bit
  // limit; leading zeros are accepted, so "007" is 7.
  if (text.empty() || text.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::optional<double> writtenDecimalOf(std::string_view text, int decimals) {
  const size_t comma = text.find(',');
  // The part before the first comma must itself be a written whole, so ",5" fails; a second comma
  // fails as a non-digit among the places.
  const std::optional<int32_t> whole = writtenWholeOf(text.substr(0, comma));
  if (!whole) return std::nullopt;
  if (comma == std::string_view::npos) return static_cast<double>(*whole);
  const std::string_view places = text.substr(comma + 1);
  // One to `decimals` places: "2,50" with 2 gives 2 + 50/100 = 2.5, while "2," and "2,505" give
  // nullopt.
  if (places.empty() || places.size() > static_cast<size_t>(decimals)) return std::nullopt;
  double fraction = 0, scale = 1;
  for (char c : places) {
    if (c < '0' || c > '9') return std::nullopt;
    fraction = fraction * 10 + (c - '0');
    scale *= 10;
  }
  return *whole + fraction / scale;
}

double numberOf(const std::string& text) {
  // Only spaces are skipped before an optional sign; a text with no leading number gives 0.
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  double sign = 1;
  if (text[i] == '-' || text[i] == '+') sign = text[i++] == '-' ? -1 : 1;
  double value = 0, scale = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
      // The scale counts the places after the first separator as a power of ten: "12,5kg" gives
      // 125 over 10, so 12.5. With no digits after the separator, as in "3.", the scale stays 1
      // and the result is 3. A second separator ends the number.
      if (scale > 0) scale *= 10;
    } else if ((c == ',' || c == '.') && scale == 0) {
      scale = 1;
    } else {
      break;
    }
  }
  const double number = sign * (scale > 1 ? value / scale : value);
  // Enough digits overflow to infinity or NaN, which read as 0.
  return std::isfinite(number) ? number : 0;
}

int32_t piecesOf(const std::string& text) {
  // Truncation goes toward zero: "2,50" is 2 and "-1,7" is -1; values at or beyond the 32-bit ends
  // are clamped to them.
  const double value = std::trunc(numberOf(text));
  if (value <= INT32_MIN) return INT32_MIN;
  return value < INT32_MAX ? static_cast<int32_t>(value) : INT32_MAX;
}

int32_t wholeNumberOf(const std::string& text) {
  // std::round takes halves away from zero, so "2,5" is 3 and "-2,5" is -3.
  const double value = std::round(numberOf(text));
  if (value <= INT32_MIN) return INT32_MIN;
  return value < INT32_MAX ? static_cast<int32_t>(value) : INT32_MAX;
}

}  // namespace ol
