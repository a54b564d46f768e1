/*
 * Reads a Clipper index file into NtxIndex's sorted entry list and writes it back as a new tree.
 * load() checks the 1024-byte header, parses the stored expression over the given fields and has
 * TreeReader walk the pages in key order. insert, remove, find and lowerBound work only on the
 * list, by binary search. save() has TreeWriter lay out a balanced tree behind the header and
 * replaces the whole file, so the disk is untouched until then.
 */
#include "platform/xbase/ntx_index.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>

#include "platform/xbase/byte_io.h"

namespace kav::xbase {

namespace {

constexpr size_t kPage = 1024;
constexpr size_t kExpressionAt = 22;
constexpr size_t kExpressionSize = 256;
constexpr size_t kUniqueAt = 278;
constexpr int kMaxDepth = 32;

// Each item takes the key, a 4-byte child page and a 4-byte record, plus a 2-byte offset slot, and
// a page holds one more slot than items. With 10-byte keys, 1022 / 20 = 51, minus 1 gives 50
// items, already even.
int maxItemsFor(int keySize) {
  int items = static_cast<int>((kPage - 2) / static_cast<size_t>(keySize + 8 + 2)) - 1;
  return items - items % 2;
}

bool entryLess(const NtxIndex::Entry& a, const NtxIndex::Entry& b) {
  int c = a.key.compare(b.key);
  return c < 0 || (c == 0 && a.record < b.record);
}

// Reads the tree below `page` in key order.
class TreeReader {
 public:
  TreeReader(const std::string& file, int keySize, int maxItems)
      : file_(file), keySize_(static_cast<size_t>(keySize)), maxItems_(maxItems) {}

  // The child of each item is read before the item, so entries come out in key order; the slot
  // after the last item holds only the right-most child. Misaligned or out-of-file pages, too many
  // items, depth above 32 and any page seen twice, which would be a loop, fail the whole read.
  bool read(uint32_t page, int depth, std::vector<NtxIndex::Entry>* out) {
    if (depth > kMaxDepth || page == 0 || page % kPage != 0 || page + kPage > file_.size() ||
        !visited_.insert(page).second)
      return false;
    int count = getU16(file_, page);
    if (count > maxItems_) return false;
    for (int i = 0; i <= count; ++i) {
      size_t item = page + getU16(file_, page + 2 + 2 * static_cast<size_t>(i));
      if (item + 8 + keySize_ > page + kPage) return false;
      uint32_t child = getU32(file_, item);
      if (child != 0 && !read(child, depth + 1, out)) return false;
      if (i < count) out->push_back({file_.substr(item + 8, keySize_), getU32(file_, item + 4)});
    }
    return true;
  }

 private:
  const std::string& file_;
  size_t keySize_;
  int maxItems_;
  std::set<uint32_t> visited_;
};

// Writes a balanced tree of `entries` as pages following the header.
class TreeWriter {
 public:
  TreeWriter(const std::vector<NtxIndex::Entry>& entries, int keySize)
      : entries_(entries), keySize_(static_cast<size_t>(keySize)), maxItems_(maxItemsFor(keySize)) {}

  // Returns the root's offset; pages() then holds every page in file order.
  uint32_t write() {
    size_t n = entries_.size();
    int height = 1;
    while (capacity(height) < n) ++height;
    return build(0, n, height);
  }
  const std::string& pages() const { return pages_; }
  int maxItems() const { return maxItems_; }

 private:
  // The most keys a tree of this height holds: m in a leaf, and each level above adds m keys over
  // m+1 full subtrees. With m = 50: height 1 holds 50, height 2 holds 50 + 51 * 50 = 2600.
  size_t capacity(int height) const {
    size_t m = static_cast<size_t>(maxItems_);
    size_t c = m;
    for (int h = 1; h < height; ++h) c = m + (m + 1) * c;
    return c;
  }

  // Takes the fewest separators k that let the other keys fit into k+1 subtrees one level lower,
  // then shares the keys out evenly, the first children taking one more. With 120 keys and 50 per
  // leaf: k = 2, children of 40, 39 and 39 keys, entries 40 and 80 as separators. Children are
  // added before their parent, so the root is the last page.
  uint32_t build(size_t begin, size_t n, int height) {
    std::vector<uint32_t> children;
    std::vector<size_t> separators;
    if (height > 1) {
      size_t below = capacity(height - 1);
      size_t k = 1;
      while (n - k > (k + 1) * below) ++k;
      size_t rest = n - k, share = rest / (k + 1), extra = rest % (k + 1);
      size_t at = begin;
      for (size_t j = 0; j <= k; ++j) {
        size_t size = share + (j < extra ? 1 : 0);
        children.push_back(build(at, size, height - 1));
        at += size;
        if (j < k) separators.push_back(at++);
      }
    } else {
      for (size_t i = 0; i < n; ++i) separators.push_back(begin + i);
    }
    return addPage(separators, children);
  }

  // Every offset slot gets its fixed place, used or not; leaves have no children, so their child
  // pointers stay 0. The offset returned counts the header page, which save() writes in front of
  // pages().
  uint32_t addPage(const std::vector<size_t>& items, const std::vector<uint32_t>& children) {
    std::string page(kPage, '\0');
    size_t itemSize = keySize_ + 8;
    size_t base = 2 + 2 * static_cast<size_t>(maxItems_ + 1);
    putU16(page, 0, static_cast<uint16_t>(items.size()));
    for (int i = 0; i <= maxItems_; ++i)
      putU16(page, 2 + 2 * static_cast<size_t>(i), static_cast<uint16_t>(base + i * itemSize));
    for (size_t i = 0; i <= items.size(); ++i) {
      size_t at = base + i * itemSize;
      if (!children.empty()) putU32(page, at, children[i]);
      if (i < items.size()) {
        const NtxIndex::Entry& e = entries_[items[i]];
        putU32(page, at + 4, e.record);
        page.replace(at + 8, keySize_, e.key);
      }
    }
    uint32_t offset = static_cast<uint32_t>(kPage + pages_.size());
    pages_ += page;
    return offset;
  }

