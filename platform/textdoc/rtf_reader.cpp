/*
 * Reads RTF text into a Document. A Reader takes the lexer's tokens one at a time and keeps a
 * stack of group States, each with its destination, character and paragraph formatting, table
 * flag, part, and field or picture index. Text of the main flow, headers and footers goes to one
 * PartBuilder per part. Field and picture contents are gathered in side lists and become inlines
 * when the group that opened them closes, and the font and colour tables fill their own lists. At
 * the end every open builder finishes, then references beyond the lists are reset, paragraphs are
 * normalized, and fields and tables are numbered.
 */
#include "platform/textdoc/rtf_reader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

#include "platform/base/codepage.h"
#include "platform/textdoc/document.h"
#include "platform/textdoc/paragraph_ops.h"
#include "platform/textdoc/picture_data.h"
#include "platform/textdoc/rtf_lexer.h"
#include "platform/textdoc/rtf_part_builder.h"

namespace kav::textdoc {

namespace {

// Limit on stack_ size, counting the base state. A group opened deeper gets no state of its own
// and is counted in flattened_ instead.
constexpr int kMaxDepth = 200;
// Tab stops kept per paragraph; any further \tx is ignored.
constexpr int kMaxTabs = 64;
// 1 << 30 bytes, or 1073741824; readRtf refuses any larger input before reading it.
constexpr size_t kMaxRtfBytes = size_t{1} << 30;

// Where a group's characters go. Skip drops both text and control words, and Number gathers digits
// into a field number or a picture id.
enum class Dest { Text, Skip, FontTable, ColourTable, FieldInst, FieldResult, Picture, Number };

// One entry per outermost \field group, reached through State::field. A nested field shares its
// outer field's entry.
struct FieldContext {
  std::string inst;
  int number = 0;
  bool ours = false;  // a text or page-number field (else only its result text is kept)
  // Set at \fldrslt so that `ours` is judged from the instruction read before the result; endField
  // decides for fields that have no result group.
  bool decided = false;
  std::u32string text;
  CharFormat format;
  bool haveFormat = false;
};

// One entry per \pict group; hexHigh holds the first nibble of a hex pair, or -1 when none is
// waiting.
struct PictContext {
  std::string data;
  int hexHigh = -1;
  std::optional<PictureFormat> format;
  bool dib = false;
  int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100, id = 0;
};

// Copied whole on every '{' (pushGroup), so formatting changed inside a group is undone when that
// group's '}' pops it.
struct State {
  Dest dest = Dest::Text;
  CharFormat cf;
  ParaFormat pf;
  bool intbl = false;
  TabKind tabKind = TabKind::Left;  // of the next \tx (\tqr, \tqc, \tqdec come before it)
  int uc = 1;
  int part = kMainText;
  // Set only on the group that opened a header or footer; when that group pops, its builder is
  // finished.
  bool startsPart = false;
  int field = -1;          // index into fields_ of the field this group belongs to
  bool fieldOwner = false; // this group is the \field group
  bool nestedField = false;
  int pict = -1;
  bool pictOwner = false;
  int numberOf = 0;        // Number destination: 1 the field's number, 2 the picture's id
  bool starred = false;    // \* seen, waiting for the destination word
  bool firstWord = true;   // no control word seen in this group yet
};

int clampInt(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

// Destinations whose content is not kept; sorted, for a binary search.
constexpr std::string_view kSkippedDestinations[] = {
    "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atnid", "atrfend", "atrfstart", "author",
    "bkmkend", "bkmkstart", "blipuid", "colorschememapping", "comment", "datastore", "do", "doccomm", "filetbl",
    "fldtype", "footerl", "footnote", "ftncn", "ftnsep", "ftnsepc", "generator", "headerl", "info", "keywords",
    "latentstyles", "listoverridetable", "listtable", "listtext", "mmathPr", "nonshppict", "objclass", "objdata",
    "operator", "pgdsctbl", "picprop", "pn", "pntext", "pntxta", "pntxtb", "private", "revtbl", "rsidtbl",
    "shpinst", "sp", "stylesheet", "subject", "tc", "template", "themedata", "title", "txe", "userprops", "xe",
    "xmlnstbl",
};
// The binary search below depends on this order, so a new name must go into its sorted place.
static_assert(std::is_sorted(std::begin(kSkippedDestinations), std::end(kSkippedDestinations)));

bool isSkippedDestination(std::string_view word) {
  return std::binary_search(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word);
}

class Reader {
 public:
  Reader(std::string_view text, const TableCreated& onTable) : lexer_(text), onTable_(onTable) {}

  // The base state at index 0 is never popped, and the main builder exists before any token.
  // Groups left open at the end are popped so that their parts, fields and pictures still finish.
  void run(Document& out) {
    stack_.push_back(State{});
    builders_[kMainText] = PartBuilder();
    while (true) {
      RtfToken t = lexer_.next();
      if (t.type == RtfToken::Type::End) break;
      if (!handle(t)) break;
    }
    while (stack_.size() > 1) popGroup();
    finish(out);
  }

 private:
  State& st() { return stack_.back(); }

  // Tables are reported in document order: the main text's first, then those
  // of parts 1, 2, 4, 8, so that the order does not depend on where the file
  // puts its header and footer groups.
  void numberTables(Document& doc) {
    // Tables are visited in the map's key order of part codes, and within a part in block order.
    int created = 0;
    for (auto& [code, part] : doc.parts) {
      for (Block& b : part.blocks) {
        auto* t = std::get_if<Table>(&b);
        if (!t) continue;
        // Count -32768 + created, cast to int16_t: the first table gets -32768 and the second
        // -32767. Without a callback the id is number + 32779, which gives 11 and 12.
        int number = static_cast<int16_t>(-32768 + created++);
        t->id = onTable_ ? onTable_(number) : number + 32779;
      }
    }
  }

  // Gets the builder of the current state's part and creates one on demand when none exists for
  // that code.
  PartBuilder& builder() {
    auto it = builders_.find(st().part);
    if (it == builders_.end()) it = builders_.emplace(st().part, PartBuilder()).first;
    return it->second;
  }

  // Returns false once the outermost group has closed.
  bool handle(const RtfToken& t) {
    // While a flattened group is passed over, only braces are counted. The '}' that brings
    // skipDepth_ to 0 ends that group, and normal reading resumes after it.
    if (skipDepth_ > 0) {
      if (t.type == RtfToken::Type::GroupStart) ++skipDepth_;
      if (t.type == RtfToken::Type::GroupEnd) --skipDepth_;
      return true;
    }
    switch (t.type) {
      case RtfToken::Type::GroupStart:
        // At the depth limit the brace is not pushed. firstWord is reset so that the next word can
        // still open a destination for this flattened group.
        if (static_cast<int>(stack_.size()) >= kMaxDepth) {
          ++flattened_;
          st().firstWord = true;
          return true;
        }
        pushGroup();
        return true;
      case RtfToken::Type::GroupEnd:
        // A flattened group has no state to pop; only a pending \* and the fallback count are
        // cleared.
        if (flattened_ > 0) {
          --flattened_;
          ucSkip_ = 0;
          st().starred = false;
          st().firstWord = false;
          return true;
        }
        // A size of 2 means the base state plus the document group, so this '}' ends the document.
        // A stray '}' at size 1 also stops reading.
        if (stack_.size() <= 2) {  // the document group itself
          if (stack_.size() == 2) popGroup();
          return false;
        }
        popGroup();
        return true;
      case RtfToken::Type::Word: word(t); return true;
      case RtfToken::Type::Symbol: symbol(t.symbol); return true;
      case RtfToken::Type::Hex: byteChar(t.byte); return true;
      case RtfToken::Type::Char:
        // Raw CR, LF and other bytes below 0x20 are not text. In a picture they go on to
        // pictureHex, which ignores every non-hex byte.
        if (t.byte == '\t') {
          character(U'\t');
        } else if (t.byte >= 0x20 || st().dest == Dest::Picture) {
          byteChar(t.byte);
        }
        return true;
      case RtfToken::Type::Binary:
        // \bin data goes straight into the picture's bytes without hex decoding.
        if (st().dest == Dest::Picture && st().pict >= 0) picts_[st().pict].data.append(t.data);
        return true;
      case RtfToken::Type::End: return false;
    }
    return true;
  }

  // The destination, part, and field and picture indices are inherited, so inner groups write into
  // the same field or picture. The owner flags are cleared so that only the opening group finishes
  // them.
  void pushGroup() {
    State s = st();
    s.startsPart = false;
    s.fieldOwner = false;
    s.pictOwner = false;
    s.starred = false;
    s.firstWord = true;
    stack_.push_back(s);
    ucSkip_ = 0;
  }

  // The field, picture and part endings run after the pop, so st() is then the enclosing state
  // where their inline is placed. Leaving the document group (size back to 1) records its last
  // formats for finish().
  void popGroup() {
    State s = stack_.back();
    stack_.pop_back();
    ucSkip_ = 0;
    if (stack_.size() == 1) {
      endCf_ = s.cf;
      endPf_ = s.pf;
    }
    if (s.dest == Dest::FontTable && fontPending_) endFontEntry();
    if (s.fieldOwner && s.field >= 0) endField(s);
    if (s.pictOwner && s.pict >= 0) endPicture(s);
    // The builder is erased after finishing so that finish() does not finish it a second time. A
    // later group with the same part code replaces this part in parts_.
    if (s.startsPart) {
      auto it = builders_.find(s.part);
      if (it != builders_.end()) parts_[s.part] = it->second.finish(s.cf, s.pf);
      builders_.erase(s.part);
    }
  }

  // ---- control words ----

  void word(const RtfToken& t) {
    // `first` is read before being cleared, so destination() can tell whether this word is the
    // group's opening word.
    State& s = st();
    bool first = s.firstWord;
    s.firstWord = false;
    ucSkip_ = 0;
    if (s.dest == Dest::Skip) return;
    // A word after \* that is not a known starred destination makes the rest of the group ignored.
    // In a flattened group every starred group is passed over.
    if (s.starred) {
      s.starred = false;
      if (flattened_ > 0 || !starredDestination(t.word)) skipRestOfGroup();
      return;
    }
    const std::string_view w = t.word;
    if (w == "u") {
      unicode(t.param);
      return;
    }
    if (w == "uc") {
      s.uc = clampInt(t.param, 0, 10);
      return;
    }
    // Destination words are recognised only where text flows. In a picture, font table or colour
    // table the words are read as that table's own words.
    bool flowing = s.dest == Dest::Text || s.dest == Dest::FieldResult || s.dest == Dest::FieldInst;
    if (flowing && destination(t, first)) return;
    if (s.dest == Dest::Picture) {
      pictureWord(t);
      return;
    }
    if (s.dest == Dest::FontTable) {
      fontWord(t);
      return;
    }
    if (s.dest == Dest::ColourTable) {
      colourWord(t);
      return;
    }
    formatting(t);
  }

  // The rest of the current group is ignored; the group still ends normally.
  // A flattened group shares its state with the groups around it: the rest
  // of it is passed over by counting its braces.
  void skipRestOfGroup() {
    // The closing brace of the flattened group is consumed by the skipDepth_ count and never
    // reaches the GroupEnd case, so flattened_ is lowered here.
    if (flattened_ > 0) {
      --flattened_;
      skipDepth_ = 1;
      return;
    }
    st().dest = Dest::Skip;
  }

  bool starredDestination(std::string_view w) {
    State& s = st();
    if (w == "fldinst") {
      // Only the outermost field's instruction is read; the instruction of a nested field is
      // skipped.
      if (s.field >= 0 && !s.nestedField) {
        s.dest = Dest::FieldInst;
      } else {
        s.dest = Dest::Skip;
      }
      return true;
    }
    // The digits in this group become the field's number, and numberFields keeps it if no earlier
    // field already uses it.
    if (w == "kavfieldnum" && s.field >= 0 && !s.nestedField) {
      s.dest = Dest::Number;
      s.numberOf = 1;
      return true;
    }
    if (w == "kavpicid" && s.pict >= 0) {
      s.dest = Dest::Number;
      s.numberOf = 2;
      return true;
    }
    // The picture's own size, behind the size it was shown at.
    if (w == "kavpicsize" && s.pict >= 0 && s.dest == Dest::Picture) return true;
    // A form feed in a table cell, which word processors do not see.
    if (w == "kavpage" && s.dest == Dest::Text) {
      // A page break inline is placed, and whatever else the group holds is skipped.
      breakInline(Inline::Kind::PageBreak);
      s.dest = Dest::Skip;
      return true;
    }
    // The paragraph that makes word processors break the page behind a row
    // with a form feed: not part of the text.
    if (w == "kavrowbreak" && s.dest == Dest::Text) {
      // The paragraph that ends next is dropped if it has no inlines and lies outside a table.
      builder().leaveOutParagraph();
      s.dest = Dest::Skip;
      return true;
    }
    // True without a change of destination, so the \pict inside is read as a normal picture.
    if (w == "shppict") return true;
    return false;
  }

  // Group-starting destinations; true when `t` was one.
  bool destination(const RtfToken& t, bool first) {
    State& s = st();
    const std::string_view w = t.word;
    if (flattened_ > 0) return flattenedDestination(w, first);
    if (w == "fonttbl") { s.dest = Dest::FontTable; return true; }
    // colourPending_ starts as automatic and each ';' closes an entry, so a ';' right after
    // \colortbl makes entry 0 automatic.
    if (w == "colortbl") { s.dest = Dest::ColourTable; colourPending_ = Colour{true}; return true; }
    if (w == "pict") {
      s.dest = Dest::Picture;
      s.pict = static_cast<int>(picts_.size());
      s.pictOwner = true;
      picts_.emplace_back();
      return true;
    }
    if (w == "field") {
      // A field inside a field only sets nestedField. Its \fldrslt then leaves the destination
      // unchanged, so its result text flows into the outer field's result.
      if (s.field >= 0) {
        s.nestedField = true;
      } else {
        s.field = static_cast<int>(fields_.size());
        s.fieldOwner = true;
        fields_.emplace_back();
      }
      return true;
    }
    if (w == "fldrslt") {
      if (s.field >= 0 && !s.nestedField) {
        FieldContext& f = fields_[s.field];
        f.ours = isOurField(f.inst);
        f.decided = true;
        // Fields judged ours gather their result into the FieldContext to become one field inline.
        // The result of any other field is read as ordinary text of the part.
        s.dest = f.ours ? Dest::FieldResult : Dest::Text;
      }
      return true;
    }
    if (w == "header" || w == "headerr" || w == "footer" || w == "footerr" || w == "headerf" ||
        w == "footerf") {
      int code = (w == "header" || w == "headerr") ? kHeader
                 : (w == "footer" || w == "footerr") ? kFooter
                 : w == "headerf" ? kFirstHeader : kFirstFooter;
      // A header or footer inside a part or a field is skipped entirely.
      if (s.part != kMainText || s.field >= 0) {  // header inside a header: not kept
        s.dest = Dest::Skip;
        return true;
      }
      s.part = code;
      s.startsPart = true;
      s.dest = Dest::Text;
      s.intbl = false;
      // Paragraph formatting and table state start fresh for the part, while character formatting
      // is inherited from the enclosing group.
      s.pf = ParaFormat{};
      // emplace does not replace an existing key, so the old builder must be erased for a repeated
      // \header to start empty.
      builders_.erase(code);
      builders_.emplace(code, PartBuilder());
      return true;
    }
    // Names from the skipped list count only as a group's opening word, except \pn, which counts
    // anywhere in the group.
    if ((first || w == "pn") && isSkippedDestination(w)) {
      s.dest = Dest::Skip;
      return true;
    }
    return false;
  }

  // A destination in a group too deep to have a state of its own: a field
  // keeps its result as text, any other destination is passed over.
  bool flattenedDestination(std::string_view w, bool first) {
    // \field and \fldrslt change nothing here, so a field's result text goes into the enclosing
    // destination. Its starred \fldinst is passed over in word().
    if (w == "field" || w == "fldrslt") return true;
    if (w == "fonttbl" || w == "colortbl" || w == "pict" || w == "header" || w == "headerr" || w == "footer" ||
        w == "footerr" || w == "headerf" || w == "footerf" || ((first || w == "pn") && isSkippedDestination(w))) {
      skipRestOfGroup();
      return true;
    }
    return false;
  }

  // The field instruction's first word in capitals ("" for none).
  static std::string instructionWord(const std::string& inst) {
    // Example: " page \* MERGEFORMAT" gives a = 1 and b = 5, so the word is "page", returned as
    // "PAGE".
    size_t a = inst.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = inst.find_first_of(" \t\\", a);
    std::string first = inst.substr(a, b == std::string::npos ? std::string::npos : b - a);
    for (char& c : first) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return first;
  }

  static bool isOurField(const std::string& inst) {
    std::string first = instructionWord(inst);
    // A field with no instruction word is also treated as ours.
    return first.empty() || first == "PAGE" || first == "NUMPAGES" || first == "SECTIONPAGES" ||
           first == "MERGEFIELD" || first == "FORMTEXT" || first == "KAVFIELD" || first == "DOCVARIABLE";
  }

  static FieldKind fieldKind(const std::string& inst) {
    std::string first = instructionWord(inst);
    if (first == "PAGE") return FieldKind::PageNumber;
    if (first == "NUMPAGES") return FieldKind::PageCount;
    if (first == "SECTIONPAGES") return FieldKind::SectionPages;
    // Every other word of a field that is ours, such as MERGEFIELD, gives a text field.
    return FieldKind::Text;
  }

  void formatting(const RtfToken& t) {
    State& s = st();
    const std::string_view w = t.word;
    int p = t.param;
    // A word with no parameter or a nonzero one turns its flag on, so \b turns bold on and \b0
    // turns it off.
    bool on = !t.hasParam || p != 0;
    PageSetup& pg = page_;
    // character formatting
    if (w == "b") s.cf.bold = on;
    else if (w == "i") s.cf.italic = on;
    else if (w == "ul") s.cf.underline = on;
    else if (w == "ulnone") s.cf.underline = false;
    else if (w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth") s.cf.underline = on;
    else if (w == "f") s.cf.font = fontIndex(p);
    else if (w == "fs") s.cf.halfPoints = clampInt(p, 1, 3276);
    else if (w == "cf") s.cf.colour = clampInt(p, 0, 1023);
    else if (w == "plain") s.cf = CharFormat{false, false, false, fontIndex(deff_), 24, 0};
    // paragraph formatting
    else if (w == "pard") { s.pf = ParaFormat{}; s.intbl = false; s.tabKind = TabKind::Left; }
    else if (w == "intbl") s.intbl = true;
    else if (w == "ql") s.pf.align = Align::Left;
    else if (w == "qc") s.pf.align = Align::Center;
    else if (w == "qr") s.pf.align = Align::Right;
    else if (w == "qj") s.pf.align = Align::Justify;
    else if (w == "li") s.pf.leftIndent = clampInt(p, -100000, 100000);
    else if (w == "ri") s.pf.rightIndent = clampInt(p, -100000, 100000);
    else if (w == "fi") s.pf.firstIndent = clampInt(p, -100000, 100000);
    else if (w == "sb") s.pf.spaceBefore = clampInt(p, 0, 100000);
    else if (w == "sa") s.pf.spaceAfter = clampInt(p, 0, 100000);
    else if (w == "tqr") s.tabKind = TabKind::Right;
    else if (w == "tqc") s.tabKind = TabKind::Center;
    else if (w == "tqdec") s.tabKind = TabKind::Decimal;
    else if (w == "tx") {
      if (s.pf.tabs.size() < kMaxTabs) s.pf.tabs.push_back(TabStop{clampInt(p, 0, 100000), s.tabKind});
      // The kind applies to one stop only, so a \tqr affects just the next \tx.
      s.tabKind = TabKind::Left;
    }
    else if (w == "pagebb") s.pf.pageBreakBefore = on;
    else if (w == "keepn") s.pf.keepWithNext = on;
    else if (w == "keep") s.pf.keepTogether = on;
    else if (w == "widctlpar") s.pf.widowControl = true;
    else if (w == "nowidctlpar") s.pf.widowControl = false;
    // breaks
    else if (w == "par") paragraphEnd();
    else if (w == "sect") sectionEnd();
    else if (w == "sbknone") { if (s.dest == Dest::Text) builder().cancelSectionBreak(); }
    else if (w == "line") breakInline(Inline::Kind::LineBreak);
    else if (w == "page") breakInline(Inline::Kind::PageBreak);
    else if (w == "tab") character(U'\t');
    else if (w == "cell") { if (s.dest == Dest::Text) builder().endCell(s.cf, s.pf); }
    else if (w == "nestcell") character(U' ');
    else if (w == "row") { if (s.dest == Dest::Text) builder().endRow(s.cf); }
    // special characters
    else if (w == "emdash") character(U'\u2014');
    else if (w == "endash") character(U'\u2013');
    else if (w == "lquote") character(U'\u2018');
    else if (w == "rquote") character(U'\u2019');
    else if (w == "ldblquote") character(U'\u201C');
    else if (w == "rdblquote") character(U'\u201D');
    else if (w == "bullet") character(U'\u2022');
    // table rows
    else if (builder().rowWord(w, t.hasParam, p)) {}
    // page setup
    else if (w == "paperw" || w == "pgwsxn") pg.width = clampInt(p, 0, 100000);
    else if (w == "paperh" || w == "pghsxn") pg.height = clampInt(p, 0, 100000);
    else if (w == "margl" || w == "marglsxn") pg.marginLeft = clampInt(p, 0, 100000);
    else if (w == "margr" || w == "margrsxn") pg.marginRight = clampInt(p, 0, 100000);
    else if (w == "margt" || w == "margtsxn") pg.marginTop = clampInt(p, 0, 100000);
    else if (w == "margb" || w == "margbsxn") pg.marginBottom = clampInt(p, 0, 100000);
    else if (w == "headery") pg.headerDistance = clampInt(p, 0, 100000);
    else if (w == "footery") pg.footerDistance = clampInt(p, 0, 100000);
    else if (w == "landscape" || w == "lndscpsxn") pg.landscape = true;
    else if (w == "titlepg") pg.titlePage = true;
    else if (w == "deff") deff_ = p;
  }

  void symbol(char c) {
    State& s = st();
    if (c == '*') {
      s.starred = true;
      return;
    }
    if (s.dest == Dest::Skip) return;
    switch (c) {
      case '\\': case '{': case '}': byteChar(static_cast<uint8_t>(c)); break;
      case '~': character(U'\u00A0'); break;
      case '_': character(U'\u2011'); break;
      // A backslash before a line break ends a paragraph, just as \par does.
      case '\n': paragraphEnd(); break;
      case '\t': character(U'\t'); break;
      default: break;  // \- optional hyphen, \: index entries, \| formulas
    }
  }

  // ---- text ----

  void unicode(int value) {
    char32_t c = static_cast<char32_t>(value < 0 ? value + 65536 : value) & 0xFFFF;
    if (c >= 0xD800 && c <= 0xDBFF) {
      highSurrogate_ = c;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      // Example: 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A low
      // surrogate with no high one before it becomes U+FFFD.
      if (highSurrogate_) character(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00));
      else character(U'\uFFFD');
      highSurrogate_ = 0;
    } else {
      character(c);
    }
    // Set after the character is placed, so the next `uc` bytes, whether hex escapes or literal
    // bytes, are dropped as the fallback.
    ucSkip_ = st().uc;
  }

  void byteChar(uint8_t b) {
    if (ucSkip_ > 0) {
      --ucSkip_;
      return;
    }
    State& s = st();
    if (s.dest == Dest::Picture) {
      pictureHex(b);
      return;
    }
    // Built once: every byte value is decoded through the Ansi1252 code page, whatever code page
    // the file names.
    static const std::vector<char32_t> table = [] {
      std::vector<char32_t> t(256);
      for (int i = 0; i < 256; ++i) {
        std::string utf8 = toUtf8(std::string(1, static_cast<char>(i)), CodePage::Ansi1252);
        size_t pos = 0;
        t[i] = decodeUtf8(utf8, pos);
      }
      return t;
    }();
    character(table[b]);
  }

  void character(char32_t c) {
    if (c < 0x20 && c != U'\t') return;  // control characters are not text
    State& s = st();
    switch (s.dest) {
      case Dest::Text: builder().text(c, s.cf, s.pf, s.intbl); break;
      case Dest::FieldResult: {
        FieldContext& f = fields_[s.field];
        if (!f.haveFormat) { f.format = s.cf; f.haveFormat = true; }
        f.text += c;
        break;
      }
      // Instructions are cut at 1000 bytes.
      case Dest::FieldInst: if (fields_[s.field].inst.size() < 1000) appendUtf8(fields_[s.field].inst, c); break;
      case Dest::FontTable: fontChar(c); break;
      // Only ';' counts in the colour table, closing the current entry.
      case Dest::ColourTable: if (c == U';') endColourEntry(); break;
      case Dest::Number: {
        int* target = s.numberOf == 1 && s.field >= 0 ? &fields_[s.field].number
                      : s.numberOf == 2 && s.pict >= 0 ? &picts_[s.pict].id : nullptr;
        // Growth stops once the value reaches 100000000, so the largest result is 999999999 and
        // stays within int.
        if (c >= U'0' && c <= U'9' && target && *target < 100000000) *target = *target * 10 + static_cast<int>(c - U'0');
        break;
      }
      default: break;
    }
  }

  void paragraphEnd() {
    if (st().dest == Dest::Text) builder().paragraphEnd(st().cf, st().pf, st().intbl);
  }

  // The section's last paragraph ends; the next one starts a page unless the
  // new section says \sbknone.
  void sectionEnd() {
    paragraphEnd();
    // The break is recorded after the paragraph ends, so it applies to the next paragraph of the
    // main flow.
    if (st().dest == Dest::Text) builder().sectionBreak();
  }

  void breakInline(Inline::Kind kind) {
    State& s = st();
    if (s.dest == Dest::Text) builder().inlineItem(Inline::makeBreak(kind, s.cf), s.pf, s.intbl);
    // A line break in a field result becomes a space, and a page break there is dropped.
    if (s.dest == Dest::FieldResult && kind == Inline::Kind::LineBreak) fields_[s.field].text += U' ';
  }

  // ---- fields ----

  void endField(const State& s) {
    FieldContext& f = fields_[s.field];
    if (!f.decided) f.ours = isOurField(f.inst);
    if (!f.ours) return;
    // The field takes the format of its first result character, or the field group's format when
    // it has no result text.
    CharFormat format = f.haveFormat ? f.format : s.cf;
    // The field goes where its group stood: the enclosing state's part.
    State& outer = st();
    if (outer.dest != Dest::Text) return;
    builder().inlineItem(Inline::makeField(f.number, fieldKind(f.inst), std::move(f.text), format),
                         outer.pf, outer.intbl);
  }

  // ---- pictures ----

  void pictureWord(const RtfToken& t) {
    PictContext& p = picts_[st().pict];
    const std::string_view w = t.word;
    int v = t.param;
    // A \dibitmap needs a BMP file header, built in endPicture. Formats that are not kept reset
    // `format`, so the picture is dropped.
    if (w == "dibitmap") { p.format = PictureFormat::Bmp; p.dib = true; }
    else if (w == "pngblip") p.format = PictureFormat::Png;
    else if (w == "jpegblip") p.format = PictureFormat::Jpeg;
    else if (w == "wbitmap" || w == "wmetafile" || w == "emfblip" || w == "macpict" || w == "pmmetafile") p.format.reset();
    else if (w == "picw") p.picw = clampInt(v, 0, 1 << 20);
    else if (w == "pich") p.pich = clampInt(v, 0, 1 << 20);
    else if (w == "picwgoal") p.goalw = clampInt(v, 0, 1 << 20);
    else if (w == "pichgoal") p.goalh = clampInt(v, 0, 1 << 20);
    else if (w == "picscalex") p.scalex = clampInt(v, 1, 10000);
    else if (w == "picscaley") p.scaley = clampInt(v, 1, 10000);
  }

  void pictureHex(uint8_t b) {
    PictContext& p = picts_[st().pict];
    // Non-hex bytes such as line breaks are ignored. An odd final nibble never forms a byte and is
    // lost.
    int v = (b >= '0' && b <= '9') ? b - '0' : (b >= 'a' && b <= 'f') ? b - 'a' + 10 : (b >= 'A' && b <= 'F') ? b - 'A' + 10 : -1;
    if (v < 0) return;
    if (p.hexHigh < 0) {
      p.hexHigh = v;
    } else {
      p.data += static_cast<char>(p.hexHigh * 16 + v);
      p.hexHigh = -1;
    }
  }

  void endPicture(const State& s) {
    PictContext& p = picts_[s.pict];
    std::string data = std::move(p.data);
    // Without a kept format the picture leaves nothing in the text.
    if (!p.format) return;
    if (p.dib) data = bmpFromDib(data);
    auto pic = std::make_shared<Picture>();
    // Data that are not a picture of the declared format keep the
    // picture's place and size: it is not drawn, and the pages say so.
    if (!describePicture(data, *pic) || pic->format != *p.format) {
      *pic = Picture{};
      pic->format = *p.format;
      pic->pixelWidth = p.picw;
      pic->pixelHeight = p.pich;
    }
    pic->data = std::move(data);
    if (p.goalw > 0) pic->goalWidth = p.goalw;
    if (p.goalh > 0) pic->goalHeight = p.goalh;
    pic->scaleX = p.scalex;
    pic->scaleY = p.scaley;
    pic->id = p.id;
    State& outer = st();
    // The inline carries the \pict group's character format and is placed only in the enclosing
    // text destination.
    if (outer.dest == Dest::Text) builder().inlineItem(Inline::makePicture(std::move(pic), s.cf), outer.pf, outer.intbl);
  }

  // ---- font and colour tables ----

  int fontIndex(int number) {
    // An unknown font number falls back to the \deff font's index, and then to 0.
    auto it = fontNumbers_.find(number);
    if (it != fontNumbers_.end()) return it->second;
    auto d = fontNumbers_.find(deff_);
    return d != fontNumbers_.end() ? d->second : 0;
  }

  void fontWord(const RtfToken& t) {
    const std::string_view w = t.word;
    if (w == "f") {
      // A new \f closes an entry that had no ';'.
      if (fontPending_) endFontEntry();
      fontPending_ = true;
      fontNumber_ = t.param;
      font_ = Font{"", "fnil", 0};
    } else if (w == "fcharset") {
      font_.charset = clampInt(t.param, 0, 255);
    } else if (w == "fnil" || w == "froman" || w == "fswiss" || w == "fmodern" || w == "fscript" ||
               w == "fdecor" || w == "ftech" || w == "fbidi") {
      font_.family = w;
    }
  }

  void fontChar(char32_t c) {
    if (!fontPending_ || c < 0x20) return;
    if (c == U';') {
      endFontEntry();
      return;
    }
    if (font_.name.size() < 200) appendUtf8(font_.name, c);
  }

  void endFontEntry() {
    fontPending_ = false;
    while (!font_.name.empty() && font_.name.back() == ' ') font_.name.pop_back();
    // The first definition of a font number wins, and at most 4096 fonts are kept; the index is
    // the font's position in fonts_.
    if (fontNumbers_.count(fontNumber_) || fonts_.size() >= 4096) return;
    fontNumbers_[fontNumber_] = static_cast<int>(fonts_.size());
    fonts_.push_back(font_);
  }

  void colourWord(const RtfToken& t) {
    // Setting any one component marks the entry as not automatic.
    int v = clampInt(t.param, 0, 255);
    if (t.word == "red") { colourPending_.red = v; colourPending_.automatic = false; }
    else if (t.word == "green") { colourPending_.green = v; colourPending_.automatic = false; }
    else if (t.word == "blue") { colourPending_.blue = v; colourPending_.automatic = false; }
  }

  void endColourEntry() {
    // At most 4096 colours are kept; fixReferences resets any reference beyond the list.
    if (colours_.size() < 4096) colours_.push_back(colourPending_);
    colourPending_ = Colour{true};
  }

  // ---- result ----

  void finish(Document& out) {
    // Only builders still open are finished here, the main text and parts whose group never
    // closed, using the formats in force where the document group ended.
    for (auto& [code, b] : builders_) parts_[code] = b.finish(endCf_, endPf_);
    Document doc;
    doc.page = page_;
    if (!fonts_.empty()) doc.fonts = fonts_;
    if (!colours_.empty()) {
      doc.colours = colours_;
      // Colour references beyond the table fall back to automatic.
    }
    doc.defaultFont = fontIndex(deff_);
    doc.parts.clear();
    for (auto& [code, part] : parts_) doc.parts[code] = std::move(part);
    // The main part always exists, even when the input had no text at all.
    if (!doc.parts.count(kMainText)) doc.parts[kMainText] = emptyPart();
    fixReferences(doc);
    normalizeAll(doc);
    numberFields(doc);
    numberTables(doc);
    out = std::move(doc);
  }

  // Visits every inline of every paragraph, including those inside table cells, part by part in
  // key order.
  static void forEachInline(Document& doc, const std::function<void(Paragraph&, Inline&)>& fn) {
    auto visit = [&](Paragraph& p) { for (Inline& in : p.inlines) fn(p, in); };
    for (auto& [code, part] : doc.parts) {
      for (Block& b : part.blocks) {
        if (auto* p = std::get_if<Paragraph>(&b)) visit(*p);
        else for (Row& r : std::get<Table>(b).rows) for (Cell& c : r.cells) for (Paragraph& p : c.paragraphs) visit(p);
      }
    }
  }

  static void normalizeAll(Document& doc) {
    for (auto& [code, part] : doc.parts)
      for (Block& b : part.blocks)
        if (auto* p = std::get_if<Paragraph>(&b)) normalize(*p);
        else for (Row& r : std::get<Table>(b).rows) for (Cell& c : r.cells) for (Paragraph& p : c.paragraphs) normalize(p);
  }

  static void fixReferences(Document& doc) {
    int fonts = static_cast<int>(doc.fonts.size());
    int colours = static_cast<int>(doc.colours.size());
    auto fix = [&](CharFormat& f) {
      // References beyond the lists fall back to 0, and every reference does so when a list is
      // empty.
      if (f.font >= fonts) f.font = 0;
      if (f.colour >= colours) f.colour = 0;
    };
    forEachInline(doc, [&](Paragraph& p, Inline& in) { fix(p.markFormat); fix(in.format); });
    auto fixMarks = [&](Paragraph& p) { fix(p.markFormat); };
    for (auto& [code, part] : doc.parts)
      for (Block& b : part.blocks)
        if (auto* p = std::get_if<Paragraph>(&b)) fixMarks(*p);
        else for (Row& r : std::get<Table>(b).rows) for (Cell& c : r.cells) {
          // Cell shading is a colour index, so it gets the same check as colours.
          if (c.shading >= colours) c.shading = 0;
          for (Paragraph& p : c.paragraphs) fixMarks(p);
        }
  }

  // Fields keep the numbers the file gives them; the others are numbered in
  // the order main text, then parts 1, 2, 4, 8, with the lowest free numbers.
  static void numberFields(Document& doc) {
    std::set<int> used;
    std::vector<Inline*> unnumbered;
    forEachInline(doc, [&](Paragraph&, Inline& in) {
      if (in.kind != Inline::Kind::Field) return;
      // The first field with a given positive number keeps it. Zero and repeated numbers are
      // renumbered: with 2, 2 and 0, the first keeps 2 and the others get 1 and 3.
      if (in.field > 0 && used.insert(in.field).second) return;
      unnumbered.push_back(&in);
    });
    int next = 1;
    for (Inline* in : unnumbered) {
      while (used.count(next)) ++next;
      in->field = next;
      used.insert(next);
    }
  }

  RtfLexer lexer_;
  // Held by reference, so the caller's callback must outlive the Reader, which lives only inside
  // readRtf.
  const TableCreated& onTable_;
  std::vector<State> stack_;
  // One builder per part code, created when a header or footer group opens and erased when it
  // closes.
  std::map<int, PartBuilder> builders_;
  std::map<int, Part> parts_;
  std::vector<FieldContext> fields_;
  std::vector<PictContext> picts_;
  // Braces counted while a flattened group is passed over; 0 means normal reading.
  int skipDepth_ = 0;
  // Groups open beyond the deepest one with a state of its own: their text
  // is read into that group, their formatting holds until it ends.
  int flattened_ = 0;
  int ucSkip_ = 0;
  char32_t highSurrogate_ = 0;
  PageSetup page_;
  // Formats in force when the document group closed, used to finish the parts still open.
  CharFormat endCf_;
  ParaFormat endPf_;
  int deff_ = 0;
  std::map<int, int> fontNumbers_;
  std::vector<Font> fonts_;
  Font font_;
  int fontNumber_ = 0;
  bool fontPending_ = false;
  std::vector<Colour> colours_;
  Colour colourPending_{true};
};

}  // namespace

// Leading whitespace is allowed, but the text must then start with "{\rtf". On either error `out`
// is left untouched, while input cut off midway still reads and returns ok.
Status readRtf(std::string_view rtf, Document& out, const TableCreated& onTable) {
  // Character positions are 32-bit; a text never has more characters than bytes.
  if (rtf.size() > kMaxRtfBytes) return Status::error("Der RTF-Text ist größer als 1 GB.");
  size_t start = rtf.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos || rtf.substr(start, 5) != "{\\rtf")
    return Status::error("Der Text ist kein RTF-Text.");
  Reader reader(rtf.substr(start), onTable);
  reader.run(out);
  return Status::ok();
}

// True when the tokens run out before the first group closes. Any '}' that brings the depth to 0
// or below, even a stray one, gives false: "{\rtf1 x" gives true and "{\rtf1}" gives false.
bool rtfEndsInsideGroup(std::string_view rtf) {
  RtfLexer lexer(rtf);
  int depth = 0;
  for (RtfToken t = lexer.next(); t.type != RtfToken::Type::End; t = lexer.next()) {
    if (t.type == RtfToken::Type::GroupStart) ++depth;
    if (t.type == RtfToken::Type::GroupEnd && --depth <= 0) return false;
  }
  return true;
}

}  // namespace kav::textdoc
