// kavrtfdump FILE.rtf [--resave OUT.rtf]
// Prints the document model of an RTF file as the text component reads it:
// parts, paragraphs with their character runs, tables with each row's widths
// and borders, fields and bold runs. With --resave the document is also
// written back as RTF, so the writer's output can be inspected.

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/textdoc/editor.h"
#include "platform/textdoc/probe.h"

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--resave") == 0)) {
    std::fprintf(stderr, "usage: kavrtfdump FILE.rtf [--resave OUT.rtf]\n");
    return 2;
  }
  kav::textdoc::Editor editor;
  int tables = 0;
  kav::Status status = editor.loadRtfFile(argv[1], [&](int number) {
    ++tables;
    std::printf("table created: %d -> %d\n", number, number + 32779);
    return number + 32779;
  });
  if (!status) {
    std::fprintf(stderr, "kavrtfdump: %s\n", status.message().c_str());
    return 1;
  }
  std::fputs(kav::textdoc::dumpDocument(editor.document()).c_str(), stdout);
  if (argc == 4) {
    kav::Status saved = editor.saveRtfFile(argv[3]);
    if (!saved) {
      std::fprintf(stderr, "kavrtfdump: %s\n", saved.message().c_str());
      return 1;
    }
  }
  return 0;
}