  const std::vector<NtxIndex::Entry>& entries_;
  size_t keySize_;
  int maxItems_;
  std::string pages_;
};

}  // namespace

NtxIndex::NtxIndex(std::string path, KeyExpression expression, bool unique)
    : path_(std::move(path)), expression_(std::move(expression)), unique_(unique) {}

std::optional<NtxIndex> NtxIndex::load(const std::string& path, const std::vector<FieldInfo>& fields,
                                       std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  std::string file;
  if (Status s = readWholeFile(path, &file); !s) {
    if (error) *error = s.message();
    return std::nullopt;
  }
  if (file.size() < kPage) return fail("not an index file");
  int signature = file[0];
  int keySize = getU16(file, 14);
  int maxItems = getU16(file, 18);
  // Signatures 3 and 6 are accepted; the item size at byte 12 must be the key size plus 8, and the
  // offset table of maxItems+1 slots must fit in one page.
  if ((signature != 3 && signature != 6) || keySize < 1 || keySize > 250 ||
      getU16(file, 12) != keySize + 8 || maxItems < 2 || 2 + 2 * static_cast<size_t>(maxItems + 1) > kPage)
    return fail("not a Clipper index file");
  std::string exprText(file.data() + kExpressionAt, strnlen(file.data() + kExpressionAt, kExpressionSize));
  std::string why;
  auto expression = KeyExpression::parse(exprText, fields, &why);
  if (!expression) return fail(why);
  if (expression->keySize() != keySize) return fail("the key size does not match its expression");

  NtxIndex index(path, *expression, file[kUniqueAt] != 0);
  TreeReader reader(file, keySize, maxItems);
  uint32_t root = getU32(file, 4);
  if (!reader.read(root, 0, &index.entries_)) return fail("the index file is damaged");
  // Only keys are checked, since records with equal keys may come in any order; the stable sort
  // then restores the (key, record) order that find and insert rely on.
  if (!std::is_sorted(index.entries_.begin(), index.entries_.end(),
                      [](const Entry& a, const Entry& b) { return a.key < b.key; }))
    return fail("the index file is not in key order");
  std::stable_sort(index.entries_.begin(), index.entries_.end(), entryLess);
  return index;
}

// For "data\kunden.ntx" this gives "KUNDEN": the folder and everything from the last dot go, and
// only ASCII letters are raised.
std::string NtxIndex::tagName() const {
  size_t slash = path_.find_last_of("/\\");
  std::string base = path_.substr(slash == std::string::npos ? 0 : slash + 1);
  if (size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
  for (char& c : base)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return base.substr(0, 10);
}

void NtxIndex::insert(std::string key, uint32_t record) {
  Entry e{std::move(key), record};
  // Keys here have the full key size, so lowerBound lands on an equal key if there is one; such a
  // key is dropped without a word.
  if (unique_) {
    size_t at = lowerBound(e.key);
    if (at < entries_.size() && entries_[at].key == e.key) return;
  }
  entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e, entryLess), std::move(e));
}

void NtxIndex::remove(const std::string& key, uint32_t record) {
  if (auto at = find(key, record)) entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(*at));
}

std::optional<size_t> NtxIndex::find(const std::string& key, uint32_t record) const {
  Entry probe{key, record};
  auto it = std::lower_bound(entries_.begin(), entries_.end(), probe, entryLess);
  if (it == entries_.end() || it->key != key || it->record != record) return std::nullopt;
  return static_cast<size_t>(it - entries_.begin());
}

// Only the first prefix.size() bytes of each key are compared, so every key starting with the
// prefix counts as equal to it. Keys "AB", "AC", "B" with prefix "AC" give position 1.
size_t NtxIndex::lowerBound(const std::string& prefix) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), prefix,
                             [](const Entry& e, const std::string& p) { return e.key.compare(0, p.size(), p) < 0; });
  return static_cast<size_t>(it - entries_.begin());
}

// An empty list still makes one empty leaf page, and its offset 1024 becomes the root.
Status NtxIndex::save() const {
  TreeWriter writer(entries_, expression_.keySize());
  uint32_t root = writer.write();
  std::string header(kPage, '\0');
  int maxItems = writer.maxItems();
  putU16(header, 0, 6);
  putU16(header, 2, 1);
  putU32(header, 4, root);
  putU32(header, 8, 0);
  putU16(header, 12, static_cast<uint16_t>(expression_.keySize() + 8));
  putU16(header, 14, static_cast<uint16_t>(expression_.keySize()));
  putU16(header, 16, static_cast<uint16_t>(expression_.decimals()));
  putU16(header, 18, static_cast<uint16_t>(maxItems));
  putU16(header, 20, static_cast<uint16_t>(maxItems / 2));
  // At most 255 bytes go into the zero-filled header, so the expression keeps a terminating zero
  // within its 256 bytes.
  header.replace(kExpressionAt, std::min(expression_.text().size(), kExpressionSize - 1),
                 expression_.text().substr(0, kExpressionSize - 1));
  header[kUniqueAt] = unique_ ? 1 : 0;
  return replaceFile(path_, header + writer.pages());
}

}  // namespace kav::xbase
