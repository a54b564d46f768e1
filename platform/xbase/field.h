#pragma once
// One field of an xBase data file as its header describes it.

#include <string>

namespace kav::xbase {

struct FieldInfo {
  std::string name;  // upper case, at most 10 characters
  char type = 'C';   // 'C' text, 'N'/'F' number, 'D' date (CCYYMMDD), 'L' logical, 'M' memo
  int width = 0;     // bytes in the record (a memo field holds its block number: 10)
  int decimals = 0;  // 'N' and 'F' only
};

}  // namespace kav::xbase
