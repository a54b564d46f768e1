// 1,000,000 SetDialogData/GetDialogData pairs through the dispatch interface
// by member name, as the program's dialog refresh makes them; against the
// same pairs on one plain hash map keyed by dialog, element and name, in the
// same run.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "automation/client.h"
#include "bench/common/arguments.h"
#include "automation/registry.h"

namespace {

constexpr const char* kUsage =
    "dialogcontainer_bench [PAIRS]\n"
    "    PAIRS SetDialogData/GetDialogData pairs (1000000) through the container's\n"
    "    dispatch interface, against the same on a plain hash map\n";

// Owns its name, so it serves as the map's stored key.
struct Address {
  int32_t dialog, element;
  std::string name;
};
// Borrows the name, so the timed loop can look a key up without building a std::string.
struct AddressView {
  int32_t dialog, element;
  std::string_view name;
};
// Both functors declare is_transparent so that find accepts an AddressView directly; an Address
// and its view must hash and compare alike for such a lookup to hit.
struct AddressHash {
  using is_transparent = void;
  size_t operator()(const AddressView& a) const {
    // Packs dialog into the high 32 bits and element into the low 32. Casting to uint32_t first
    // keeps a negative element from sign-extending over the dialog half: dialog 1 and element 3
    // give 0x0000000100000003.
    const uint64_t numbers = static_cast<uint64_t>(static_cast<uint32_t>(a.dialog)) << 32 | static_cast<uint32_t>(a.element);
    // The name's hash is multiplied by an odd 64-bit constant before the XOR, so a name hash
    // cannot simply cancel the number hash.
    return std::hash<uint64_t>()(numbers) ^ (std::hash<std::string_view>()(a.name) * 0x9E3779B97F4A7C15ull);
  }
  // Hashes through the view, so a stored key and a lookup view with equal fields get the same
  // hash.
  size_t operator()(const Address& a) const { return (*this)(AddressView{a.dialog, a.element, a.name}); }
};
struct AddressEqual {
  using is_transparent = void;
  static AddressView view(const Address& a) { return {a.dialog, a.element, a.name}; }
  static AddressView view(const AddressView& a) { return a; }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    const AddressView x = view(a), y = view(b);
    return x.dialog == y.dialog && x.element == y.element && x.name == y.name;
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace kav::automation;
  // The bench's registry path applies only when KAV_REGISTRY is not set in the environment.
  if (!std::getenv("KAV_REGISTRY")) Registry::setDefaultPath(KAV_BENCH_REGISTRY);
  if (kav::bench::answersHelp(argc, argv, kUsage)) return 0;
  // At most one argument, the pair count, is accepted.
  if (argc > 2) return kav::bench::refused(argv[2], kUsage);
  long pairs = 1000000;
  if (argc > 1) {
    const std::optional<long> count = kav::bench::positiveCount(argv[1]);
    if (!count) return kav::bench::refused(argv[1], kUsage);
    pairs = *count;
  }
  AutoRef container = CreateObject("kavOrloServer2.kavDialogContainer2");

  // A store of realistic size: 50 dialogs of 40 elements with 8 names each.
  const char* names[] = {"Caption", "Value", "Action", "Visible", "Enabled", "ErrorMsg", "Limit", "IsNumeric"};
  // Fills 50 × 40 × 8 = 16,000 entries before the clock starts, so each timed SetDialogData
  // overwrites an existing entry.
  for (int32_t d = 1; d <= 50; ++d)
    for (int32_t e = 0; e < 40; ++e)
      for (const char* n : names) container.call("SetDialogData", {0, d, e, n, "0", 0});

  size_t check = 0;
  auto start = std::chrono::steady_clock::now();
  for (long i = 0; i < pairs; ++i) {
    // i walks dialog 1..50, element 0..39 and name 0..7 independently: i = 57 gives dialog 8,
    // element 17 and "Value".
    int32_t dialog = static_cast<int32_t>(1 + i % 50);
    int32_t element = static_cast<int32_t>(i % 40);
    const char* name = names[i % 8];
    container.call("SetDialogData", {0, dialog, element, name, "2,50", 0});
    // Summing the returned lengths keeps each result used and gives a figure to compare with the
    // anchor's.
    check += container.call("GetDialogData", {0, dialog, element, name, 0}).str().size();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Each pair is two calls, so the time per call is half the time per pair.
  std::printf("%ld SetDialogData/GetDialogData pairs: %.3f s, %.0f ns per pair, %.0f ns per call (check %zu)\n", pairs,
              seconds, seconds * 1e9 / pairs, seconds * 1e9 / (2.0 * pairs), check);

  // The anchor: the same values in one plain hash map keyed as the store
  // is addressed (dialog and element number, value name), each pair found
  // by its key without building a text.
  std::unordered_map<Address, std::vector<std::string>, AddressHash, AddressEqual> plain;
  for (int32_t d = 1; d <= 50; ++d)
    for (int32_t e = 0; e < 40; ++e)
      for (const char* n : names) plain[Address{d, e, n}] = {"0"};
  size_t anchorCheck = 0;
  auto anchorStart = std::chrono::steady_clock::now();
  for (long i = 0; i < pairs; ++i) {
    const AddressView at{static_cast<int32_t>(1 + i % 50), static_cast<int32_t>(i % 40), names[i % 8]};
    // Every key the loop visits was inserted above, so find never returns end here.
    plain.find(at)->second.assign(1, "2,50");
    const std::vector<std::string>& values = plain.find(at)->second;
    std::string value = values.empty() ? std::string() : values.front();
    anchorCheck += value.size();
  }
  double anchor = std::chrono::duration<double>(std::chrono::steady_clock::now() - anchorStart).count();
  std::printf("the same pairs on a plain hash map: %.3f s, %.0f ns per pair (check %zu)\n", anchor,
              anchor * 1e9 / pairs, anchorCheck);
  // Above 1 means the container takes longer than the plain map for the same pairs.
  std::printf("ratio (container / plain hash map): %.2f\n", seconds / anchor);
  return 0;
}
