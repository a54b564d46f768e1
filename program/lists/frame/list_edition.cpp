#include "program/lists/frame/list_edition.h"

namespace kav::walllists {

ListBody withSums(void (*list)(TenderTable&, int32_t&), void (*sums)(TenderTable&, int32_t&)) {
  return [list, sums](TenderTable& t, int32_t& row) {
    list(t, row);
    sums(t, row);
  };
}

}  // namespace kav::walllists
