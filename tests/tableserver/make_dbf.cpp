// Writes the article file of the xBase tests to the path given.

#include <cstdio>

#include "tests/tableserver/xbase_fixture.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_dbf <file.dbf>\n");
    return 2;
  }
  kav::Status s = kav::tableserver::testing::writeArticleFile(argv[1]);
  if (!s) {
    std::fprintf(stderr, "%s\n", s.message().c_str());
    return 1;
  }
  return 0;
}
