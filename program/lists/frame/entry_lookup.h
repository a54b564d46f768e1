#pragma once
// A value of one of the project's lists in the container (a wall entry, an
// article value "article;quantity;"), its fields read by position, each
// answered found or missing (lookup.h) as a list bills it: a field that is
// not there or gives no usable number is missing, noted with the list being
// built (list_refusal.h), naming the list, the entry and the field; an entry
// with nothing in it is missing as a whole, naming the list and the entry.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "program/lists/frame/lookup.h"

namespace kav::walllists {

// More identical walls, or pieces of one article, than any project has: a
// count beyond it is a slip, not a quantity.
constexpr int32_t kLargestCount = 99999;
// The largest quantity of an article value (millimetres of profile of a
// whole project among them).
constexpr double kLargestQuantity = 99999999;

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
  // A whole number from 1 up to kLargestCount: a count, an article's ID, a
  // wall's number ("3"; not "2,5", "1e3", "-3" or "abc").
  Lookup<int32_t> count(int field) const;
  // A number from 0 up to kLargestQuantity with a decimal comma or point
  // ("7,5", "2"): a quantity.
  Lookup<double> quantity(int field) const;

  LookupPlace place(int field) const;
  int32_t index() const { return index_; }

 private:
  template <class T>
  Lookup<T> miss(MissingWhy why, int field) const;

  std::string list_;
  int32_t index_;
  std::vector<std::string> fields_;
  bool empty_;
};

// How a missing answer names a list of a wall (by the wall's number) and of
// the project: "Liste MaterialWand der Wand 7", "Liste SummenZubehör des
// Projekts".
std::string wallListName(const std::string& key, int32_t wall);
std::string projectListName(const std::string& key);

// An article value "article;quantity;": the article (a count) and its
// quantity, whole (a decimal comma ends it, as every list counts pieces)
// and decimal. Missing when either is not there or is no usable number, an
// empty value too: it holds no article the list could bill.
struct ArticleValue {
  int32_t id = 0;
  int32_t whole = 0;
  double quantity = 0;
};
// `list` names the list where something is missing.
Lookup<ArticleValue> readArticleValue(const std::function<std::string()>& list, int32_t index,
                                      const std::string& value);
// Article value `index` of the main window's list `key` of element `wall`
// (a wall's number; 0: the project's list).
Lookup<ArticleValue> mainArticleValue(const std::string& key, int32_t wall, int32_t index);

}  // namespace kav::walllists
