// Test set-up tool: makes a fresh Access database (an SQLite file) from an
// SQL source.   make_mdb <source.sql> <database.mdb>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dao/database.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_mdb SOURCE.sql DATABASE.mdb\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  std::stringstream sql;
  sql << in.rdbuf();
  std::filesystem::remove(argv[2]);
  { std::ofstream create(argv[2]); }
  kav::dao::Database db;
  kav::Status status = db.open(argv[2]);
  if (status) status = db.execute(sql.str());
  if (!status) {
    std::fprintf(stderr, "make_mdb: %s\n", status.message().c_str());
    return 1;
  }
  return 0;
}
