#include "exportwriter/d81_format.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "exportwriter/fixed_fields.h"
#include "exportwriter/long_text.h"
#include "platform/base/codepage.h"
#include "platform/base/regional.h"

namespace kav::exportwriter {
namespace {

constexpr size_t kRecordWidth = 74;
constexpr size_t kOzWidth = 9;

std::string oem(std::string_view utf8) { return fromUtf8(utf8, CodePage::Oem850); }

// `place` with leading zeros in `digits` places.
std::string placeText(size_t place, size_t digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*zu", static_cast<int>(digits), place);
  return buffer;
}

size_t digitsOf(size_t count) {
  size_t digits = 1;
  for (; count >= 10; count /= 10) ++digits;
  return digits;
}

// How the bill's ordinal numbers are built, as record 00 declares it: the
// digits of the groups of each depth (two unless one of them holds more
// than 99 groups), then those of the sub-positions (three unless a group
// holds more than 999). A level takes its digits for the whole bill, so
// every ordinal number of a depth has the same length.
class Numbering {
 public:
  explicit Numbering(const Bill& bill) {
    for (const LVLos& los : bill.lose) count(los.positions, 0);
  }

  size_t groupDigits(size_t depth) const { return groups_[depth]; }
  size_t itemDigits() const { return items_; }
  size_t width() const {
    size_t sum = items_;
    for (size_t digits : groups_) sum += digits;
    return sum;
  }
  // Record 00's mask: each group level's digits by its depth ("11", "22",
  // ...), "P" for those of the sub-positions, "0" for the unused places.
  std::string mask() const {
    std::string m;
    for (size_t depth = 0; depth < groups_.size(); ++depth)
      m += std::string(groups_[depth], static_cast<char>('1' + std::min<size_t>(depth, 8)));
    m += std::string(items_, 'P');
    if (m.size() < kOzWidth) m.resize(kOzWidth, '0');
    return m;
  }

 private:
  void count(const std::vector<std::unique_ptr<LVPosition>>& positions, size_t depth) {
    if (positions.empty()) return;
    if (groups_.size() <= depth) groups_.resize(depth + 1, 2);
    groups_[depth] = std::max(groups_[depth], digitsOf(positions.size()));
    for (const auto& p : positions) {
      items_ = std::max(items_, digitsOf(p->subPositions.size()));
      count(p->positions, depth + 1);
    }
  }

  std::vector<size_t> groups_{2};
  size_t items_ = 3;
};

// The content of one record, built field by field. A text that would pass
// the end of its field is cut there and reported, so that no field moves.
class Record {
 public:
  Record(std::string_view type, RenderedFile& file) : content_(type), file_(file) {}

  Record& literal(std::string_view text) {
    content_ += text;
    return *this;
  }
  Record& field(std::string_view utf8, size_t width, const std::string& label) {
    std::string text = oem(utf8);
    if (text.size() > width) file_.cutTexts.push_back(label + ": " + std::string(utf8));
    content_ += fitToWidth(text, width);
    return *this;
  }
  // A text that runs to the end of the record.
  Record& rest(std::string_view utf8, const std::string& label) {
    std::string text = oem(utf8);
    size_t room = kRecordWidth - content_.size();
    if (text.size() > room) {
      file_.cutTexts.push_back(label + ": " + std::string(utf8));
      text.resize(room);
    }
    content_ += text;
    return *this;
  }
  const std::string& content() const { return content_; }

 private:
  std::string content_;
  RenderedFile& file_;
};

class D81Renderer {
 public:
  D81Renderer(RenderedFile& file, const Bill& bill) : file_(file), numbering_(bill) {}

