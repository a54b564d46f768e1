// The project-data preview of the demo edition, driven the way a user does
// it: the tree opens dialog 90 in the first-level modal window, a new
// building project is typed in, "Projektvorschau" shows the preview with it
// and "Drucken" prints every page of the document built at that moment.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>
#include <sqlite3.h>
#include <functional>

#include "platform/base/clock.h"
#include "platform/base/regional.h"
#include "platform/controls/tree.h"
#include "platform/controls/tree_node.h"
#include "platform/forms/control.h"
#include "platform/forms/units.h"
#include "platform/textdoc/editor.h"
#include "platform/ui/recording_ui.h"
#include "program/dialogengine/main_panel_engine.h"
#include "program/lists/windows/document_windows.h"
#include "program/lists/preview/frm_vorschau.h"
#include "program/mainwindow/framework.h"
#include "program/modaldialogs/modal_dialog.h"
#include "program/startup/app_state.h"
#include "program/startup/control_counts.h"
#include "program/startup/dialog_items.h"
#include "program/startup/startup.h"
#include "program/lists/frame/list_state.h"
#include "program/lists/windows/list_windows.h"
#include "tests/file_text.h"
#include "tests/program/demo_servers.h"
#include "tests/textdoc/external_tools.h"

namespace kav::documents {
namespace {

using program::app;

// Records like the test UI and, while the printer dialog is up, notes what
// the preview holds at that moment.
class PrintingUi : public ui::RecordingUi {
 public:
  std::function<void()> atPrinterDialog;
  // Calls the hook first, when one is set, so a test can see what the preview holds at the moment
  // printing asks for a printer. The answer then comes from RecordingUi as usual, so a queued PDF
  // printer still decides where the pages go.
  std::optional<ui::PrinterChoice> printerDialog(const ui::PrinterRequest& request) override {
    if (atPrinterDialog) atPrinterDialog();
    return RecordingUi::printerDialog(request);
  }
};

// Searches the loaded forms by name and returns the first one called "frmVorschau". Returns
// nullptr when none is loaded, which the tests use to check that the preview was unloaded after
// use.
frmVorschau* openPreview() {
  for (forms::Form* f : forms::Form::loadedForms()) {
    if (f->name() == "frmVorschau") return static_cast<frmVorschau*>(f);
  }
  return nullptr;
}

// Runs `act` once `ready` holds, from the event loop of whatever modal
// window is up, while the object lives.
class WhenReady {
 public:
  // Polls every 10 ms rather than acting at once, because the click that opens a modal window does
  // not return while that window runs its own loop. The timer ticks inside whichever loop is
  // running, and `ready` is checked again on each tick.
  WhenReady(std::function<bool()> ready, std::function<void()> act) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, ready, act] {
      if (!ready()) return;
      // Stopped before `act` runs, so the action runs at most once, even if `act` opens another
      // modal loop in which the timer could tick again.
      timer_.stop();
      // Set before `act` so that `ran()` reports true even when `act` ends early on a failed
      // ASSERT.
      ran_ = true;
      act();
    });
    timer_.start();
  }
  bool ran() const { return ran_; }

 private:
  // Owned by the object: once it is destroyed, polling ends, so a pending action runs only while
  // the WhenReady is still in scope.
  QTimer timer_;
  bool ran_ = false;
};

class DemoPreview : public ::testing::Test {
 protected:
  // Regional settings and the fixed clock come first, so that dates render in the form the tests
  // expect. The demo data is then copied, and app and list state are reset before the servers
  // start on that copy. The Framework is loaded and shown before all dialogs are set to their new
  // defaults.
  void SetUp() override {
    RegionalSettings::setCurrent(RegionalSettings::germany());
    Clock::setCurrent(&clock);
    root = program::testing::copyDemoData("documents-preview");
    program::resetApp();
    walllists::resetListState();
    ASSERT_TRUE(program::testing::startDemoServers(root));
    program::CountDialogControls();
    program::CountFrameworkButtons();
    modal = std::make_shared<program::FirstLevelModalWindow>();
    auto lists = std::make_shared<DocumentWindows>(std::make_shared<walllists::WallListWindows>());
    frame = std::make_unique<program::Framework>(
        program::Neighbours{std::make_shared<program::MainPanelEngine>(), modal, lists, {}});
    frame->setReleaseServersOnTerminate(false);
    frame->load();
    frame->forms::Form::show();
    frame->engine().SetAllDialogsNewDefault();
  }
  // Undoes SetUp in roughly reverse order: it unloads the frame while the app state still exists,
  // then resets the shared state and the clock, and deletes the copied demo data last.
  void TearDown() override {
    if (frame) frame->unload();
    frame.reset();
    program::resetApp();
    walllists::resetListState();
    Clock::setCurrent(nullptr);
    std::filesystem::remove_all(root);
  }

