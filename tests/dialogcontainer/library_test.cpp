// Loading the action library and forwarding calls to it.

#include <map>

#include "dialogcontainer/canvas.h"
#include "tests/dialogcontainer/container_fixture.h"

namespace kav::container::testing {
namespace {

using Lines = std::vector<std::string>;

class LibraryTest : public ContainerTest {
 protected:
  // Reading and then clearing means each check sees only the calls made since the previous one.
  Lines calls(const std::string& library = recordingLibrary()) {
    Lines l = recordedCalls(library);
    clearRecordedCalls(library);
    return l;
  }
};

TEST_F(LibraryTest, LoadHandsOverTheDataTablesOnce) {
  ASSERT_TRUE(call("SetActionDLL", {recordingLibrary()}).boolean());
  // Loading records exactly one call, SetDataX with 0.
  EXPECT_EQ(calls(), Lines{"SetDataX(0)"});
  EXPECT_TRUE(ui.messageTexts().empty());
}

TEST_F(LibraryTest, ForwardedCallsArriveInOrderWithTheirArguments) {
  loadRecording();
  // This member is spelled SetdataBase here and SetDataBase later, and both spellings reach the
  // library's SetDataBase.
  call("SetdataBase", {"/daten/OL.mdb"});
  EXPECT_EQ(calls(), Lines{});  // the path travels with the next forwarded call

  EXPECT_TRUE(call("Action", {3, 40, "ActionRename"}).boolean());  // the library answers 5
  EXPECT_FALSE(call("Action", {0, -2, "ActionFalse"}).boolean());
  call("OnInit", {3, 41});
  call("DrawPictures", {-3, 1, 2, 3});
  EXPECT_EQ(call("GetLoadActive", {3, 40, 7}).str(), "-1");
  EXPECT_EQ(call("GetLoadCaption", {3, 40, 7}).str(), "Beschriftung 7");
  EXPECT_EQ(call("GetLoadValue", {3, 40, 8}).str(), "Wert 8");
  EXPECT_TRUE(call("DeleteLoadItem", {3}).boolean());
  EXPECT_FALSE(call("DeleteLoadItem", {4}).boolean());
  // Before each Action, DialogInit and DrawPictures the library first gets SetDataBase and
  // SetDialogData, while load queries and DeleteLoadItem go straight through. OnInit(3, 41)
  // arrives as DialogInit(41), load queries pass only the index and an empty string, and "no
  // canvas" follows DrawPictures because no handle is stored.
  EXPECT_EQ(calls(), (Lines{"SetDataBase(/daten/OL.mdb)", "SetDialogData", "Action(3, 40, ActionRename)",
                            "SetDataBase(/daten/OL.mdb)", "SetDialogData", "Action(0, -2, ActionFalse)",
                            "SetDataBase(/daten/OL.mdb)", "SetDialogData", "DialogInit(41)",
                            "SetDataBase(/daten/OL.mdb)", "SetDialogData", "DrawPictures(-3, 1, 2, 3)", "no canvas",
                            "GetLoadActive(7, \"\")", "GetLoadCaption(7, \"\")", "GetLoadValue(8, \"\")",
                            "DeleteLoadItem(3)", "DeleteLoadItem(4)"}));
}

TEST_F(LibraryTest, LibraryChangesTheStoreInPlace) {
  loadRecording();
  set(40, 0, "Input", "Wandhöhe 2,50");
  // Dialog -7 is absent beforehand, so the reads below show that the library made it.
  ASSERT_FALSE(call("IsDialogData", {"-7"}).boolean());
  // ActionEcho copies Input into Echo, and the container sees the change as soon as the call
  // returns.
  call("Action", {0, 40, "ActionEcho"});
  EXPECT_EQ(get(40, 0, "Echo"), "Wandhöhe 2,50");
  EXPECT_EQ(get(-7, 3, "Neu"), "vom Modul");  // a dialog, element and list the library made
  EXPECT_TRUE(call("IsLoadAvailable", {0, -7}).boolean());

  call("OnInit", {0, 41});
  EXPECT_EQ(get(41, 0, "Initialisiert"), "-1");

  set(42, 5, "x", "1");
  call("Action", {0, 42, "ActionLists"});
  EXPECT_EQ(count(42, 0, "Liste"), 4);
  const char* expected[] = {"a", "b", "c", "D"};
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(get(42, 0, "Liste", i), expected[i]);
  EXPECT_EQ(get(42, 0, "Elemente"), "0;5;");
}

// A library walks a map's names one after the other, removing the name it
// stands on once it took the next, making names and looking each up again.
TEST_F(LibraryTest, NamesAreWalkedInOrderWhileTheLibraryRemovesAndMakesThem) {
  loadRecording();
  // Only C and F hold "bleibt"; the others hold "weg" and are meant to be removed.
  for (const char* name : {"A", "B", "C", "D", "E"}) set(43, 1, name, std::string(name) == "C" ? "bleibt" : "weg");
  set(43, 1, "F", "bleibt");
  call("Action", {0, 43, "ActionThinOut"});
  // Bb, made during the walk, is visited right after B, and "Nichts" marks the end; Rest keeps the
  // kept names plus the one made.
  EXPECT_EQ(get(43, 0, "Gesehen"), "A;B;Bb;C;D;E;F;Nichts;");
  EXPECT_EQ(get(43, 0, "Rest"), "Bb;C;F;");
  EXPECT_EQ(call("GetItemCount", {"43"}).i4(), 2);
}

TEST_F(LibraryTest, WritesAfterTheLibraryRemovedAnElementMakeItAfresh) {
  loadRecording();
  ASSERT_TRUE(set(43, 1, "Caption", "alt"));
  ASSERT_TRUE(set(43, 1, "Value", "1"));
  call("Action", {0, 43, "ActionDropElement"});
  EXPECT_EQ(count(43, 1, "Caption"), 0);
  // The -1 append value still makes the element afresh, and Value, written before the removal,
  // stays gone.
  ASSERT_TRUE(set(43, 1, "Caption", "neu", -1));
  EXPECT_EQ(count(43, 1, "Caption"), 1);
  EXPECT_EQ(get(43, 1, "Caption"), "neu");
  EXPECT_EQ(get(43, 1, "Value"), "");
}

TEST_F(LibraryTest, ElementsWrittenBeforeTheLibraryRemovedOneAreFoundAsTheyAreNow) {
  loadRecording();
  // Several elements written, the removed one not the last.
  ASSERT_TRUE(set(43, 1, "Caption", "eins"));
  ASSERT_TRUE(set(43, 2, "Caption", "zwei"));
  ASSERT_TRUE(set(44, 1, "Caption", "andere"));
  call("Action", {0, 43, "ActionDropElement"});
  // A removed element reads as an empty string with a count of 0.
  EXPECT_EQ(get(43, 1, "Caption"), "");
  EXPECT_EQ(count(43, 1, "Caption"), 0);
  EXPECT_EQ(get(43, 2, "Caption"), "zwei");
  ASSERT_TRUE(set(43, 2, "Caption", "zwei neu"));
  ASSERT_TRUE(set(43, 1, "Caption", "eins neu", -1));
  EXPECT_EQ(count(43, 1, "Caption"), 1);
  EXPECT_EQ(get(43, 1, "Caption"), "eins neu");
  EXPECT_EQ(get(43, 2, "Caption"), "zwei neu");
  // Elements of other dialogs are untouched by the removal.
  EXPECT_EQ(get(44, 1, "Caption"), "andere");
}

TEST_F(LibraryTest, LibraryTalksToTheUserOverTheMainWindow) {
  loadRecording();
  set(-2, 0, "WindowHandle", "4711");
  // Queued replies are used in order: the No answer is stored as "7" and the file goes to Datei.
  ui.queueAnswer(ui::Answer::No);
  ui.queueFile("/projekte/wand.qdl");
  call("Action", {0, 40, "ActionAsk"});
  EXPECT_EQ(get(40, 0, "Antwort"), "7");
  EXPECT_EQ(get(40, 0, "Datei"), "/projekte/wand.qdl");
  ASSERT_EQ(ui.events().size(), 2u);
  const ui::UiEvent& box = ui.events()[0];
  EXPECT_EQ(box.message.text, "Weiter?");
  EXPECT_EQ(box.message.buttons, ui::Buttons::YesNo);
  EXPECT_EQ(box.message.icon, ui::Icon::Question);
  EXPECT_EQ(box.message.owner, "4711");
  const ui::UiEvent& file = ui.events()[1];
  EXPECT_TRUE(file.file.save);
  EXPECT_EQ(file.file.fileName, "projekt.qdl");
  EXPECT_EQ(file.file.defaultExtension, "qdl");
  EXPECT_EQ(file.file.owner, "4711");
}

TEST_F(LibraryTest, DefaultsReachTheLibraryThroughSetDefaultData) {
  // This default is not forwarded, and the later "Wand" replaces it for 40/Caption.
  call("SetDefaultValue", {40, "Caption", "früh"});  // kept while no library is loaded
  loadRecording();
  call("SetDataBase", {"db"});
  call("SetDefaultValue", {40, "Caption", "Wand"});
  call("SetDefaultValue", {-2, "Value", "1"});
  // Defaults accumulate, so the second SetDefaultData carries both entries, with -2 listed first.
  EXPECT_EQ(calls(), (Lines{"SetDataBase(db)", "SetDialogData", "SetDefaultData(40/Caption=Wand)",
                            "SetDataBase(db)", "SetDialogData", "SetDefaultData(-2/Value=1,40/Caption=Wand)"}));
}

TEST_F(LibraryTest, IsLoadAvailableFollowsTheStoreNotTheLibrary) {
  loadRecording();
  // Any stored element counts, even one with an empty value, and the first argument (5 below)
  // makes no difference.
  EXPECT_FALSE(call("IsLoadAvailable", {0, 40}).boolean());
  set(40, 9, "x", "");
  EXPECT_TRUE(call("IsLoadAvailable", {5, 40}).boolean());
  call("DelDialogData", {0, 40, 9, "x"});
  // Deleting the only name leaves the dialog available.
  EXPECT_TRUE(call("IsLoadAvailable", {0, 40}).boolean());
  EXPECT_EQ(calls(), Lines{});  // its export is never called
}

TEST_F(LibraryTest, WithoutDrawPicturesOnlyTheLoadQueriesWork) {
  // Without DrawPictures, Action, OnInit, DrawPictures and SetDefaultValue are not forwarded,
  // while the load queries still are.
  loadRecording(noDrawLibrary());
  EXPECT_FALSE(call("Action", {0, 40, "ActionEcho"}).boolean());
  call("OnInit", {0, 40});
  call("DrawPictures", {0, 1, 2, 3});
  call("SetDefaultValue", {40, "Caption", "x"});
  EXPECT_EQ(call("GetLoadCaption", {0, 40, 2}).str(), "Beschriftung 2");
  EXPECT_TRUE(call("DeleteLoadItem", {3}).boolean());
  EXPECT_EQ(calls(noDrawLibrary()), (Lines{"GetLoadCaption(2, \"\")", "DeleteLoadItem(3)"}));
  set(40, 0, "Input", "a");
  EXPECT_TRUE(call("IsLoadAvailable", {0, 40}).boolean());
}

TEST_F(LibraryTest, MissingSetDataXIsReportedAndTheLoadStillSucceeds) {
  EXPECT_TRUE(call("SetActionDLL", {noSetDataXLibrary()}).boolean());
  // The missing export is reported, and the load still returns true.
  EXPECT_EQ(ui.messageTexts(), Lines{"could not find Method 'SetDataX'"});
  EXPECT_FALSE(call("Action", {0, 40, "ActionEcho"}).boolean());  // not the full set
  EXPECT_EQ(call("GetLoadValue", {0, 40, 1}).str(), "Wert 1");
}

TEST_F(LibraryTest, BadLibrariesAreReportedAndEveryActionDoesNothing) {
  struct Case {
    std::string path;
    std::string message;
  } cases[] = {{testBin("gibt-es-nicht.so"), "could not find " + testBin("gibt-es-nicht.so")},
               {testBin("libnotalibrary.so"), "could not load " + testBin("libnotalibrary.so")}};
  for (const Case& c : cases) {
    ui.clear();
    // A good library is loaded each round, so the failure shows that the bad path also drops it.
    ASSERT_TRUE(call("SetActionDLL", {recordingLibrary()}).boolean());
    // A missing file and a file that fails to load produce different messages.
    EXPECT_FALSE(call("SetActionDLL", {c.path}).boolean()) << c.path;
    EXPECT_EQ(ui.messageTexts(), Lines{c.message});
    // The good library is gone; the store keeps working.
    EXPECT_FALSE(call("Action", {0, 40, "ActionEcho"}).boolean());
    call("OnInit", {0, 40});
    call("DrawPictures", {0, 1, 2, 3});
    // With no library, load queries give an empty string or false.
    EXPECT_EQ(call("GetLoadCaption", {0, 40, 1}).str(), "");
    EXPECT_FALSE(call("DeleteLoadItem", {3}).boolean());
    EXPECT_TRUE(set(40, 0, "Value", "1"));
    EXPECT_EQ(get(40, 0, "Value"), "1");
    EXPECT_EQ(get(40, 0, "Echo"), "");
  }
}

TEST_F(LibraryTest, DataPathsFindTheLibraryWithoutRegardToCase) {
  std::string path = recordingLibrary();
  // A backslash before the name and an upper-case file name still find the library.
  std::string data = path.substr(0, path.rfind('/')) + "\\LIBKAVTESTACTION.SO";
  EXPECT_TRUE(call("SetActionDLL", {data}).boolean());
  EXPECT_TRUE(call("Action", {0, 40, "ActionEcho"}).boolean());
}

bool isLoaded(const std::string& library) {
  // RTLD_NOLOAD only probes, and dlclose undoes the added reference.
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST_F(LibraryTest, ANewLibraryReplacesTheOldOneAndTheLastReleaseUnloadsIt) {
  loadRecording();
  ASSERT_TRUE(isLoaded(recordingLibrary()));
  ASSERT_TRUE(call("SetActionDLL", {noDrawLibrary()}).boolean());
  // Setting a new library unloads the old one.
  EXPECT_FALSE(isLoaded(recordingLibrary()));
  EXPECT_TRUE(isLoaded(noDrawLibrary()));
  // Releasing the container's last reference unloads the current library.
  container.reset();
  EXPECT_FALSE(isLoaded(noDrawLibrary()));
}

// A canvas provider that writes down what is drawn.
class RecordingCanvas : public Canvas {
 public:
  // The log belongs to the provider and must outlive every canvas it hands out.
  explicit RecordingCanvas(Lines& log) : log_(log) {}
  int32_t width() override { return 100; }
  int32_t height() override { return 50; }
  void clear(uint32_t c) override { add("clear " + std::to_string(c)); }
  // Colours are widened to int64_t so they fit n's list without narrowing.
  void setPen(uint32_t c, int32_t w, int32_t s) override { add("pen " + n({int64_t(c), w, s})); }
  void setBrush(uint32_t c, int32_t s) override { add("brush " + n({int64_t(c), s})); }
  void setFont(const std::string& f, int32_t h, int32_t fl) override { add("font " + f + " " + n({h, fl})); }
  void setTextColor(uint32_t c) override { add("textcolor " + std::to_string(c)); }
  void line(int32_t a, int32_t b, int32_t c, int32_t d) override { add("line " + n({a, b, c, d})); }
  void rectangle(int32_t a, int32_t b, int32_t c, int32_t d) override { add("rectangle " + n({a, b, c, d})); }
  void ellipse(int32_t a, int32_t b, int32_t c, int32_t d) override { add("ellipse " + n({a, b, c, d})); }
  void polygon(const std::vector<CanvasPoint>& p) override { add("polygon " + points(p)); }
  void polyline(const std::vector<CanvasPoint>& p) override { add("polyline " + points(p)); }
  void text(int32_t x, int32_t y, const std::string& t) override { add("text " + n({x, y}) + " " + t); }
  // Width is the byte count of the text.
  int32_t textWidth(const std::string& t) override { return static_cast<int32_t>(t.size()); }
  bool bitmap(const std::string& path, int32_t l, int32_t t, int32_t w, int32_t h) override {
    // Only the part after the last slash is logged, so the log does not depend on the bin
    // directory; a path with no slash is logged whole.
    add("bitmap " + path.substr(path.rfind('/') + 1) + " " + n({l, t, w, h}));
    return true;
  }
  void finish() override { add("finish"); }

 private:
  void add(std::string s) { log_.push_back(std::move(s)); }
  // Values are joined with commas, for example {255,2,1} becomes "255,2,1".
  static std::string n(std::initializer_list<int64_t> v) {
    std::string s;
    for (int64_t x : v) s += (s.empty() ? "" : ",") + std::to_string(x);
    return s;
  }
  static std::string points(const std::vector<CanvasPoint>& p) {
    std::string s;
    for (const CanvasPoint& q : p) s += "(" + n({q.x, q.y}) + ")";
    return s;
  }
  Lines& log_;
};

class RecordingCanvasProvider : public CanvasProvider {
 public:
  std::unique_ptr<Canvas> open(const std::string& handle) override {
    opened.push_back(handle);
    // Only handle "815" gets a canvas; every other handle is still recorded in opened but gets
    // null.
    if (handle != "815") return nullptr;
    return std::make_unique<RecordingCanvas>(drawn);
  }
  Lines opened;
  Lines drawn;
};

TEST_F(LibraryTest, DrawPicturesPaintsOnTheCanvasOfTheStoredHandle) {
  RecordingCanvasProvider provider;
  ScopedCanvasProvider scoped(provider);
  loadRecording();
  set(-2, 2, "Handle", "815");
  call("DrawPictures", {0, 2, 0, 0});
  EXPECT_EQ(provider.opened, Lines{"815"});
  EXPECT_EQ(provider.drawn,
            (Lines{"clear 16777215", "pen 255,2,1", "brush 16711680,1", "line 0,0,100,50", "rectangle 1,2,3,4",
                   "ellipse 5,6,7,8", "polygon (0,10)(5,0)(10,10)", "polyline (0,10)(5,0)", "font Arial 12,1",
                   "textcolor 32768", "text 9,9 Wand", "bitmap Wand.BMP 0,0,0,0", "finish"}));
  // Element 3 has no handle, so the provider is asked with "" and the library logs "no canvas".
  call("DrawPictures", {0, 3, 0, 0});  // no handle stored: no canvas
  EXPECT_EQ(provider.opened, (Lines{"815", ""}));
  EXPECT_EQ(calls().back(), "no canvas");
}

}  // namespace
}  // namespace kav::container::testing
