#pragma once
// The width of a text in one type as the sum of its characters' advances
// (figures and a wall's name have no kerning to speak of), each character
// measured once per type for as long as the widths are kept: a list keeps
// one for its whole document, so that the hundreds of cells it fits take
// the font's metrics and each character's advance once.

#include <memory>
#include <string>
#include <vector>

namespace kav::textdoc {
struct CharFormat;
struct Document;
}  // namespace kav::textdoc

namespace kav::walllists {

class CharacterWidths {
 public:
  CharacterWidths();
  ~CharacterWidths();
  CharacterWidths(const CharacterWidths&) = delete;
  CharacterWidths& operator=(const CharacterWidths&) = delete;

  // In twips, `text` in `format` as `doc` draws it. A type is told by its
  // font's name, not by the font's number in a document's table: widths kept
  // across documents (or a font table read anew) measure each font apart.
  double of(const textdoc::Document& doc, const std::u32string& text, const textdoc::CharFormat& format);

 private:
  struct Type;
  std::vector<std::unique_ptr<Type>> types_;
};

}  // namespace kav::walllists
