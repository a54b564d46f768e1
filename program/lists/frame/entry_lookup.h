#pragma once
// A value of one of the project's lists in the container (a wall entry, an
// article value "article;quantity;"), its fields read by position, each
// answered found or missing (lookup.h) as a list bills it: a field that is
// not there or gives no usable number is missing, noted with the list being
// built (list_refusal.h), naming the list, the entry and the field; an entry
// with nothing in it is missing as a whole, naming the list and the entry.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/lists/frame/limits.h"
#include "program/lists/frame/lookup.h"
#include "program/lists/frame/read_use.h"

namespace kav::walllists {

class EntryLookup {
 public:
  // Entry `at` of the list the user knows as `list` ("Wandliste", "Liste
  // MaterialWand der Wand 7"), which holds `value`; its fields are the texts
  // closed by ";" (a last one without its ";" counts too). Each read of a
  // field says as what it reads it (read_use.h).
  EntryLookup(std::string list, EntryPlace at, const std::string& value);

  // Whether field `field` (from 1) is there and not empty; notes nothing.
  bool filled(int field) const;
  // The field as it stands, printed so (an empty one prints nothing);
  // missing when the entry has no such field.
  Lookup<std::string> text(int field) const;
  // The same, missing when it is empty too: a text whose empty value would
  // print wrong.
  Lookup<std::string> filledText(int field) const;
  // A whole number from 1 within 32 bits: a key (an article's or a
  // product's ID, a wall type), which its own lookup finds or misses
  // ("100138"; not "2,5", "1e3", "-3" or "abc"). Written with zero
  // decimals ("20,0", "20.0", " 20 ") it is that whole number, as a count
  // is; "20.000", which a German reader takes for thousands, is refused.
  Lookup<int32_t> key(int field, int32_t largest = std::numeric_limits<int32_t>::max()) const;
  // The same, printed and finding no row: a wall's number. A list prints
  // the number it read ("2" for "2,0").
  Lookup<int32_t> number(int field) const;
  // A whole number from 1 up to kLargestCount: a count of identical walls,
  // read as a key is. A list prints the count it bills ("3" for "3,00").
  Lookup<int32_t> count(int field) const;
  // A number from 0 up to `largest` with a decimal comma or point ("7,5",
  // "2"), as the list `use`s it: a quantity, a project's sum (up to
  // kLargestSum), a printed figure.
  Lookup<double> quantity(int field, ReadUse use, double largest = kLargestQuantity) const;
  // The same, where an empty field reads `missing` as the list reads it
  // (an OL wall's planking: none, 0).
  Lookup<double> quantityOr(int field, double missing, ReadUse use) const;
  // The same in whole pieces: "2,5" pieces are missing (no whole number),
  // where a list that counted them whole would bill another quantity than
  // the one entered.
  Lookup<int64_t> pieces(int field, ReadUse use, double largest = kLargestQuantity) const;
  // The field as it stands, printed so; "" where the entry has none or
  // leaves it empty (a wall's header text).
  std::string textOr(int field) const;
  // Notes, for a list that reads the entry but not field `field`, that
  // none of its rows reads the field (a profile kind beside an article).
  void unused(int field) const;
  // The field as it was entered, "" where the entry has none; notes
  // nothing: for a field read already by one of the lookups above (a
  // quantity whose digits are printed).
  const std::string& asEntered(int field) const;

  LookupPlace place(int field) const;
  int32_t index() const { return at_.index; }

 private:
  template <class T>
  Lookup<T> miss(MissingWhy why, int field) const;
  Lookup<int32_t> wholeFrom1(int field, int64_t largest) const;
  void note(int field, ReadUse use, std::optional<std::string> missingReads = std::nullopt) const;

  std::string list_;
  EntryPlace at_;
  std::vector<std::string> fields_;
  bool empty_;
};

// The number of entries of one of the project's lists, given the number of
// values it holds and, where it holds one, that value, the list's first at
// `first`: a list whose one value holds nothing (a library empties a list
// by storing one empty value in it) is a list without entries, in every
// list and export alike. An entry that holds nothing among others is an
// entry, which every list that reads it refuses (EntryLookup).
int32_t entryCount(int32_t values, const EntryPlace& first, const std::function<std::string()>& onlyValue);
// The entries of the main window's list `key` of `element`.
int32_t mainEntryCount(const std::string& key, int32_t element = 0);

// Notes that field `field` of the entry at `at` is read as `use`, for a
// reader that takes the entry's fields itself (read_use.h).
void noteFieldRead(const EntryPlace& at, int field, ReadUse use, std::optional<std::string> missingReads = std::nullopt);

// A quantity entered as text ("7,5", "2"; not "-1", "1e3" or "abc"), from
// 0 up to `largest`, in whole pieces ("2,5" is none); missing (noted)
// naming `place` otherwise. The fields of the entries read so, and so does
// a count of pieces a user typed into a dialog.
Lookup<int64_t> piecesOf(std::string_view text, const LookupPlace& place, double largest = kLargestQuantity);

// How a missing answer names a list of a wall (by the wall's number) and of
// the project: "Liste MaterialWand der Wand 7", "Liste SummenZubehör des
// Projekts".
std::string wallListName(const std::string& key, int32_t wall);
std::string projectListName(const std::string& key);

// An article value "article;quantity;": the article (a key) and its
// quantity, with its decimals and in whole pieces. Missing when either is
// not there or is no usable number, an empty value too: it holds no article
// the list could bill.
struct ArticleValue {
  int32_t id = 0;
  // The quantity's whole pieces; where it has a fraction, as the lists
  // once read it ("2,5" two, "3.5" four), which no list bills (wholePieces).
  int64_t whole = 0;
  double quantity = 0;
  // Why a count of the value's pieces is missing, where its quantity has a
  // fraction: noted when a list takes its pieces.
  std::shared_ptr<const Missing> fraction;
};
// `list` names the list where something is missing, `at` is where the
// value stands; a project's sums ("Summen…") take quantities up to
// kLargestSum.
Lookup<ArticleValue> readArticleValue(const std::function<std::string()>& list, const EntryPlace& at,
                                      const std::string& value);
// The value's quantity as whole pieces, for a list that bills or prints
// its pieces; missing (noted with the list being built) where it has a
// fraction, naming the entry and its field: a list that counted "2,5"
// pieces as 2 would bill another quantity than a list of its decimals.
Lookup<int64_t> wholePieces(const ArticleValue& value);
// The value's quantity as a list bills it: a measured article's (a
// length, a weight, an area, as the edition knows its articles) with its
// decimals; any other's in whole pieces, missing (noted) where it has a
// fraction (wholePieces).
Lookup<double> billedQuantity(const ArticleValue& value, bool measured);
// Where entry `index` of the main window's list `key` of `element` stands.
EntryPlace mainEntry(const std::string& key, int32_t element, int32_t index);
// Article value `index` of the main window's list `key` of element `wall`
// (a wall's number; 0: the project's list).
Lookup<ArticleValue> mainArticleValue(const std::string& key, int32_t wall, int32_t index);

}  // namespace kav::walllists
