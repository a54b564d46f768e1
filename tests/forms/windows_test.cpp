/*
 * Tests the Form lifecycle: loading when a property is first touched, the list of loaded forms in
 * load order, modal and modeless showing under an owner, geometry in twips, handles as decimal
 * text, icons, the hourglass cursor, and doEvents. CountingForm counts its load, unload and
 * activation calls, and adds a label on load so the tests can tell when the load procedure has
 * run. Tests that load forms unload them and then call settle, so deferred deletions finish before
 * the next test starts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QTimer>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/handles.h"
#include "platform/forms/label.h"
#include "platform/forms/units.h"
#include "tests/forms/test_app.h"

namespace kav::forms {
namespace {

class CountingForm : public Form {
 public:
  explicit CountingForm(std::string name) : Form(std::move(name)) {}
  int loads = 0;
  int unloads = 0;
  int activations = 0;
  Label* label = nullptr;

 protected:
  void onLoad() override {
    ++loads;
    label = new Label(window());
    label->setCaption("Hello");
    // A caption that includes the name lets a test see that the load procedure ran.
    setCaption("Loaded " + name());
  }
  void onUnload() override { ++unloads; }
  void onActivate() override { ++activations; }
};

TEST(Windows, TouchingAPropertyLoadsTheWindowHiddenOnce) {
  CountingForm form("A");
  EXPECT_FALSE(form.isLoaded());
  // Reading the caption loads the window, but it stays hidden.
  EXPECT_EQ(form.caption(), "Loaded A");  // reading loads it
  EXPECT_TRUE(form.isLoaded());
  EXPECT_FALSE(form.visible());
  form.setCaption("Other");
  EXPECT_EQ(form.loads, 1);
  EXPECT_EQ(form.caption(), "Other");
  form.unload();
  EXPECT_FALSE(form.isLoaded());
  EXPECT_EQ(form.unloads, 1);
  // After an unload, any property setter loads the window again and runs onLoad anew, so loads
  // becomes 2.
  form.setBackColor(255);  // loads again, the load procedure runs anew
  EXPECT_EQ(form.loads, 2);
  EXPECT_EQ(form.backColor(), 255);
  form.unload();
  testing::settle();
}

TEST(Windows, LoadedWindowsAreListedInLoadOrder) {
  CountingForm a("A"), b("B"), c("C");
  c.load();
  a.load();
  b.load();
  // The order follows the load calls, not the order in which the forms were constructed.
  EXPECT_EQ(Form::loadedForms(), (std::vector<Form*>{&c, &a, &b}));
  a.unload();
  EXPECT_EQ(Form::loadedForms(), (std::vector<Form*>{&c, &b}));
  b.unload();
  c.unload();
  testing::settle();
}

TEST(Windows, ModalWindowReturnsToItsCallerWhenUnloaded) {
  CountingForm owner("Owner"), dialog("Dialog");
  owner.window()->show();
  bool wasModal = false;
  int ticks = 0;
  // Fires every 5 ms. It waits until the dialog has been activated, or for 200 ticks, then records
  // whether the dialog is modal and visible, and unloads it. That unload is what lets showModal
  // return.
  QTimer timer;  // unloads the dialog once it is active (or after a second)
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (dialog.activations == 0 && ++ticks < 200) return;
    timer.stop();
    wasModal = dialog.isShownModally() && dialog.visible();
    dialog.unload();
  });
  timer.start(5);
  // Blocks in the modal loop until the timer unloads the dialog.
  dialog.showModal(&owner);
  EXPECT_TRUE(wasModal);
  EXPECT_EQ(dialog.activations, 1);
  EXPECT_FALSE(dialog.isLoaded());
  EXPECT_EQ(dialog.unloads, 1);
  EXPECT_EQ(Form::loadedForms(), (std::vector<Form*>{&owner}));
  owner.unload();
  testing::settle();
}

// A modal window asked for by a window that has gone (its owner unloaded):
// the owner is not loaded again hidden, and no loop runs with nothing on
// screen; the window is unloaded.
TEST(Windows, ModalWindowOfAnUnloadedOwnerIsNotShown) {
  CountingForm owner("Owner"), dialog("Dialog");
  owner.window()->show();
  // The owner is gone before the dialog asks for it. loads staying at 1 below shows the request
  // does not load the owner again.
  owner.unload();
  dialog.load();
  bool loopRan = false;
  QTimer rescue;  // ends a loop that should not have started
  rescue.setSingleShot(true);
  QObject::connect(&rescue, &QTimer::timeout, [&] {
    loopRan = dialog.isShownModally();
    dialog.unload();
  });
  // A one-second single shot that would end a modal loop if showModal wrongly started one.
  rescue.start(1000);
  dialog.showModal(&owner);
  rescue.stop();
  EXPECT_FALSE(loopRan);
  EXPECT_FALSE(dialog.isLoaded());
  EXPECT_EQ(dialog.activations, 0);
  EXPECT_FALSE(owner.isLoaded());
  EXPECT_EQ(owner.loads, 1);
  EXPECT_TRUE(Form::loadedForms().empty());
  testing::settle();
}

TEST(Windows, ModelessWindowStaysATopLevelWindowOfItsOwner) {
  CountingForm owner("Owner"), tool("Tool");
  tool.show(&owner);
  EXPECT_TRUE(tool.visible());
  EXPECT_TRUE(tool.window()->isWindow());
  // The owner's window is the tool's Qt parent, yet the tool is still its own top-level window.
  EXPECT_EQ(tool.window()->parentWidget(), owner.window());
  EXPECT_FALSE(tool.isShownModally());
  tool.unload();
  owner.unload();
  testing::settle();
}

TEST(Windows, UnloadingTheOwnerUnloadsTheWindowsItOwns) {
  CountingForm owner("Owner"), tool("Tool");
  tool.show(&owner);
  // Unloading the owner also unloads every window it owns. settle lets the deferred deletions
  // finish.
  owner.unload();
  testing::settle();
  EXPECT_FALSE(tool.isLoaded());
  EXPECT_TRUE(Form::loadedForms().empty());
}

TEST(Windows, WindowsOwnGeometryIsInTwips) {
  // At 15 twips per pixel, 1500 twips are 100 pixels and 6000 twips are 400 pixels, the scaleWidth
  // expected below.
  setTwipsPerPixelForTesting(15);
  CountingForm form("Geo");
  form.move(1500, 750, 6000, 4500);
  EXPECT_EQ(form.left(), 1500);
  EXPECT_EQ(form.top(), 750);
  EXPECT_EQ(form.width(), 6000);
  EXPECT_EQ(form.height(), 4500);
  EXPECT_EQ(form.scaleWidth(), 400);  // pixels inside
  form.setStyle(WindowStyle{false, false, false, false, false});
  form.move(0, 0, 3000, 1500);
  // With every style flag false, 3000 twips become both the minimum and the maximum width of 200
  // pixels, so this style locks the width.
  EXPECT_EQ(form.window()->minimumWidth(), 200);
  EXPECT_EQ(form.window()->maximumWidth(), 200);
  form.setWindowState(WindowState::Normal);
  EXPECT_EQ(form.windowState(), WindowState::Normal);
  form.unload();
  testing::settle();
  // Passing 0 ends the override, as the other tests do.
  setTwipsPerPixelForTesting(0);
}

TEST(Handles, DecimalTextResolvesBackToTheWidgetUntilItIsDestroyed) {
  CountingForm form("H");
  // A handle is decimal text that also resolves from its number through stoi. After the window is
  // unloaded and settled, neither handle resolves any more.
  std::string windowHandle = form.handle();
  EXPECT_EQ(widgetFromHandle(windowHandle), form.window());
  std::string labelHandle = form.label->handle();
  EXPECT_NE(labelHandle, windowHandle);
  EXPECT_EQ(form.label->handle(), labelHandle);  // stable
  EXPECT_EQ(widgetFromHandle(labelHandle), form.label);
  EXPECT_EQ(widgetFromHandle(std::stoi(labelHandle)), form.label);
  EXPECT_EQ(widgetFromHandle("0"), nullptr);
  EXPECT_EQ(widgetFromHandle("junk"), nullptr);
  form.unload();
  testing::settle();
  EXPECT_EQ(widgetFromHandle(windowHandle), nullptr);
  EXPECT_EQ(widgetFromHandle(labelHandle), nullptr);
}

TEST(Windows, IconFromAFileAndAMissingFile) {
  CountingForm form("I");
  // A path with no file behind it makes setIcon return false.
  EXPECT_FALSE(form.setIcon("/nonexistent/icon.ico"));
  std::string path = ::testing::TempDir() + "icon.bmp";
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  EXPECT_TRUE(form.setIcon(path));
  EXPECT_FALSE(form.window()->windowIcon().isNull());
  form.unload();
  testing::settle();
}

TEST(Application, HourglassNestsAndDoEventsRunsPendingWork) {
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    HourglassScope outer;
    setHourglass(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Turning the hourglass off inside an HourglassScope keeps the cursor; only leaving the scope
    // removes it.
    setHourglass(false);
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

  bool ran = false;
  // A zero-delay single shot runs only while events are processed, so seeing `ran` set shows that
  // doEvents processed pending work.
  QTimer::singleShot(0, [&] { ran = true; });
  doEvents();
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace kav::forms
