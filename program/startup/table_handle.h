#pragma once
// One handle of the table-access server, used the way every database read of
// the program goes: Anounce, Open, MoveFirst, typed getters by field name,
// MoveNext until it fails, Close, DeleteHandle (on destruction). A failing
// call gives the server's neutral result (false, 0, "") and never throws.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "automation/client.h"

namespace kav::program {

class TableHandle {
 public:
  explicit TableHandle(const automation::AutoRef& server);
  ~TableHandle();
  TableHandle(const TableHandle&) = delete;
  TableHandle& operator=(const TableHandle&) = delete;

  // False when the server gave no handle (number 0).
  bool valid() const { return number_ != 0; }
  int32_t number() const { return number_; }

  bool open(const std::string& database, const std::string& source, bool isSql = true);
  bool moveFirst();
  bool moveNext();
  bool moveTo(int32_t recordNumber);  // 1 the first record
  int32_t recordCount(bool fast = false);
  void close();

  std::string text(std::string_view field, bool trim = true);
  int32_t integer(std::string_view field);      // GetFieldInt
  int32_t longValue(std::string_view field);    // GetFieldLong
  double real(std::string_view field);          // GetFieldDouble
  // Whether the open result has that column (GetFieldInfo gives its type).
  bool hasField(std::string_view field);
  // Whether that column holds numbers with decimals (GetFieldInfo code 2).
  bool hasDecimals(std::string_view field);

  bool edit();
  bool addNew();
  bool update();
  bool setText(const std::string& field, const std::string& value);
  bool setInteger(const std::string& field, int32_t value);
  bool setReal(const std::string& field, double value);

 private:
  // A call on the handle: `args` start with the handle's number.
  automation::Variant call(const automation::MemberName& member, automation::Args args);
  // GetFieldInfo's type code of a column; -1 without an open result.
  int fieldType(std::string_view field);
  bool flag(const automation::MemberName& member, automation::Args args) { return call(member, args).toBool(); }
  // A move: the call with the handle's number alone.
  bool move(const automation::MemberName& member);

  // A read of `field` by `getter` (the trim flag a third argument where
  // `count` is 3): the result, Empty when the call failed.
  automation::Variant& read(const automation::MemberName& getter, std::string_view field, size_t count,
                            bool trim = false);
  // The arguments of the reads of one field, made once and kept from read
  // to read: the handle's number, the field's name, the trim flag.
  using FieldArgs = std::array<automation::Variant, 3>;
  FieldArgs& argsOf(std::string_view field);

  const automation::AutoRef& server_;
  int32_t number_ = 0;
  automation::Variant numberArg_;  // the handle's number, kept for the moves
  std::vector<FieldArgs> fieldArgs_;
  // The kept arguments by where a field's name lies (callers mostly name a
  // field by a literal), in the slot of that place or one of the next few.
  struct ArgsAt {
    const char* data = nullptr;
    size_t size = 0;
    size_t index = 0;  // in fieldArgs_
  };
  std::array<ArgsAt, 128> argsAt_{};
  automation::Variant result_;  // the reads' results, kept for their room
};

}  // namespace kav::program
