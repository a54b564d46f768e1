#pragma once
// The answer of a list's lookup in the manufacturer's data or the project:
// the value found, or what is missing. A missing answer names the place (the
// table, the key of its row, the column) and why it gives no value; it holds
// no value, so no caller can bill it as 0 or print it as "": reading the
// value of a missing answer throws. While a list is built, every reader that
// answers "missing" notes it with the list (list_refusal.h), which is then
// refused naming the first.

#include <string>
#include <utility>
#include <variant>

namespace kav::walllists {

enum class MissingWhy {
  Database,    // the database cannot be read
  Table,       // the database has no such table (or it cannot be opened)
  Row,         // the table has no row for the key
  Column,      // the table has no such column
  Empty,       // no value (NULL, an empty text, a field left empty)
  EmptyEntry,  // a whole entry of one of the project's lists left empty
  NotANumber,  // a text that is not wholly a number
  Negative,    // a number below 0 where none can be (a time, a quantity)
  NotWhole,    // not a whole number where one must be (a count of pieces, an ID)
  NotACount,   // not a whole number from 1 up where a count must be
  TwoReadings, // a whole number a reader may take for thousands ("3.000")
  TooLarge,    // beyond what the list can bill
  NotAColumn,  // a text row's column that the list's table does not have
  NoCell,      // a printed text the list's table has no column for
};

// Where a lookup looks, as the user finds it: the table ("Tabelle
// OLMaterial (/…/OL.mdb)", "Wandliste des Projekts"), the key of its row
// ("Artikel 10", "Eintrag 2") and the column ("Spalte ZeitGesamt",
// "Feld 5").
struct LookupPlace {
  std::string table;
  std::string key;
  std::string column;
};

struct Missing {
  MissingWhy why = MissingWhy::Row;
  LookupPlace place;
  std::string value;  // the value as it stands, where it is no usable one
  // Instead of the sentence built from the place: the one sentence that
  // tells why a whole database cannot be read (the price list's).
  std::string databaseMessage;
};

// The one sentence that tells the user what is missing and where:
// "Die Spalte fehlt: Tabelle Preise (…), Artikel 138, Spalte ZeitGesamt."
std::string missingMessage(const Missing& missing);

template <class T>
class Lookup {
 public:
  static Lookup found(T value) { return Lookup(std::in_place_index<0>, std::move(value)); }
  static Lookup notFound(Missing missing) { return Lookup(std::in_place_index<1>, std::move(missing)); }

  explicit operator bool() const { return answer_.index() == 0; }
  // The value; throws std::bad_variant_access when the answer is missing.
  const T& operator*() const { return std::get<0>(answer_); }
  const T* operator->() const { return &std::get<0>(answer_); }
  // What is missing; throws when the value was found.
  const Missing& missing() const { return std::get<1>(answer_); }

  // The same answer for another value: `f` of the value found, or the same
  // missing.
  template <class F>
  auto then(F f) const -> Lookup<decltype(f(std::declval<const T&>()))> {
    using U = decltype(f(std::declval<const T&>()));
    if (*this) return Lookup<U>::found(f(**this));
    return Lookup<U>::notFound(missing());
  }

 private:
  template <std::size_t I, class V>
  Lookup(std::in_place_index_t<I> i, V&& v) : answer_(i, std::forward<V>(v)) {}

  std::variant<T, Missing> answer_;
};

}  // namespace kav::walllists