  // Opens the project data from the tree and runs `act` in the modal window.
  void inProjectData(const std::function<void(program::ModalDialog&)>& act) {
    // Armed before the tree click, since that click blocks in the modal window's loop. Once the
    // window is shown modally and visible, `act` runs from inside that loop, and the window is
    // then unloaded if `act` left it loaded.
    program::ModalDialog& w = modal->window();
    WhenReady open([&] { return w.isShownModally() && w.window()->isVisible(); },
                   [&] {
                     w.window()->activateWindow();
                     act(w);
                     if (w.isLoaded()) w.unload();
                   });
    // A click on the tree's "Projektdaten" node.
    QTreeWidget* view = frame->trvDialogSS()->view();
    controls::TreeNode* node = frame->trvDialogSS()->node("N2");
    ASSERT_NE(node, nullptr);
    // Clicks the centre of the node's rectangle on the viewport, the way a mouse would, instead of
    // calling a handler directly.
    const QPoint at = view->visualItemRect(node->item()).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);

    // False if the window never became ready while the click was in progress.
    EXPECT_TRUE(open.ran()) << "dialog 90 did not open";
  }
  static QWidget* element(program::ModalDialog& w, const std::string& tag) {
    // Matches on the control's tag and skips hidden widgets, so when several controls share a tag
    // only a visible one is returned. Returns nullptr if no visible control has the tag.
    for (QWidget* child : w.window()->findChildren<QWidget*>()) {
      forms::Control* c = forms::Control::of(child);
      if (c && c->tag() == tag && child->isVisible()) return child;
    }
    return nullptr;
  }
  static void typeInto(QWidget* field, const std::string& text) {
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton);
    // The focus settles before the user types, as it does for a person: the
    // window is active, the field has the focus and its focus notes have run.
    for (int i = 0; i < 200 && !field->hasFocus(); ++i) QTest::qWait(10);
    // The wait loop above allows at most 200 × 10 ms = 2 s for the focus to arrive.
    ASSERT_TRUE(field->hasFocus());
    QTest::qWait(20);
    // Ctrl+A selects the existing text, so the typed text replaces the field's content instead of
    // being appended. The print test relies on this when it types a second name into the same
    // field.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QString::fromStdString(text));
  }

  FixedClock clock{CivilDate{2026, 3, 5, 10, 0, 0}};
  PrintingUi ui;
  // Declared after `ui`, so it is destroyed before the object it refers to.
  ui::ScopedHostUi scope{ui};
  std::filesystem::path root;
  std::shared_ptr<program::FirstLevelModalWindow> modal;
  std::unique_ptr<program::Framework> frame;
};

TEST_F(DemoPreview, ThePreviewButtonShowsTheProjectAsTyped) {
  // Everything is copied out inside the preview callback, because the preview is unloaded there
  // and cannot be inspected afterwards.
  std::string caption, building, client, date, templatePath, text;
  int pages = 0;
  bool shown = false;
  inProjectData([&](program::ModalDialog& w) {
    typeInto(element(w, "991"), "Sporthalle Ost");
    // Armed before the click, because the preview is shown modally and the click stays blocked
    // until `act` unloads it.
    WhenReady preview([] { return openPreview() && openPreview()->isShownModally(); },
                      [&] {
                frmVorschau* p = openPreview();
                shown = p->window()->isVisible();
                caption = p->caption();
                building = p->document().fieldText(14);
                client = p->document().fieldText(13);
                textdoc::Editor& d = p->document();
                d.setSelectionStart(0);
                // Starting at 0 with length 1 << 20 (1,048,576 characters) selects the whole
                // document text.
                d.setSelectionLength(1 << 20);
                text = d.selectedText();
                date = p->document().fieldText(2);
                templatePath = p->build().templatePath;
                pages = walllists::listState().PageCount;
                p->unload();
              });
    QTest::mouseClick(element(w, "1172"), Qt::LeftButton);
  });
  EXPECT_TRUE(shown);
  // Activated, the window says it is the print preview.
  EXPECT_TRUE(caption == "Projektdaten - Druckvorschau" || caption == "Projektdaten - Vorschau") << caption;
  EXPECT_EQ(building, "Sporthalle Ost");
  EXPECT_EQ(client, "Bauherr Muster");
  // Each of the client's entries stands beside its own label.
  EXPECT_NE(text.find("Name:\tBauherr Muster"), std::string::npos) << text;
  EXPECT_NE(text.find("Anschrift:\tHauptstraße 1, 12345 Musterstadt"), std::string::npos) << text;
  EXPECT_EQ(date, "05.03.2026");
  // The demo leaves the neutral templates unchosen: the letterhead one.
  EXPECT_EQ(templatePath, app().ManufacturerFolder + "rtf\\OL-Projektdaten.rtf");
  EXPECT_EQ(pages, 2);
  EXPECT_EQ(openPreview(), nullptr);
}

