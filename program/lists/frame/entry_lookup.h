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
#include <string>
#include <string_view>
#include <vector>

#include "program/lists/frame/limits.h"
#include "program/lists/frame/lookup.h"

namespace kav::walllists {

class EntryLookup {
 public:
  // Entry `index` (from 0) of the list the user knows as `list` ("Wandliste",
  // "Liste MaterialWand der Wand 7"); its fields are the texts closed by
  // ";" (a last one without its ";" counts too).
  EntryLookup(std::string list, int32_t index, const std::string& value);

  // Whether field `field` (from 1) is there and not empty; notes nothing.
  bool filled(int field) const;
  // The field as it stands; missing when the entry has no such field.
  Lookup<std::string> text(int field) const;
  // The same, missing when it is empty too.
  Lookup<std::string> filledText(int field) const;
  // A whole number from 1 within 32 bits: a key (an article's or a
  // product's ID, a wall type, a wall's number), which its own lookup finds
  // or misses ("100138"; not "2,5", "1e3", "-3" or "abc").
  Lookup<int32_t> key(int field, int32_t largest = std::numeric_limits<int32_t>::max()) const;
  // A whole number from 1 up to kLargestCount: a count of identical walls.
  Lookup<int32_t> count(int field) const;
  // A number from 0 up to `largest` with a decimal comma or point ("7,5",
  // "2"): a quantity.
  Lookup<double> quantity(int field, double largest = kLargestQuantity) const;
  // The same, in whole pieces: "2,5" pieces are missing (no whole number),
  // where a list that counted them whole would bill another quantity than
  // the one entered.
  Lookup<int64_t> pieces(int field, double largest = kLargestQuantity) const;

  LookupPlace place(int field) const;
  int32_t index() const { return index_; }

 private:
  template <class T>
  Lookup<T> miss(MissingWhy why, int field) const;
  Lookup<int32_t> wholeFrom1(int field, int64_t largest) const;

  std::string list_;
  int32_t index_;
  std::vector<std::string> fields_;
  bool empty_;
};

// A quantity entered as text ("7,5", "2"; not "-1", "1e3" or "abc"), from
// 0 up to `largest`, and the same in whole pieces ("2,5" is none); missing
// (noted) naming `place` otherwise. The fields of the entries read so, and
// so does a quantity a user typed into a dialog.
Lookup<double> quantityOf(std::string_view text, const LookupPlace& place, double largest = kLargestQuantity);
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
// `list` names the list where something is missing; `largest` bounds the
// quantity (a project's sums take kLargestSum).
Lookup<ArticleValue> readArticleValue(const std::function<std::string()>& list, int32_t index,
                                      const std::string& value, double largest = kLargestQuantity);
// The value's quantity as whole pieces, for a list that bills or prints
// its pieces; missing (noted with the list being built) where it has a
// fraction, naming the entry and its field: a list that counted "2,5"
// pieces as 2 would bill another quantity than a list of its decimals.
Lookup<int64_t> wholePieces(const ArticleValue& value);
// The largest quantity of an article value of the main window's list
// `key`: a project's sum ("Summen…") as large as its walls make it.
double largestQuantityOf(const std::string& key);
// Article value `index` of the main window's list `key` of element `wall`
// (a wall's number; 0: the project's list).
Lookup<ArticleValue> mainArticleValue(const std::string& key, int32_t wall, int32_t index);

}  // namespace kav::walllists
