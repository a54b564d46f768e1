/*
 * Turns Access field information into descriptors and packs a descriptor into the fixed record
 * that GetTupel hands out. describeAccessField picks the type letter and length from the DAO type.
 * In the full build it also switches dates to date values and long binary fields to bytes. Names
 * and texts are cut only at UTF-8 character starts. TupelRecord::fill writes the descriptor's
 * fields at fixed offsets.
 */
#include "tableserver/field_descriptor.h"

#include <algorithm>
#include <cstring>

#include "platform/dao/column_type.h"
#include "platform/dao/recordset.h"
#include "tableserver/refusals.h"
#include "tableserver/server_build.h"

namespace kav::tableserver {

namespace {

// Memo fields report this length, whatever size the source gives.
constexpr int32_t kMemoLength = 65536;
constexpr size_t kMaxNameBytes = 39;

void put32(unsigned char* at, int32_t v) { std::memcpy(at, &v, 4); }

}  // namespace

int32_t FieldDescriptor::textLimit() const {
  switch (daoType) {
    case dao::kCurrency:
    case dao::kDate:
    case dao::kTime:
    // Currency, date, time and timestamp texts have no limit (-1). Every other type is bounded by
    // the column length.
    case dao::kTimeStamp: return -1;
    default: return length;
  }
}

std::string FieldDescriptor::refusal() const {
  // Only the text letters pass their length, so the refusal of a number or a date gets 0.
  const bool text = letter == 'C' || letter == 'M' || letter == 'T';
  return valueRefusalText(name, given, text ? length : 0);
}

std::string cutText(std::string_view text, int32_t limit) {
  if (limit < 0) return std::string(text);
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes (10xxxxxx) are not counted, and the cut falls at the first byte of
    // character limit+1. For example, "äbc" with limit 1 gives "ä", and limit 0 gives an empty
    // text.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == static_cast<size_t>(limit)) return std::string(text.substr(0, i));
    ++chars;
  }
  return std::string(text);
}

std::string descriptorName(const std::string& name) {
  std::string cutName = name;
  // The code steps back from byte 39 while that byte is a continuation byte. If bytes 38 and 39
  // form one character, the name is cut to 38 bytes.
  if (cutName.size() > kMaxNameBytes) {
    size_t cut = kMaxNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(cutName[cut]) & 0xC0) == 0x80) --cut;
    cutName.resize(cut);
  }
  return cutName;
}

FieldDescriptor describeAccessField(const dao::FieldInfo& field) {
  FieldDescriptor d;
  d.name = descriptorName(field.name);
  d.daoType = field.type;
  d.length = field.size;
  switch (field.type) {
    case dao::kBoolean: d.letter = 'B'; break;
    case dao::kByte:
    case dao::kInteger: d.letter = 'I'; break;
    case dao::kLong:
    case dao::kBigInt: d.letter = 'L'; break;
    case dao::kSingle:
    case dao::kDouble:
    case dao::kNumeric:
    case dao::kDecimal:
    case dao::kFloat: d.letter = 'N'; break;
    case dao::kDate:
      d.letter = 'D';
      // The full build keeps the date as a value and gives it a length of 0.
      if (kFullBuild) {
        d.hasDateValue = true;
        d.length = 0;
      }
      break;
    case dao::kLongBinary:
      d.letter = 'C';
      // The 'B' marker makes holdsText skip the field and isLongBinary accept it. Outside the full
      // build the field is plain text 'C'.
      if (kFullBuild) d.binaryMarker = 'B';
      break;
    case dao::kCurrency:
    case dao::kBinary:
    case dao::kText:
    case dao::kGuid:
    case dao::kVarBinary:
    case dao::kChar: d.letter = 'C'; break;
    case dao::kMemo:
      d.letter = 'M';
      d.length = kMemoLength;
      break;
    case dao::kTime:
    case dao::kTimeStamp: d.letter = 'T'; break;
    // Unknown types get letter 0 and keep the source size as their length.
    default: d.letter = 0; break;
  }
  return d;
}

void TupelRecord::fill(const FieldDescriptor& d) {
  // The record is zeroed first, so bytes 0 to 3, the padding and bytes 72 to 87 stay zero unless
  // they are set below.
  bytes.fill(0);
  put32(&bytes[4], d.length);
  put32(&bytes[8], d.integerDigits);
  put32(&bytes[12], d.decimals);
  bytes[16] = static_cast<unsigned char>(d.letter);
  // A name of at most 39 bytes ends by byte 55, so byte 56 is still zero and ends the name.
  std::memcpy(&bytes[17], d.name.data(), std::min<size_t>(d.name.size(), 39));
  bytes[57] = static_cast<unsigned char>(d.binaryMarker);
  if (d.letter == 'N') {
    std::memcpy(&bytes[64], &d.real, 8);
  } else if (d.letter == 'I' || d.letter == 'L' || d.letter == 'B') {
    put32(&bytes[64], d.integer);
  } else if (d.holdsText()) {
    // The text is copied into the record's own string, and its address is stored at offset 64.
    // That address holds only while this record's text is unchanged.
    text = d.text;
    const char* address = text.c_str();
    std::memcpy(&bytes[64], &address, sizeof address);
  }
  if (kFullBuild && d.hasDateValue) {
    std::memcpy(&bytes[72], &d.date, 8);
    // The state is written as 0 for Valid, 1 for Invalid and 2 for Null.
    put32(&bytes[80], static_cast<int32_t>(d.dateState == FieldDescriptor::DateState::Valid     ? 0
                                           : d.dateState == FieldDescriptor::DateState::Invalid ? 1
                                                                                                 : 2));
  }
}

}  // namespace kav::tableserver