TEST_F(DemoPreview, TheFooterSettingChoosesTheTemplateWithTheCompanyFooter) {
  sqlite3* db = nullptr;
  // Changes the copied demo database before the tree click, so that the setting is already stored
  // when the project data opens.
  ASSERT_EQ(sqlite3_open((root / "OL" / "OL.mdb").string().c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "UPDATE Framework SET OLFusszeile = -1", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  std::vector<std::string> templates;
  inProjectData([&](program::ModalDialog& w) {
    for (const char* neutral : {"0", "-1"}) {
      // Sets the value to "0" and then "-1" before each click, so the two previews differ only in
      // this value. The expected templates follow the same order.
      program::SetContainerValue(0, 94, 1239, "Value", neutral, false);
      WhenReady preview([] { return openPreview() && openPreview()->isShownModally(); },
                        [&] {
                          templates.push_back(openPreview()->build().templatePath);
                          openPreview()->unload();
                        });
      QTest::mouseClick(element(w, "1172"), Qt::LeftButton);
    }
  });
  const std::string rtf = app().ManufacturerFolder + "rtf\\";
  EXPECT_EQ(templates, (std::vector<std::string>{rtf + "OLF-Projektdaten.rtf", rtf + "Projektdaten.rtf"}));
}

TEST_F(DemoPreview, PrintingBuildsAnewAndPrintsEveryPageWithoutShowingTheWindow) {
  std::vector<std::string> printed;
  std::vector<bool> visible;
  // Runs inside the printer dialog call, so it records the field text and visibility the preview
  // has while printing is under way, not after it.
  ui.atPrinterDialog = [&] {
    frmVorschau* p = openPreview();
    ASSERT_NE(p, nullptr);
    printed.push_back(p->document().fieldText(14));
    visible.push_back(p->window()->isVisible());
  };
  const std::filesystem::path first = root / "erste.pdf", second = root / "zweite.pdf";
  // Starts with two different values, so the equality check at the end passes only if both reads
  // actually happened.
  int32_t productBefore = -1, productAfter = -2;
  inProjectData([&](program::ModalDialog& w) {
    productBefore = app().CurrentProductIndex;
    for (const auto& [name, file] : {std::pair{"Halle 1", first}, std::pair{"Halle 2", second}}) {
      typeInto(element(w, "991"), name);
      // Queued before the click, because the printer dialog takes its answer from the queue during
      // that click.
      ui.queuePdfPrinter(file.string());
      QTest::mouseClick(element(w, "1173"), Qt::LeftButton);
    }
    productAfter = app().CurrentProductIndex;
  });
  EXPECT_EQ(printed, (std::vector<std::string>{"Halle 1", "Halle 2"}));
  EXPECT_EQ(visible, (std::vector<bool>{false, false}));
  for (const auto& file : {first, second}) {
    EXPECT_EQ(testfiles::pdfPageCount(testfiles::fileText(file)), 2) << file;
  }
  // Each page is numbered in the lists' form.
  if (!textdoc::test::findProgram("pdftotext").empty()) {
    for (int page : {1, 2}) {
      std::string squeezed;
      // Drops leading spaces and collapses runs of spaces to one. For example, "  Seite  1  von 2"
      // becomes "Seite 1 von 2", so the search does not depend on how pdftotext spaces its output.
      // The whole check is skipped when the program is not found.
      for (char c : textdoc::test::pdfPageText(first.string(), page))
        if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
      EXPECT_NE(squeezed.find("Seite " + std::to_string(page) + " von 2"), std::string::npos) << squeezed;
    }
  }
  // The printer dialog offered both pages.
  std::vector<ui::UiEvent> dialogs;
  for (const auto& e : ui.events()) {
    if (e.kind == ui::UiEvent::Kind::PrinterDialog) dialogs.push_back(e);
  }
  ASSERT_EQ(dialogs.size(), 2u);
  // Only the first dialog's last page is checked. A value of 2 means both pages were offered.
  EXPECT_EQ(dialogs[0].printer.toPage, 2);
  EXPECT_EQ(openPreview(), nullptr);
  // Printing twice leaves the current product index as it was before.
  EXPECT_EQ(productAfter, productBefore);
}

}  // namespace
}  // namespace kav::documents
