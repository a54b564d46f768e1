#include "platform/textdoc/rtf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "platform/base/codepage.h"
#include "platform/textdoc/document.h"
#include "platform/textdoc/picture_data.h"

namespace kav::textdoc {

namespace {

class Writer {
 public:
  explicit Writer(const Document& doc) : doc_(doc) {}

  std::string run() {
    const PageSetup& pg = doc_.page;
    out_ = "{\\rtf1\\ansi\\ansicpg1252\\deff" + std::to_string(doc_.defaultFont) + "\\uc1\n";
    fontTable();
    colourTable();
    out_ += "\\paperw" + num(pg.width) + "\\paperh" + num(pg.height) + "\\margl" + num(pg.marginLeft) +
            "\\margr" + num(pg.marginRight) + "\\margt" + num(pg.marginTop) + "\\margb" + num(pg.marginBottom) +
            "\\headery" + num(pg.headerDistance) + "\\footery" + num(pg.footerDistance);
    if (pg.landscape) out_ += "\\landscape";
    out_ += "\n\\sectd";
    if (pg.titlePage) out_ += "\\titlepg";
    out_ += "\n";
    static const std::pair<int, const char*> groups[] = {
        {kHeader, "header"}, {kFirstHeader, "headerf"}, {kFooter, "footer"}, {kFirstFooter, "footerf"}};
    for (const auto& [code, name] : groups) {
      const Part* part = doc_.findPart(code);
      if (!part) continue;
      out_ += std::string("{\\") + name + "\n";
      writePart(*part, false);
      out_ += "}\n";
    }
    writePart(*doc_.findPart(kMainText), true);
    out_ += "}\n";
    return std::move(out_);
  }

 private:
  static std::string num(int64_t v) { return std::to_string(v); }

  void fontTable() {
    out_ += "{\\fonttbl";
    for (size_t i = 0; i < doc_.fonts.size(); ++i) {
      const Font& f = doc_.fonts[i];
      out_ += "{\\f" + num(static_cast<int64_t>(i)) + "\\" + (f.family.empty() ? "fnil" : f.family) + "\\fcharset" +
              num(f.charset) + " ";
      text(toU32(f.name), false);
      out_ += ";}";
    }
    out_ += "}\n";
  }

  void colourTable() {
    out_ += "{\\colortbl";
    for (const Colour& c : doc_.colours) {
      if (!c.automatic) out_ += "\\red" + num(c.red) + "\\green" + num(c.green) + "\\blue" + num(c.blue);
      out_ += ";";
    }
    out_ += "}\n";
  }

  // Escapes text; `inField` keeps line breaks as blanks.
  void text(const std::u32string& s, bool inField) {
    for (char32_t c : s) {
      if (c == U'\\' || c == U'{' || c == U'}') {
        out_ += '\\';
        out_ += static_cast<char>(c);
      } else if (c == U'\t') {
        out_ += "\\tab ";
      } else if (c == U'\u00A0') {
        out_ += "\\~";
      } else if (c >= 0x20 && c < 0x80) {
        out_ += static_cast<char>(c);
      } else if (c < 0x20) {
        if (inField) out_ += ' ';
      } else {
        std::string utf8;
        appendUtf8(utf8, c);
        std::string ansi = fromUtf8(utf8, CodePage::Ansi1252, '\0');
        if (ansi.size() == 1 && ansi[0] != '\0') {
          static const char* hex = "0123456789abcdef";
          uint8_t b = static_cast<uint8_t>(ansi[0]);
          out_ += "\\'";
          out_ += hex[b >> 4];
          out_ += hex[b & 15];
        } else if (c >= 0x10000) {
          char32_t v = c - 0x10000;
          unicodeUnit(0xD800 + (v >> 10));
          unicodeUnit(0xDC00 + (v & 0x3FF));
        } else {
          unicodeUnit(c);
        }
      }
    }
  }

  void unicodeUnit(char32_t unit) {
    int v = static_cast<int>(unit);
    if (v > 32767) v -= 65536;
    out_ += "\\u" + num(v) + "?";
  }

  std::string charFormat(const CharFormat& f) {
    std::string s = "\\plain\\f" + num(f.font) + "\\fs" + num(f.halfPoints);
    if (f.bold) s += "\\b";
    if (f.italic) s += "\\i";
    if (f.underline) s += "\\ul";
    if (f.colour != 0) s += "\\cf" + num(f.colour);
    return s;
  }

