#pragma once
// Documents of the layout tests: RTF on A4 paper, read into a document.

#include <gtest/gtest.h>

#include <string>

#include "platform/textdoc/editor.h"

namespace kav::textdoc::test {

// An RTF document of `body` on A4 paper with margins of 1417 twips and
// DejaVu Sans as its font; `setup` goes on the page's settings.
inline std::string a4Rtf(const std::string& body, const std::string& setup = "") {
  return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}}\\paperw11906\\paperh16838\\margl1417\\margr1417"
         "\\margt1417\\margb1134\\headery709\\footery709" + setup + "\n" + body + "}";
}

// The document an RTF text reads as (a failed read fails the test).
inline Document loadedDocument(const std::string& rtf) {
  Editor editor;
  EXPECT_TRUE(editor.loadRtfText(rtf).isOk());
  return editor.document();
}

}  // namespace kav::textdoc::test
