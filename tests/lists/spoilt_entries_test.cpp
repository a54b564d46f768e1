// The project's entry lists, spoilt entry by entry, in every edition whose
// lists and exports read them: the wall lists, the walls' and the project's
// article lists, the sum lists, the article and product lists and the heat
// exchangers' product grid.
//
// Each edition's outputs are built on whole data while what they read is
// recorded (recorded_reads.h). Then every entry list they read is made to
// hold one value that holds nothing, as a library leaves a list it empties:
// a list without entries, every output as with the list removed. Every such
// list has a whole entry emptied at its start, in its middle and at its end,
// and the wall entries have their header texts and their dimension or
// accessory values emptied one at a time. What is due is said beforehand, and both ways
// count: an output that reads an emptied entry is refused with one message
// naming the list and the entry, writing nothing; an empty field is refused
// naming it by every output that prints its value where an empty one would
// print wrong (a dimension without its measure), and built by every other
// output, a header text left out of its cell and all else as from the whole
// data; an output that reads neither is built exactly as from the whole data.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "program/lists/frame/list_text.h"
#include "program/startup/dialog_items.h"
#include "tests/lists/recorded_reads.h"
#include "tests/lists/spoilt_outputs.h"

namespace kav::listtest {
namespace {

using walllists::EntryPlace;

// A cell's lines, parted by its line breaks (CR LF).
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out(1);
  for (const char c : text) {
    if (c == '\n') out.emplace_back();
    else if (c != '\r') out.back() += c;
  }
  return out;
}

// What an output must give for one spoil.
struct Due {
  enum class Kind { Same, Refused, Without } kind = Kind::Same;
  std::string message;  // Refused: the sentence that names what is missing
  std::string text;     // Without: the text left out of its cell
};

// A field of a list's entries and what emptying it is due to give: refused
// by the outputs that print it where an empty value prints wrong, built
// without it by those that print it as it stands, the same by every other.
struct FieldRule {
  std::string key;
  int first = 0, last = 0;  // the fields, as far as an entry has them
  std::set<std::string> refusing, printing;
};

// An edition's entry lists: how a message names the list an entry belongs
// to ("Wandliste", "Liste MaterialWand der Wand 2"), nothing for a value
// that is no entry of one.
using ListName = std::function<std::optional<std::string>(const EntryPlace&)>;

// An edition with one entry list, `key` of `dialog` and `element`, named so.
ListName oneList(int32_t dialog, int32_t element, std::string key, std::string name) {
  return [=](const EntryPlace& e) -> std::optional<std::string> {
    if (e.dialog != dialog || e.element != element || e.key != key) return std::nullopt;
    return name;
  };
}

// Whether cell text `got` is `whole` with `written` in place of `text` in
// some of its lines (a cell may print several values, one a line): left
// out where `written` is empty.
bool replacedIn(const std::string& whole, const std::string& got, const std::string& text,
                const std::string& written = "") {
  const std::vector<std::string> wholeLines = lines(whole), gotLines = lines(got);
  if (wholeLines.size() != gotLines.size()) return false;
  for (std::size_t l = 0; l < wholeLines.size(); ++l)
    if (gotLines[l] != wholeLines[l] && !(wholeLines[l] == text && gotLines[l] == written)) return false;
  return true;
}

void expectDue(const Output& got, const Output& whole, const Due& due) {
  switch (due.kind) {
    case Due::Kind::Same:
      EXPECT_TRUE(got.made && got.messages.empty()) << "a build was due; " << ::testing::PrintToString(got.messages);
      EXPECT_TRUE(got.content == whole.content) << "built, but not as from the whole data";
      return;
    case Due::Kind::Refused: {
      ASSERT_EQ(got.messages.size(), 1u) << "a refusal naming \"" << due.message << "\" was due; "
                                          << ::testing::PrintToString(got.messages);
      const std::string& message = got.messages[0];
      EXPECT_FALSE(got.made) << message;
      EXPECT_TRUE(got.content.empty()) << "refused, but something was made";
      EXPECT_EQ(message.rfind(due.message, 0), 0u) << message;
      EXPECT_TRUE(message.ends_with(" Die Liste wird nicht erstellt.") || message.ends_with(" wird nicht geschrieben."))
          << message;
      return;
    }
    case Due::Kind::Without: {
      EXPECT_TRUE(got.made && got.messages.empty()) << "a build was due; " << ::testing::PrintToString(got.messages);
      ASSERT_EQ(got.cells.size(), whole.cells.size()) << "built with another table";
      int left = 0;
      for (std::size_t i = 0; i < got.cells.size(); ++i) {
        if (got.cells[i] == whole.cells[i]) continue;
        EXPECT_TRUE(replacedIn(whole.cells[i], got.cells[i], due.text))
            << "cell " << i << ": \"" << got.cells[i] << "\" where the whole data give \"" << whole.cells[i] << "\"";
        ++left;
      }
      EXPECT_GT(left, 0) << "\"" << due.text << "\" is still printed";
      return;
    }
  }
}

class SpoiltEntries {
 public:
  SpoiltEntries(ListName name, std::vector<FieldRule> fields) : name_(std::move(name)), fields_(std::move(fields)) {}