  void render(const Bill& bill, std::string_view date) {
    // An ordinal number of more places than its field cannot be read by the
    // mask, and one cut to fit would be wrong or given twice.
    if (numbering_.width() > kOzWidth) {
      file_.refusals.push_back("Die Gliederung " + numbering_.mask() + " der Ordnungszahlen hat " +
                               std::to_string(numbering_.width()) + " Stellen; GAEB 90 erlaubt höchstens " +
                               std::to_string(kOzWidth) + ".");
      return;
    }
    add(Record("00", file_)
            .literal(std::string(8, ' '))
            .literal("81")
            .literal(std::string(1, bill.formatLetter))
            .literal(std::string(49, ' '))
            .literal(numbering_.mask())
            .literal("90 "));
    add(Record("01", file_)
            .field(bill.leistungsverzeichnis, 40, "Leistungsverzeichnis")
            .rest(date, "Datum"));
    add(Record("02", file_).rest(bill.projekt, "Projekt"));
    add(Record("03", file_).rest(bill.auftraggeber, "Auftraggeber"));
    add(Record("08", file_)
            .field(bill.waehrungKurz, 7, "Währungskürzel")
            .rest(bill.waehrung, "Währung"));
    // Every Los numbers its positions from 01 again.
    for (const LVLos& los : bill.lose) {
      given_.clear();
      for (size_t i = 0; i < los.positions.size(); ++i) group(*los.positions[i], place(i, 0), 0);
    }
    add(Record("99", file_));
  }

 private:
  // The digits of the group at `index` (0-based) among those of `depth`.
  std::string place(size_t index, size_t depth) const { return placeText(index + 1, numbering_.groupDigits(depth)); }

  void group(const LVPosition& position, const std::string& oz, size_t depth) {
    once(oz);
    add(Record("11", file_).literal(fitToWidth(oz, kOzWidth)).literal("N"));
    add(Record("12", file_).rest(position.name, "Position " + oz));
    for (size_t i = 0; i < position.subPositions.size(); ++i)
      subPosition(*position.subPositions[i], oz + placeText(i + 1, numbering_.itemDigits()));
    for (size_t i = 0; i < position.positions.size(); ++i)
      group(*position.positions[i], oz + place(i, depth + 1), depth + 1);
    add(Record("31", file_).literal(oz));
    add(Record("32", file_).literal(oz));
  }

  void subPosition(const LVPosition& sub, const std::string& oz) {
    once(oz);
    std::optional<std::string> quantity = scaledNumber(sub.menge, 1000, 11);
    if (!quantity) {
      file_.refusals.push_back("Die Menge " + RegionalSettings::current().toText(sub.menge) + " der Position " + oz +
                               " passt nicht in ihr Feld.");
      quantity = std::string(11, '0');
    }
    add(Record("21", file_)
            .literal(fitToWidth(oz, kOzWidth))
            .literal("NNN")
            .literal(std::string(9, ' '))
            .literal(*quantity)
            .rest(sub.einheit, "Einheit " + oz));
    if (!sub.kurzText.empty()) add(Record("25", file_).rest(sub.kurzText, "Kurztext " + oz));
    if (!sub.langText.empty())
      for (const std::string& line : longTextLines(oem(sub.langText)))
        add(Record("26", file_).literal("   ").literal(line));
  }

  // A group that holds sub-positions beside groups numbers both from its own
  // number, and with as many places they can meet; no number of a Los may
  // stand for two.
  void once(const std::string& oz) {
    if (!given_.insert(oz).second) file_.refusals.push_back("Die Ordnungszahl " + oz + " käme zweimal vor.");
  }

  void add(const Record& record) {
    std::string line = record.content();
    if (line.size() < kRecordWidth) line.resize(kRecordWidth, ' ');
    char number[16];
    std::snprintf(number, sizeof number, "%06d", ++lineNumber_);
    file_.bytes += line;
    file_.bytes += number;
    file_.bytes += "\r\n";
  }

  RenderedFile& file_;
  const Numbering numbering_;
  std::unordered_set<std::string> given_;
  int lineNumber_ = 0;
};

}  // namespace

RenderedFile renderD81(const Bill& bill, std::string_view date) {
  RenderedFile file;
  D81Renderer(file, bill).render(bill, date);
  return file;
}

}  // namespace kav::exportwriter
