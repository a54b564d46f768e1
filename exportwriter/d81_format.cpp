#include "exportwriter/d81_format.h"

#include <cstdio>
#include <optional>
#include <string>

#include "exportwriter/fixed_fields.h"
#include "exportwriter/long_text.h"
#include "platform/base/codepage.h"
#include "platform/base/regional.h"

namespace kav::exportwriter {
namespace {

constexpr size_t kRecordWidth = 74;
constexpr size_t kOzWidth = 9;

std::string oem(std::string_view utf8) { return fromUtf8(utf8, CodePage::Oem850); }

std::string twoDigits(size_t place) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%02zu", place);
  return buffer;
}

std::string threeDigits(size_t place) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%03zu", place);
  return buffer;
}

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
  explicit D81Renderer(RenderedFile& file) : file_(file) {}

  void render(const Bill& bill, std::string_view date) {
    add(Record("00", file_)
            .literal(std::string(8, ' '))
            .literal("81")
            .literal(std::string(1, bill.formatLetter))
            .literal(std::string(49, ' '))
            .literal("11PPP000090 "));
    add(Record("01", file_)
            .field(bill.leistungsverzeichnis, 40, "Leistungsverzeichnis")
            .rest(date, "Datum"));
    add(Record("02", file_).rest(bill.projekt, "Projekt"));
    add(Record("03", file_).rest(bill.auftraggeber, "Auftraggeber"));
    add(Record("08", file_)
            .field(bill.waehrungKurz, 7, "Währungskürzel")
            .rest(bill.waehrung, "Währung"));
    for (const LVLos& los : bill.lose)
      for (size_t i = 0; i < los.positions.size(); ++i) group(*los.positions[i], twoDigits(i + 1));
    add(Record("99", file_));
  }

 private:
  void group(const LVPosition& position, const std::string& oz) {
    checkOz(oz);
    add(Record("11", file_).literal(fitToWidth(oz, kOzWidth)).literal("N"));
    add(Record("12", file_).rest(position.name, "Position " + oz));
    for (size_t i = 0; i < position.subPositions.size(); ++i)
      subPosition(*position.subPositions[i], oz + threeDigits(i + 1));
    for (size_t i = 0; i < position.positions.size(); ++i) group(*position.positions[i], oz + twoDigits(i + 1));
    add(Record("31", file_).literal(oz));
    add(Record("32", file_).literal(oz));
  }

  void subPosition(const LVPosition& sub, const std::string& oz) {
    checkOz(oz);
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

  // An ordinal number that does not fit its field cannot be cut without
  // giving wrong or duplicate numbers.
  void checkOz(const std::string& oz) {
    if (oz.size() > kOzWidth)
      file_.refusals.push_back("Die Ordnungszahl " + oz + " hat mehr als " + std::to_string(kOzWidth) +
                               " Stellen.");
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
  int lineNumber_ = 0;
};

}  // namespace

RenderedFile renderD81(const Bill& bill, std::string_view date) {
  RenderedFile file;
  D81Renderer(file).render(bill, date);
  return file;
}

}  // namespace kav::exportwriter