  void run(const std::vector<Producer>& producers) {
    std::vector<Output> whole;
    std::vector<std::set<EntryPlace>> read(producers.size());
    std::set<EntryPlace> lists;
    for (std::size_t p = 0; p < producers.size(); ++p) {
      SCOPED_TRACE(producers[p].name);
      RecordedReads reads;
      whole.push_back(producers[p].make());
      ASSERT_TRUE(whole.back().made);
      ASSERT_EQ(whole.back().messages, std::vector<std::string>{});
      for (const ValueRead& v : reads.values) {
        const EntryPlace e = v.place();
        if (!name_(e)) continue;
        read[p].insert(e);
        lists.insert({e.dialog, e.element, e.key, 0});
      }
    }
    ASSERT_FALSE(lists.empty());
    int spoils = 0;
    for (const EntryPlace& list : lists) {
      const int32_t n = countOf(list);
      expectOneValueEmptiedIsNoEntry(producers, list);
      for (const int32_t index : std::set<int32_t>{0, n / 2, n - 1}) {
        if (index < 0) continue;
        const EntryPlace entry{list.dialog, list.element, list.key, index};
        const std::string name = *name_(entry) + ", Eintrag " + std::to_string(index + 1);
        const std::string value = valueOf(entry);
        SCOPED_TRACE(name + " \"" + value + "\"");
        // The whole entry emptied, among others.
        if (n > 1) {
          check(producers, whole, entry, "", [&](std::size_t p) {
            return read[p].count(entry) ? Due{Due::Kind::Refused, "Der Eintrag ist leer: " + name + ".", ""} : Due{};
          });
          ++spoils;
        }
        // Each field of a rule emptied.
        for (const FieldRule& rule : fields_) {
          if (rule.key != list.key) continue;
          std::vector<std::string> fields = walllists::entryFields(value);
          for (int f = rule.first; f <= std::min<int>(rule.last, static_cast<int>(fields.size())); ++f) {
            const std::string text = fields[static_cast<std::size_t>(f - 1)];
            if (text.empty()) continue;
            std::vector<std::string> spoilt = fields;
            spoilt[static_cast<std::size_t>(f - 1)].clear();
            std::string emptied;
            for (const std::string& s : spoilt) emptied += s + ";";
            SCOPED_TRACE("field " + std::to_string(f) + " \"" + text + "\" emptied");
            check(producers, whole, entry, emptied, [&](std::size_t p) {
              if (!read[p].count(entry)) return Due{};
              if (rule.refusing.count(producers[p].name))
                return Due{Due::Kind::Refused, "Der Wert fehlt: " + name + ", Feld " + std::to_string(f) + ".", ""};
              if (rule.printing.count(producers[p].name)) return Due{Due::Kind::Without, "", text};
              return Due{};
            });
            ++spoils;
          }
        }
      }
    }
    // At least one list's start, middle and end.
    EXPECT_GE(spoils, 3);
  }

