/*
 * Renders a Document as line-based text for tests to compare. Dumper::run writes page setup, fonts
 * and colours, then walks each part's blocks in order. paragraph and table write one line per
 * paragraph, row and cell. During the walk, part_ and pos_ hold the current part and the current
 * paragraph's character position. Fields and bold runs are thus collected with their locations and
 * listed after all parts. Pictures appear by their attributes and a hash of their bytes rather
 * than their data.
 */
#include "platform/textdoc/probe.h"

#include <cstdint>
#include <cstdio>

#include "platform/base/codepage.h"
#include "platform/textdoc/document.h"

namespace kav::textdoc {

namespace {

// Wraps text in double quotes and keeps it on one line. A quote or backslash gets a backslash and
// a tab becomes \t. Other characters below 0x20 become \x with two hex digits (U+0001 gives \x01).
// Everything else is written as UTF-8.
std::string quoted(const std::u32string& text) {
  std::string out = "\"";
  for (char32_t c : text) {
    if (c == U'"' || c == U'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == U'\t') {
      out += "\\t";
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned>(c));
      out += buf;
    } else {
      appendUtf8(out, c);
    }
  }
  return out + "\"";
}

// Font index and size always appear; bold, italic, underline and a non-zero colour appear only
// when set, as in "[f0 s24 b]".
std::string format(const CharFormat& f) {
  std::string s = "[f" + std::to_string(f.font) + " s" + std::to_string(f.halfPoints);
  if (f.bold) s += " b";
  if (f.italic) s += " i";
  if (f.underline) s += " u";
  if (f.colour) s += " c" + std::to_string(f.colour);
  return s + "]";
}

std::string paraFormat(const ParaFormat& f) {
  static const char* aligns[] = {"left", "center", "right", "justify"};
  // The alignment's enum value indexes the name list, in the order left, center, right, justify.
  std::string s = aligns[static_cast<int>(f.align)];
  // Zero-valued measures are left out, so a paragraph without indents or spacing shows only its
  // alignment, tabs and flags.
  auto add = [&](const char* name, int v) {
    if (v) s += std::string(" ") + name + "=" + std::to_string(v);
  };
  add("li", f.leftIndent);
  add("ri", f.rightIndent);
  add("fi", f.firstIndent);
  add("sb", f.spaceBefore);
  add("sa", f.spaceAfter);
  static const char* kinds[] = {"", "right:", "center:", "decimal:"};
  // A left tab gets no kind prefix: "tab=720", but "tab=right:720".
  for (const TabStop& t : f.tabs) s += std::string(" tab=") + kinds[static_cast<int>(t.kind)] + std::to_string(t.position);
  if (f.pageBreakBefore) s += " pagebb";
  if (f.keepWithNext) s += " keepn";
  if (f.keepTogether) s += " keep";
  if (f.widowControl) s += " widctl";
  return s;
}

// FNV-1a 64.
uint64_t fnv(const std::string& data) {
  // Picture bytes are hashed so that dumps differ when picture data differs, without the dump
  // holding the data.
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : data) h = (h ^ c) * 1099511628211ull;
  return h;
}

class Dumper {
 public:
  std::string run(const Document& doc) {
    const PageSetup& pg = doc.page;
    line("page " + n(pg.width) + "x" + n(pg.height) + " margins left " + n(pg.marginLeft) + " top " +
         n(pg.marginTop) + " right " + n(pg.marginRight) + " bottom " + n(pg.marginBottom) + " header " +
         n(pg.headerDistance) + " footer " + n(pg.footerDistance) + (pg.landscape ? " landscape" : "") +
         (pg.titlePage ? " titlepg" : ""));
    std::string fonts = "fonts";
    for (size_t i = 0; i < doc.fonts.size(); ++i)
      fonts += " " + n(static_cast<int>(i)) + ":" + doc.fonts[i].name + "/" + doc.fonts[i].family + "/" +
               n(doc.fonts[i].charset);
    line(fonts + " default " + n(doc.defaultFont));
    std::string colours = "colours";
    for (size_t i = 0; i < doc.colours.size(); ++i) {
      const Colour& c = doc.colours[i];
      colours += " " + n(static_cast<int>(i)) + ":" +
                 (c.automatic ? "auto" : n(c.red) + "," + n(c.green) + "," + n(c.blue));
    }
    line(colours);
    // Positions count from zero again in each part, matching each part's own length.
    for (const auto& [code, part] : doc.parts) {
      part_ = code;
      pos_ = 0;
      line("part " + n(code) + " length " + n(part.length()));
      for (const Block& b : part.blocks) {
        if (const auto* p = std::get_if<Paragraph>(&b)) paragraph(*p, "  ");
        else table(std::get<Table>(b));
      }
    }
    line("fields");
    for (const std::string& f : fields_) line("  " + f);
    line("bold");
    for (const std::string& b : bold_) line("  " + b);
    // The text is moved out, so a Dumper gives one dump; dumpDocument makes a new Dumper on each
    // call.
    return std::move(out_);
  }