  std::string paraFormat(const ParaFormat& f, bool inTable) {
    std::string s = "\\pard";
    if (inTable) s += "\\intbl";
    switch (f.align) {
      case Align::Left: s += "\\ql"; break;
      case Align::Center: s += "\\qc"; break;
      case Align::Right: s += "\\qr"; break;
      case Align::Justify: s += "\\qj"; break;
    }
    if (f.leftIndent) s += "\\li" + num(f.leftIndent);
    if (f.rightIndent) s += "\\ri" + num(f.rightIndent);
    if (f.firstIndent) s += "\\fi" + num(f.firstIndent);
    if (f.spaceBefore) s += "\\sb" + num(f.spaceBefore);
    if (f.spaceAfter) s += "\\sa" + num(f.spaceAfter);
    for (const TabStop& t : f.tabs) {
      switch (t.kind) {
        case TabKind::Left: break;
        case TabKind::Right: s += "\\tqr"; break;
        case TabKind::Center: s += "\\tqc"; break;
        case TabKind::Decimal: s += "\\tqdec"; break;
      }
      s += "\\tx" + num(t.position);
    }
    if (f.pageBreakBefore) s += "\\pagebb";
    if (f.keepWithNext) s += "\\keepn";
    if (f.keepTogether) s += "\\keep";
    if (f.widowControl) s += "\\widctlpar";
    return s;
  }

  // An item of a paragraph `room` twips wide.
  void inlineItem(const Inline& in, bool inTable, double room) {
    out_ += "{" + charFormat(in.format) + " ";
    switch (in.kind) {
      case Inline::Kind::Text: text(in.text, false); break;
      case Inline::Kind::LineBreak: out_ += "\\line "; break;
      // Word processors break no page inside a table: there the form feed is
      // ours alone, and the row is followed by a break they make (rowBreak).
      case Inline::Kind::PageBreak: out_ += inTable ? "{\\*\\kavpage}" : "\\page "; break;
      case Inline::Kind::Field:
        // Word processors set a field in the type of its instruction's text
        // (a page number's result is theirs to fill in).
        out_ += "{\\field{\\*\\kavfieldnum " + num(in.field) + "}{\\*\\fldinst {" + charFormat(in.format) + " ";
        // LibreOffice takes a merge field for a database field and hides
        // the paragraph of one that shows nothing, its label with it: an
        // empty text field goes without instruction, as its result alone.
        if (in.fieldKind != FieldKind::Text || !in.text.empty()) out_ += fieldInstruction(in);
        out_ += "}}{\\fldrslt " + charFormat(in.format) + " ";
        text(in.text, true);
        out_ += "}}";
        break;
      case Inline::Kind::Picture: picture(*in.picture, room); break;
    }
    out_ += "}";
  }

  static std::string fieldInstruction(const Inline& in) {
    switch (in.fieldKind) {
      case FieldKind::PageNumber: return "PAGE";
      case FieldKind::PageCount: return "NUMPAGES";
      case FieldKind::SectionPages: return "SECTIONPAGES";
      case FieldKind::Text: break;
    }
    return "MERGEFIELD Feld" + num(in.field);
  }

  const std::string& pngOf(std::string_view bmp) {
    auto it = pngs_.find(bmp);
    if (it == pngs_.end()) it = pngs_.emplace(bmp, pngFromBmp(bmp)).first;
    return it->second;
  }

  void picture(const Picture& p, double room) {
    out_ += "{\\pict{\\*\\kavpicid " + num(p.id) + "}";
    std::string_view data = p.data;
    switch (p.format) {
      case PictureFormat::Bmp:
        if (const std::string& png = pngOf(data); !png.empty()) {
          out_ += "\\pngblip";
          data = png;
        } else {
          out_ += "\\dibitmap0";
          data = dibFromBmp(data);
        }
        break;
      case PictureFormat::Png: out_ += "\\pngblip"; break;
      case PictureFormat::Jpeg: out_ += "\\jpegblip"; break;
    }
    out_ += "\\picw" + num(p.pixelWidth) + "\\pich" + num(p.pixelHeight);
    const std::string size = "\\picwgoal" + num(p.goalWidth) + "\\pichgoal" + num(p.goalHeight) + "\\picscalex" +
                             num(p.scaleX) + "\\picscaley" + num(p.scaleY);
    // A picture wider than its paragraph is shown smaller: word processors
    // get the size shown, and we the picture's own after it.
    const PictureExtent natural = shownPictureSize(p, 0), shown = shownPictureSize(p, room);
    if (shown.width < natural.width) {
      out_ += "\\picwgoal" + num(std::lround(shown.width)) + "\\pichgoal" + num(std::lround(shown.height)) +
              "\\picscalex100\\picscaley100{\\*\\kavpicsize" + size + "}\n";
    } else {
      out_ += size + "\n";
    }
    static const char* hex = "0123456789abcdef";
    for (size_t i = 0; i < data.size(); ++i) {
      uint8_t b = static_cast<uint8_t>(data[i]);
      out_ += hex[b >> 4];
      out_ += hex[b & 15];
      if (i % 64 == 63) out_ += '\n';
    }
    out_ += "}";
  }

