#pragma once
// A GAEB 90 bill read back as a receiving program reads it: record 00's mask
// (columns 63 to 71) says how many places each group level and the
// positions take; every ordinal number of records 11 and 21 is cut into
// those places. What does not fit the mask, and an ordinal number given
// twice, are the reader's complaints.

#include <set>
#include <string>
#include <vector>

namespace kav::gaebtest {

struct ReadBill {
  std::string mask;
  std::vector<int> groupPlaces;  // of each group level, by depth
  int positionPlaces = 0;
  std::vector<std::string> groups, positions;  // ordinal numbers as written
  std::vector<std::string> complaints;
};

// The lines of a ".d81" file, without their line ends.
inline ReadBill readBill(const std::vector<std::string>& lines) {
  ReadBill bill;
  if (lines.empty() || lines[0].rfind("00", 0) != 0 || lines[0].size() < 71) {
    bill.complaints.push_back("no record 00 with a mask");
    return bill;
  }
  bill.mask = lines[0].substr(62, 9);
  for (size_t i = 0; i < bill.mask.size();) {
    const char c = bill.mask[i];
    size_t end = i;
    while (end < bill.mask.size() && bill.mask[end] == c) ++end;
    const int places = static_cast<int>(end - i);
    if (c == 'P') {
      bill.positionPlaces = places;
    } else if (c >= '1' && c <= '9' && c - '1' == static_cast<int>(bill.groupPlaces.size())) {
      bill.groupPlaces.push_back(places);
    } else if (c != '0') {
      bill.complaints.push_back("mask " + bill.mask + " out of order");
    }
    i = end;
  }
  auto digitsOnly = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
  // Places of the group levels down to `depth` (1-based).
  auto placesTo = [&](size_t depth) {
    int sum = 0;
    for (size_t d = 0; d < depth && d < bill.groupPlaces.size(); ++d) sum += bill.groupPlaces[d];
    return sum;
  };
  std::vector<std::string> open;  // the groups around the current record
  std::set<std::string> seen;
  for (const std::string& line : lines) {
    const std::string type = line.substr(0, 2);
    if (type != "11" && type != "21" && type != "31") continue;
    std::string oz = line.substr(2, line.find_first_of(" N", 2) - 2);
    if (type == "31") {
      if (open.empty() || open.back() != line.substr(2, open.back().size())) bill.complaints.push_back("31 " + oz);
      if (!open.empty()) open.pop_back();
      continue;
    }
    const std::string parent = open.empty() ? "" : open.back();
    const size_t depth = open.size() + (type == "11" ? 1 : 0);
    const size_t expected = static_cast<size_t>(placesTo(depth) + (type == "21" ? bill.positionPlaces : 0));
    if (depth > bill.groupPlaces.size() || oz.size() != expected || !digitsOnly(oz) ||
        oz.compare(0, parent.size(), parent) != 0)
      bill.complaints.push_back(oz + " does not fit " + bill.mask);
    else if (std::stoll(oz.substr(parent.size())) == 0)
      bill.complaints.push_back(oz + " numbers no place");
    if (!seen.insert(oz).second) bill.complaints.push_back(oz + " twice");
    (type == "11" ? bill.groups : bill.positions).push_back(oz);
    if (type == "11") open.push_back(oz);
  }
  if (!open.empty()) bill.complaints.push_back("group " + open.back() + " not closed");
  return bill;
}

}  // namespace kav::gaebtest
