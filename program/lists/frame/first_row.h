#pragma once
// The first row of a query's result, read through a handle of the
// table-access server: how the lists read an article's price, texts and
// assembly time or a wall type's texts. While a list is built (a
// `FirstRowsKept` lives), a query asked again answers from what the table
// server answered the first time, without opening it again; a list reads
// the same few articles for every wall. The handle of the query opened last
// stays open until another is opened, for the columns asked of it next. A
// query that cannot be opened is not kept: it is tried again the next time,
// as outside a build.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kav::program {
class TableHandle;
}

namespace kav::walllists {

// Keeps the first rows read while it lives (the builds of one list).
class FirstRowsKept {
 public:
  FirstRowsKept();
  ~FirstRowsKept();
  FirstRowsKept(const FirstRowsKept&) = delete;
  FirstRowsKept& operator=(const FirstRowsKept&) = delete;
};

// The number of the build whose rows are kept (counted up by each build), 0
// while none is: what a reader keeps for one build it keeps under it.
int32_t keptBuild();

// While a build keeps its rows: what `read` answered the first time the
// build asked for `what` (kept by the address of that name); outside a
// build, `read` each time.
std::string readOncePerBuild(const char* what, std::string (*read)());

class FirstRow {
 public:
  struct Answers;

  // Opens `query` (SQL) in `database` unless its answers are kept.
  FirstRow(const std::string& database, const std::string& query);
  ~FirstRow();
  FirstRow(const FirstRow&) = delete;
  FirstRow& operator=(const FirstRow&) = delete;

  // False when the server gave no handle or could not open the query.
  bool opened() const { return opened_; }

  // As the handle's getters of the same names (table_handle.h).
  int32_t recordCount();
  std::string text(const std::string& field);  // trimmed
  int32_t longValue(const std::string& field);
  double real(const std::string& field);
  // Whether the result has that column (GetFieldInfo).
  bool hasField(const std::string& field);

 private:
  // Opens the query on a handle of this row's own (closing the build's open
  // handle first).
  bool openHandle();
  // While a build keeps the rows: this row's handle as the build's open one,
  // answering for `answers`.
  void keepHandleOpen(const Answers* answers);
  // The handle that answers a column not asked before: the build's open one,
  // opened for this query again where another's replaced it; none when the
  // query cannot be opened.
  program::TableHandle* openedHandle();
  template <class Value, class Read>
  Value answer(std::optional<Value>* slot, Read read);

  std::string database_, query_;
  std::unique_ptr<program::TableHandle> handle_;  // outside a build
  Answers* kept_ = nullptr;  // of this query, while a build keeps them
  bool opened_ = false;
};

}  // namespace kav::walllists