 private:
  static std::string n(int v) { return std::to_string(v); }
  void line(const std::string& s) { out_ += s + "\n"; }

  void paragraph(const Paragraph& p, const std::string& indent) {
    // pos_ is the paragraph's start, and the running pos below gives each inline its own start for
    // the fields and bold lists.
    std::string s = indent + "p @" + n(pos_) + (p.startsSection ? " section" : "") + " " + paraFormat(p.format) + " mark" + format(p.markFormat) + ":";
    int pos = pos_;
    for (const Inline& in : p.inlines) {
      s += " ";
      switch (in.kind) {
        case Inline::Kind::Text: s += format(in.format) + quoted(in.text); break;
        case Inline::Kind::LineBreak: s += "<br>"; break;
        case Inline::Kind::PageBreak: s += "<ff>"; break;
        case Inline::Kind::Field: {
          static const char* kinds[] = {"text", "page", "numpages", "sectionpages"};
          std::string kind = kinds[static_cast<int>(in.fieldKind)];
          s += "<field " + n(in.field) + " " + kind + " " + format(in.format) + quoted(in.text) + ">";
          fields_.push_back(n(in.field) + " " + kind + " part " + n(part_) + " @" + n(pos) + " " + quoted(in.text));
          break;
        }
        case Inline::Kind::Picture: {
          const Picture& pic = *in.picture;
          static const char* formats[] = {"bmp", "png", "jpeg"};
          char hash[20];
          // The 16 hex digits and the terminator fit in the 20-byte buffer.
          std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(fnv(pic.data)));
          s += "<picture id " + n(pic.id) + " " + formats[static_cast<int>(pic.format)] + " " + n(pic.pixelWidth) +
               "x" + n(pic.pixelHeight) + " goal " + n(pic.goalWidth) + "x" + n(pic.goalHeight) + " scale " +
               n(pic.scaleX) + "x" + n(pic.scaleY) + " bytes " + n(static_cast<int>(pic.data.size())) + " " +
               hash + ">";
          break;
        }
      }
      // Only bold text and field runs that have characters are listed; breaks and pictures never
      // are.
      if (in.format.bold && in.length() > 0 &&
          (in.kind == Inline::Kind::Text || in.kind == Inline::Kind::Field))
        bold_.push_back("part " + n(part_) + " @" + n(pos) + " " + quoted(in.text));
      pos += in.length();
    }
    line(s);
    // Advances by the paragraph's full length, so the next paragraph or cell starts where this one
    // ends.
    pos_ += p.length();
  }

  void table(const Table& t) {
    line("  table " + n(t.id) + " rows " + n(static_cast<int>(t.rows.size())));
    for (size_t r = 0; r < t.rows.size(); ++r) {
      const Row& row = t.rows[r];
      // Rows and cells are numbered from 1 in the dump, though they are stored from 0.
      line("    row " + n(static_cast<int>(r) + 1) + " left " + n(row.left) + " gap " + n(row.gap) + " height " +
           n(row.height) + (row.header ? " header" : "") + (row.keep ? " keep" : "") + " cells " +
           n(static_cast<int>(row.cells.size())));
      for (size_t c = 0; c < row.cells.size(); ++c) {
        const Cell& cell = row.cells[c];
        const Borders& b = cell.borders;
        // A cell's @ is the start of its first paragraph, since pos_ stands after the cells before
        // it.
        line("      cell " + n(static_cast<int>(r) + 1) + "," + n(static_cast<int>(c) + 1) + " @" + n(pos_) +
             " width " + n(cell.width) + " borders " + n(b.top) + "/" + n(b.left) + "/" + n(b.bottom) + "/" +
             n(b.right) + (cell.shading ? " shading " + n(cell.shading) : ""));
        for (const Paragraph& p : cell.paragraphs) paragraph(p, "        ");
      }
    }
  }

  std::string out_;
  std::vector<std::string> fields_;
  std::vector<std::string> bold_;
  int part_ = 0;
  int pos_ = 0;
};

}  // namespace

std::string dumpDocument(const Document& doc) { return Dumper().run(doc); }

}  // namespace kav::textdoc
