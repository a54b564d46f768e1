// A library whose loading leaves a mark: it creates the file that
// KAV_LOAD_MARKER names as soon as it is loaded, whoever loads it.

#include <cstdio>
#include <cstdlib>

namespace {

struct Mark {
  Mark() {
    if (const char* path = std::getenv("KAV_LOAD_MARKER"))
      if (std::FILE* file = std::fopen(path, "w")) std::fclose(file);
  }
} mark;

}  // namespace