  // A paragraph's content, set `width` twips wide; `end` is written after the
  // paragraph mark's formatting.
  void paragraph(const Paragraph& p, bool inTable, double width, const char* end) {
    out_ += paraFormat(p.format, inTable) + " ";
    const double room = width - p.format.leftIndent - p.format.rightIndent;
    for (const Inline& in : p.inlines) inlineItem(in, inTable, room);
    out_ += charFormat(p.markFormat);
    out_ += end;
    out_ += "\n";
  }

  void row(const Row& r) {
    out_ += "\\trowd\\trgaph" + num(r.gap) + "\\trleft" + num(r.left);
    if (r.height) out_ += "\\trrh" + num(r.height);
    if (r.header) out_ += "\\trhdr";
    if (r.keep) out_ += "\\trkeep";
    // A cell narrower than the row's gap on both its sides is written
    // without padding: with the gaps, word processors leave its lines no
    // room and set them higher than our layout does (which keeps them a
    // twip in the middle). A row of such cells alone keeps its gap, since
    // its cells' common padding would be read back as the row's gap.
    auto narrow = [&r](const Cell& c) { return c.width - 2 * r.gap < 1; };
    const bool padded = !std::all_of(r.cells.begin(), r.cells.end(), narrow);
    int64_t right = r.left;
    for (const Cell& c : r.cells) {
      // (Word and LibreOffice read a cell's left padding from \clpadt.)
      if (padded && narrow(c)) out_ += "\\clpadft3\\clpadt0\\clpadfr3\\clpadr0";
      auto border = [&](const char* side, int width) {
        if (width > 0) out_ += std::string("\\clbrdr") + side + "\\brdrs\\brdrw" + num(width);
      };
      border("t", c.borders.top);
      border("l", c.borders.left);
      border("b", c.borders.bottom);
      border("r", c.borders.right);
      if (c.shading) out_ += "\\clcbpat" + num(c.shading);
      right += c.width;
      out_ += "\\cellx" + num(right);
    }
    out_ += "\n";
    for (const Cell& c : r.cells) {
      const double inner = r.textWidth(c);
      for (size_t i = 0; i < c.paragraphs.size(); ++i)
        paragraph(c.paragraphs[i], true, inner, i + 1 == c.paragraphs.size() ? "\\cell" : "\\par");
    }
    out_ += "\\row\n";
  }

  // The paragraph of a row's cells that holds a form feed; nullptr when none does.
  static const Paragraph* pageBreakIn(const Row& r) {
    for (const Cell& c : r.cells)
      for (const Paragraph& p : c.paragraphs)
        for (const Inline& in : p.inlines)
          if (in.kind == Inline::Kind::PageBreak) return &p;
    return nullptr;
  }

  // The page break behind a row whose cell paragraph `p` holds a form feed,
  // as word processors make it: the table ends, and an empty paragraph in
  // the type of `p`'s end starts the next page, as high as the line the
  // row leaves there. We read the table on behind it.
  void rowBreak(const Paragraph& p) {
    out_ += "\\pard\\pagebb " + charFormat(p.markFormat) + "{\\*\\kavrowbreak}\\par\n";
  }

  void writePart(const Part& part, bool main) {
    const PageSetup& pg = doc_.page;
    const double width = std::max(1, pg.width - pg.marginLeft - pg.marginRight);
    for (size_t b = 0; b < part.blocks.size(); ++b) {
      const Block& block = part.blocks[b];
      bool last = b + 1 == part.blocks.size();
      // Every paragraph ends with \par: the part ends with its last one.
      if (const auto* p = std::get_if<Paragraph>(&block)) {
        // A paragraph that starts a section ends the one before with a
        // section break (a new section starts on a new page).
        const auto* next = last ? nullptr : std::get_if<Paragraph>(&part.blocks[b + 1]);
        paragraph(*p, false, width, next && next->startsSection ? "\\sect\\sectd\\sbkpage" : "\\par");
      } else {
        const std::vector<Row>& rows = std::get<Table>(block).rows;
        for (size_t r = 0; r < rows.size(); ++r) {
          row(rows[r]);
          // Only the main text breaks pages at form feeds.
          const Paragraph* breaking = main && !(last && r + 1 == rows.size()) ? pageBreakIn(rows[r]) : nullptr;
          if (breaking) rowBreak(*breaking);
        }
        if (last) paragraph(Paragraph{}, false, width, "\\par");
      }
    }
  }

  const Document& doc_;
  std::string out_;
  // The PNG of each bitmap, by its bytes (which the document holds while it
  // is written): the sketches of many walls are often alike.
  std::unordered_map<std::string_view, std::string> pngs_;
};

}  // namespace

std::string writeRtf(const Document& doc) { return Writer(doc).run(); }

}  // namespace kav::textdoc
