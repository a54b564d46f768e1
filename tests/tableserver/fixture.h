#pragma once
// A temporary Access database for the table-access server's tests, made
// from SQL text, and a server object created by ProgID.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "automation/client.h"
#include "platform/dao/database.h"
#include "platform/dao/recordset.h"

namespace kav::tableserver::testing {

// Every Access type of the column-type convention, three records.
inline constexpr const char* kAllTypes = R"(
  CREATE TABLE Alles (
    ID INTEGER PRIMARY KEY AUTOINCREMENT, Ja BIT, Klein TINYINT, Kurz SMALLINT, Lang INTEGER,
    Preis CURRENCY, Einfach FLOAT, Doppelt DOUBLE, Datum DATETIME,
    Caption VARCHAR(20) COLLATE NOCASE, Notiz LONGTEXT COLLATE NOCASE, Bild BLOB);
  INSERT INTO Alles (Ja, Klein, Kurz, Lang, Preis, Einfach, Doppelt, Datum, Caption, Notiz, Bild)
    VALUES (-1, 200, -300, 70000, 12.5, 3.5, 1234.5, '2026-12-31 14:30:00', '  Erster  ', '007', x'41');
  INSERT INTO Alles (Ja, Lang, Doppelt, Datum, Caption, Notiz)
    VALUES (0, 12, -2.7, '2027-01-02 00:00:00', '12abc', 'Zweiter');
  INSERT INTO Alles (Caption, Doppelt) VALUES ('Dritter', 0.1234567);
  CREATE TABLE Leer (ID INTEGER, Name VARCHAR(10) COLLATE NOCASE);
  CREATE TABLE Framework (ID INTEGER, SachbearbeiterDaten VARCHAR(50) COLLATE NOCASE,
                          Zaehler INTEGER UNIQUE, Faktor DOUBLE);
  INSERT INTO Framework VALUES (1, 'eins', 5, 0.1234567);
  INSERT INTO Framework VALUES (2, 'zwei', 6, 2.5);
  INSERT INTO Framework VALUES (3, 'drei', 7, 3.5);
)";

// A new Access database at `path` (one there before is replaced), made by `sql`.
inline void createDatabase(const std::string& path, const std::string& sql) {
  std::filesystem::remove(path);
  { std::ofstream create(path); }
  dao::Database db;
  EXPECT_TRUE(db.open(path));
  Status s = db.execute(sql);
  EXPECT_TRUE(s) << s.message();
}

class TempDatabase {
 public:
  explicit TempDatabase(const std::string& sql) {
    path_ = (std::filesystem::temp_directory_path() /
             ("kav_ts_" + std::to_string(::getpid()) + "_" + std::to_string(counter()++) + ".mdb"))
                .string();
    createDatabase(path_, sql);
  }
  ~TempDatabase() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::string path_;
};

inline automation::AutoRef createServer() { return automation::CreateObject("KavNXDBSERVER"); }

// The first field of the first record of `sql`, read through the Access layer.
inline dao::Value readBack(const std::string& path, const std::string& sql) {
  dao::Database db;
  EXPECT_TRUE(db.open(path));
  std::unique_ptr<dao::Recordset> rs;
  dao::Value v;
  Status s = dao::Recordset::open(db, sql, true, &rs);
  EXPECT_TRUE(s) << s.message();
  if (rs) {
    EXPECT_TRUE(rs->value(0, &v)) << sql;
  }
  return v;
}

// The first field of every record of `sql`, as text.
inline std::vector<std::string> readAll(const std::string& path, const std::string& sql) {
  dao::Database db;
  EXPECT_TRUE(db.open(path));
  std::unique_ptr<dao::Recordset> rs;
  Status s = dao::Recordset::open(db, sql, true, &rs);
  EXPECT_TRUE(s) << s.message();
  std::vector<std::string> texts;
  dao::Value v;
  for (bool ok = rs && static_cast<bool>(rs->moveFirst()) && !rs->eof(); ok;
       ok = static_cast<bool>(rs->moveNext()) && !rs->eof())
    texts.push_back(rs->value(0, &v) ? v.text : "?");
  return texts;
}

}  // namespace kav::tableserver::testing