 private:
  // The list holding one value that holds nothing, empty or blank, as a
  // library leaves a list it empties: every output is as with the list
  // removed, none refused for it.
  void expectOneValueEmptiedIsNoEntry(const std::vector<Producer>& producers, const EntryPlace& list) {
    std::vector<std::string> kept;
    for (int32_t i = 0, n = countOf(list); i < n; ++i) kept.push_back(valueOf({list.dialog, list.element, list.key, i}));
    program::app().DialogContainer.call("DelDialogData", {0, list.dialog, list.element, list.key});
    std::vector<Output> none;
    for (const Producer& p : producers) none.push_back(p.make());
    for (const char* only : {"", " "}) {
      SCOPED_TRACE(*name_(list) + " holding \"" + only + "\" alone");
      program::SetContainerValue(0, list.dialog, list.element, list.key, only, false);
      for (std::size_t p = 0; p < producers.size(); ++p) {
        SCOPED_TRACE(producers[p].name);
        const Output got = producers[p].make();
        EXPECT_EQ(got.messages, none[p].messages);
        EXPECT_EQ(got.made, none[p].made);
        EXPECT_TRUE(got.content == none[p].content) << difference(got.content, none[p].content);
      }
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
      program::SetContainerValue(0, list.dialog, list.element, list.key, kept[i], i > 0);
  }

  void check(const std::vector<Producer>& producers, const std::vector<Output>& whole, const EntryPlace& entry,
             const std::string& text, const std::function<Due(std::size_t)>& due) {
    const std::string kept = valueOf(entry);
    setEntry(entry, text);
    for (std::size_t p = 0; p < producers.size(); ++p) {
      SCOPED_TRACE(producers[p].name);
      expectDue(producers[p].make(), whole[p], due(p));
    }
    setEntry(entry, kept);
  }

  ListName name_;
  std::vector<FieldRule> fields_;
};

// The lists' names in the messages of the wall-list editions: the wall list,
// a wall's list by the wall's number, the project's lists.
std::optional<std::string> wallListsName(const EntryPlace& e, const std::set<std::string>& keys, int32_t wallDialog) {
  if (!keys.count(e.key)) return std::nullopt;
  if (e.key == "Material" && e.dialog == -2) return "Wandliste";
  // Every wall reads the same lists in the small editions: the first wall
  // names them.
  if (e.dialog == wallDialog) return "Liste " + e.key + " der Wand 1";
  return "Liste " + e.key + " des Projekts";
}

// The demo's three walls as the demo library lists them, with three single
// articles of the project; prices and the dimensions printed.
class OlEntries : public OlOutputs<walllists::testing::DemoLists> {
 protected:
  void SetUp() override {
    OlOutputs::SetUp();
    prices("19", "0", "50");
    threeWalls();
    for (const char* single : {"20;1;", "21;2;", "10;1;"})
      program::SetContainerValue(0, -2, 0, "MaterialArtikel", single, std::string(single) != "20;1;");
    set(94, 1183, "Value", "0");
    set(94, 1178, "Value", "1");
    program::app().GaebWriter = automation::CreateObject("IGaeb90");
  }
};

TEST_F(OlEntries, AnEmptyEntryIsRefusedByEveryOutputThatReadsIt) {
  static const std::set<std::string> keys = {
      "Material",       "MaterialWand",        "ModuleWand",          "ZusatzModuleWand",
      "ArtikelWand",    "ZusatzArtikelWand",   "DetailWand",          "MaterialArtikel",
      "SummenGrundbauteile", "SummenModule",   "SummenModulbefestigungen", "SummenBetätigungsplatten",
      "SummenAnschlusseinheiten", "SummenWannenaufbau", "SummenZubehör"};
  SpoiltEntries(
      [](const EntryPlace& e) -> std::optional<std::string> {
        if (!keys.count(e.key)) return std::nullopt;
        if (e.key == "Material") return "Wandliste";
        if (e.element != 0) return "Liste " + e.key + " der Wand " + std::to_string(e.element);
        return "Liste " + e.key + " des Projekts";
      },
      {{"Material", 4, 5, {}, {"Ausschreibung", "Kalkulation", "Details"}},
       {"Material", 7, 30, {"Ausschreibung", "GAEB 90"}, {}}})
      .run(producers());
}

// The VELT lists of three walls, each wall's lists with three articles
// (every wall reads the same lists in this small edition), the project's
// single articles and sums; the walls planked.
class VeltEntries : public VeltOutputs {
 protected:
  void SetUp() override {
    VeltOutputs::SetUp();
    list(-2, "Material", {"5;1;Bad;OG;3;x;W5.bmp;Tür;links;", "5;2;WC;EG;2;y;W5.bmp;Tür;rechts;",
                          "5;3;Flur;UG;1;z;W5.bmp;"});
    set(1, 404, "Caption", "12,5");
    list(0, "MaterialWand", {"501;20;", "502;1;", "501;4;"});
    list(0, "MaterialEinbauten", {"502;1;", "502;2;", "502;1;"});
    list(0, "MaterialArtikel", {"502;1;", "501;2;", "502;1;"});
    list(0, "DetailWand", {"1;CW_Profil_50;1250;", "2;CW_Profil_50;2500;", "3;UW_Profil_50;600;"});
    list(-2, "MaterialArtikel", {"502;2;", "501;1;", "502;1;"});
    list(-2, "SummenGrundbauteile", {"501;20;", "502;3;", "501;4;"});
    list(-2, "SummenObjekte", {"502;2;", "501;3;", "502;1;"});
    set(94, 74, "Value", "1");
  }
  void list(int32_t dialog, const std::string& key, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) program::SetContainerValue(0, dialog, 0, key, values[i], i > 0);
  }
};

TEST_F(VeltEntries, AnEmptyEntryIsRefusedByEveryListThatReadsIt) {
  static const std::set<std::string> keys = {"Material",   "MaterialWand",        "MaterialEinbauten", "MaterialArtikel",
                                             "DetailWand", "SummenGrundbauteile", "SummenObjekte"};
  SpoiltEntries([](const EntryPlace& e) { return wallListsName(e, keys, 0); },
                {{"Material", 3, 4, {}, {"Ausschreibung", "Ausschreibung mit Kurztexten", "Kalkulation", "Details"}},
                 {"Material", 8, 9, {}, {"Ausschreibung", "Ausschreibung mit Kurztexten"}}})
      .run(producers());
}

// The article lists of three articles.
class ArticleEntries : public EachEdition<ArticleOutputs> {
 protected:
  void SetUp() override {
    ArticleOutputs::SetUp();
    articles({"4711;0;2;", "4712;1;3;", "4711;1;1;"});
    program::app().GaebWriter = automation::CreateObject("IGaeb90");
  }
};

TEST_P(ArticleEntries, AnEmptyEntryIsRefusedByEveryListThatReadsIt) {
  SpoiltEntries(oneList(-2, 0, "Material", "Liste Material des Projekts"), {}).run(producers());
}
// The second number of an article value is only printed (column 2 shows
// the quantity, else the second number, else nothing): left empty or blank
// it is none, and every list and bill of quantities is built as with 0,
// where it refused them all.
TEST_P(ArticleEntries, AnEmptySecondNumberIsNone) {
  const std::vector<Producer> outputs = producers();
  const EntryPlace second{-2, 0, "Material", 1};
  for (const char* entry : {"4712;;3;", "4712; ;3;"}) {
    SCOPED_TRACE(entry);
    setEntry(second, "4712;0;3;");
    std::vector<Output> zero;
    for (const Producer& p : outputs) zero.push_back(p.make());
    setEntry(second, entry);
    for (std::size_t p = 0; p < outputs.size(); ++p) {
      SCOPED_TRACE(outputs[p].name);
      ASSERT_TRUE(zero[p].made) << ::testing::PrintToString(zero[p].messages);
      const Output got = outputs[p].make();
      EXPECT_EQ(got.messages, std::vector<std::string>{});
      EXPECT_TRUE(got.made && got.content == zero[p].content) << difference(got.content, zero[p].content);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Editions, ArticleEntries, ::testing::Values("RU", "ZN"), editionName);

// The KELVARO tender of three products.
class KelvaroEntries : public KelvaroOutputs {
 protected:
  void SetUp() override {
    KelvaroOutputs::SetUp();
    material({"100;12-345;2;", "200;67-890;1;", "100;12-345;1;"});
  }
};

TEST_F(KelvaroEntries, AnEmptyEntryIsRefusedByTheTender) {
  SpoiltEntries(oneList(-2, 0, "Material", "Liste Material des Projekts"), {}).run(producers());
}

// The heat-exchanger offer and data sheet of the type QX 120, the second of
// three rows of the product grid: the documents read its row's entry, whose
// fields 6 to 8 the connection texts print as they stand.
class HeatEntries : public EachEdition<HeatOutputs> {
 protected:
  void SetUp() override {
    HeatOutputs::SetUp();
    grid.setRows(4);
    grid.setTextMatrix(1, 1, "QX 100");
    grid.setTextMatrix(2, 1, "QX 120");
    grid.setTextMatrix(3, 1, "QX 140");
    for (const char* entry : {"1;QX 100;a;b;c;100;10;6;", "2;QX 120;a;b;c;110;16;10;", "3;QX 140;a;b;c;120;16;16;"})
      program::SetContainerValue(0, 3, 103, "Caption", entry, std::string(entry).front() != '1');
    pick(grid, 2);
  }
};

TEST_P(HeatEntries, AnEmptyEntryIsRefusedAndAnEmptyConnectionFieldPrintsEmpty) {
  SpoiltEntries(oneList(3, 103, "Caption", "Produktliste"),
                {{"Caption", 6, 8, {}, {"Angebot, Dampf", "Datenblatt, Dampf", "Angebot, Wasser", "Datenblatt, Wasser"}}})
      .run(producers());
}
// Field n of a grid row is the text between its (n - 1)-th and n-th ";",
// printed as it stands: a temperature (field 6) or a pressure (fields 7 and
// 8) left empty or blank prints so in both documents, in every line that
// shows it, where it refused them; a row short of a field refuses both,
// naming it.
TEST_P(HeatEntries, AConnectionFieldPrintsAsItStands) {
  const std::vector<Producer> outputs = producers();
  std::vector<Output> whole;
  for (const Producer& p : outputs) whole.push_back(p.make());
  const EntryPlace row{3, 103, "Caption", 1};
  struct Case {
    std::string entry, value, written, missing;
  } cases[] = {
      {"2;QX 120;a;b;c;;16;10;", "110", "", ""},
      {"2;QX 120;a;b;c;110;;10;", "16", "", ""},
      {"2;QX 120;a;b;c;110;16;;", "10", "", ""},
      {"2;QX 120;a;b;c; ;16;10;", "110", " ", ""},
      {"2;QX 120;a;b;c;110; ;10;", "16", " ", ""},
      {"2;QX 120;a;b;c;110;16; ;", "10", " ", ""},
      {"2;QX 120;a;b;c;110;16;10", "", "", "Der Wert fehlt: Produktliste, Eintrag 2, Feld 8."},
      {"2;QX 120;a;b;c;110;16;", "", "", "Der Wert fehlt: Produktliste, Eintrag 2, Feld 8."},
      {"2;QX 120;a;b;c;", "", "", "Der Wert fehlt: Produktliste, Eintrag 2, Feld 6."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    setEntry(row, c.entry);
    for (std::size_t p = 0; p < outputs.size(); ++p) {
      SCOPED_TRACE(outputs[p].name);
      const Output got = outputs[p].make();
      if (!c.missing.empty()) {
        EXPECT_FALSE(got.made);
        EXPECT_EQ(got.messages, std::vector<std::string>{c.missing + " Die Liste wird nicht erstellt."});
        continue;
      }
      ASSERT_TRUE(got.made) << ::testing::PrintToString(got.messages);
      ASSERT_EQ(got.cells.size(), whole[p].cells.size());
      int changed = 0;
      for (std::size_t i = 0; i < got.cells.size(); ++i) {
        if (got.cells[i] == whole[p].cells[i]) continue;
        EXPECT_TRUE(replacedIn(whole[p].cells[i], got.cells[i], c.value, c.written)) << got.cells[i];
        ++changed;
      }
      EXPECT_GT(changed, 0);
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Editions, HeatEntries, ::testing::Values("QVM", "KVM"), editionName);

}  // namespace
}  // namespace kav::listtest
