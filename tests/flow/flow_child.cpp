// The program as a process of its own, for the flows that end it: main's run
// in the program folder given, with a recording host UI service that prints
// every message box, and once the main window is up in the program's loop,
// the scenario's input events (see runChild in flow.h).

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <cstdio>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/textdoc/document_view.h"
#include "platform/ui/recording_ui.h"
#include "program/program.h"
#include "tests/flow/flow.h"

namespace {

kav::forms::Form* shownMainWindow() {
  for (kav::forms::Form* f : kav::forms::Form::loadedForms()) {
    if (f->name() == "Framework" && f->visible()) return f;
  }
  return nullptr;
}

// The lead-in of the "list-" scenarios, as a user reaches the end of a
// session: a wall planned with "Neue Wand", the calculation list opened from
// the "Listen" menu over the main window, printed to a PDF file, a click into
// the document and Escape (which closes the list window), the list opened
// again, and the project saved as Halle.qdl.
void workWithAList(kav::flow::Window& main, kav::ui::RecordingUi& ui, const std::string& folder) {
  using kav::flow::Window;
  kav::flow::inModal([&] { main.click("Neue Wand"); },
                     [&](Window& w) {
                       w.typeOver("Wandbreite (mm):", "1500");
                       w.click("Übernehmen");
                     });
  main.chooseMenu("Listen", "Kalkulation");
  Window list = kav::flow::listWindow();
  ui.queuePdfPrinter(folder + "/Kalkulation.pdf");
  list.clickTool("Drucken");
  if (auto* document = list.widget() ? list.widget()->findChild<kav::textdoc::DocumentView*>() : nullptr) {
    list.click(document->viewport());
  }
  list.press(Qt::Key_Escape);
  main.chooseMenu("Listen", "Kalkulation");
  ui.queueFile(folder + "/Halle.qdl");
  main.chooseMenu("Datei", "Speichern");
}

// Sends the key K to the main window's tree (it moves to "Kundendaten",
// whose dialog is modal) when the list window is hidden: a key that reaches
// the tree while the windows go.
class KeyToTreeOnHide : public QObject {
 public:
  KeyToTreeOnHide(QWidget* tree, QObject* parent) : QObject(parent), tree_(tree) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide && tree_) {
      std::printf("key to the tree\n");
      std::fflush(stdout);
      QTest::keyClick(tree_, Qt::Key_K);
    }
    return false;
  }

 private:
  QPointer<QWidget> tree_;
};

bool act(const std::string& scenario, kav::flow::Window& main, kav::ui::RecordingUi& ui, const std::string& folder) {
  const std::string list = "list-";
  if (scenario.rfind(list, 0) == 0) workWithAList(main, ui, folder);
  if (scenario == "escape") {
    main.press(Qt::Key_Escape);
  } else if (scenario == "menu-exit" || scenario == "list-menu-exit") {
    main.chooseMenu("Datei", "Beenden");
  } else if (scenario == "menu-keys") {
    main.press(Qt::Key_D, Qt::AltModifier);
    main.press(Qt::Key_B);
  } else if (scenario == "list-menu-click-key") {
    if (main.openMenu("Datei")) main.press(Qt::Key_B);
  } else if (scenario == "list-tree-key") {
    QWidget* tree = main.widget()->findChild<QTreeWidget*>();
    QWidget* listWindow = kav::flow::listWindow().widget();
    if (!tree || !listWindow) return false;
    listWindow->installEventFilter(new KeyToTreeOnHide(tree, listWindow));
    main.chooseMenu("Datei", "Beenden");
  } else if (scenario == "shortcut") {
    main.press(Qt::Key_F4, Qt::AltModifier);
  } else if (scenario == "close" || scenario == "list-close" || scenario == "close-choose-price") {
    main.widget()->close();
  } else {
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: flow_child PROGRAM_FOLDER SCENARIO\n");
    return 2;
  }
  kav::forms::useDialogFont();
  kav::ui::RecordingUi ui;
  ui.onMessage([](const kav::ui::MessageRequest& r) { std::printf("message: %s\n", r.text.c_str()); });
  kav::ui::ScopedHostUi scope(ui);
  std::string scenario = argv[2];

  // "close-choose-price": the price-database dialog that follows the closed
  // main window, where the user chooses the other price database.
  QTimer follower;
  follower.setInterval(20);
  QObject::connect(&follower, &QTimer::timeout, [&] {
    QWidget* top = QApplication::activeModalWidget();
    if (!top || !top->isVisible() || shownMainWindow()) return;
    follower.stop();
    kav::flow::Window dialog(top);
    std::printf("dialog %s\n", dialog.caption().c_str());
    dialog.choose(dialog.fieldBeside("Preisdatenbank:"), "Preisliste2025");
    dialog.click("Übernehmen");
    std::fflush(stdout);
  });

  QTimer driver;
  driver.setInterval(20);
  QObject::connect(&driver, &QTimer::timeout, [&] {
    kav::forms::Form* main = shownMainWindow();
    if (!main) return;
    // Only in the program's own loop (a modal main window's included), not
    // in a pass of start-up.
    QWidget* modal = QApplication::activeModalWidget();
    if (QThread::currentThread()->loopLevel() != 1 || (modal && modal != main->window())) return;
    driver.stop();
    if (scenario == "close-choose-price") follower.start();
    kav::flow::Window window(main->window());
    if (!act(scenario, window, ui, argv[1])) {
      std::printf("unknown scenario %s\n", scenario.c_str());
      QCoreApplication::exit(3);
      return;
    }
    std::printf("sent %s\n", scenario.c_str());
    std::fflush(stdout);
  });
  driver.start();

  kav::program::StartupOptions options;
  options.programFolder = argv[1];
  int code = kav::program::runProgram(options);
  std::printf("ended %d\n", code);
  return code;
}
