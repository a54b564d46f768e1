#pragma once
// A small article file for the xBase tests: text, numbers with and without
// decimals, a date, a logical and a memo field; five records of which the
// second and third are marked deleted.

#include <string>

#include "platform/base/status.h"
#include "platform/xbase/data_file.h"

namespace kav::tableserver::testing {

struct Article {
  const char* name;
  const char* price;
  const char* count;
  const char* date;
  const char* active;
  const char* note;
  bool deleted;
};

inline constexpr Article kArticles[] = {
    {"Dübel", "5.5", "5", "20261231", "T", "Erste Notiz", false},
    {"Anker", "1.25", "7", "20260101", "F", "", true},
    {"Beton", "99.99", "1", "", "F", "gelöscht", true},
    {"Zange", "12.75", "42", "20270102", "F", "Vierte", false},
    {"Emil", "0.5", "3", "19991231", "T", "", false},
};

// Writes the file at `path` (a .dbf with its .dbt).
inline Status writeArticleFile(const std::string& path) {
  Status s = xbase::DataFile::create(path, {{"NAME", 'C', 10, 0},
                                            {"PREIS", 'N', 8, 2},
                                            {"MENGE", 'N', 5, 0},
                                            {"DATUM", 'D', 8, 0},
                                            {"AKTIV", 'L', 1, 0},
                                            {"NOTIZ", 'M', 10, 0}});
  if (!s) return s;
  xbase::DataFile file;
  if (s = file.open(path); !s) return s;
  for (const Article& a : kArticles) {
    file.blankRecord();
    const char* values[] = {a.name, a.price, a.count, a.date, a.active, a.note};
    for (int i = 0; i < 6; ++i)
      if (s = file.assignText(i, values[i]); !s) return s;
    if (s = file.append(); !s) return s;
    if (a.deleted && !(s = file.markDeleted())) return s;
  }
  return file.flush();
}

}  // namespace kav::tableserver::testing
