// "Öffnen" takes a project's name as "Speichern unter" took it: "Schulhaus"
// opens the Schulhaus.qdl that the save of that name wrote, typed into the
// host's file dialog by its name or its whole path. The dialog starts in the
// folder of the project the title bar names; after it has told that a name
// names no file, the user types on in its name field.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/qt/qt_host_ui.h"
#include "platform/ui/recording_ui.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"

namespace kav::flow {
namespace {

namespace fs = std::filesystem;

// The user at the host's file dialog: types each name of `names` into the
// field that has the focus and presses Enter, and answers a message box over
// it with Enter. What the dialog showed is noted. The keys go in from a
// timer of their own, so that the watch goes on while a message box is up.
class DialogUser {
 public:
  explicit DialogUser(std::vector<std::string> names) : names_(std::move(names)) {
    QObject::connect(&watch_, &QTimer::timeout, [this] { look(); });
    watch_.start(50);
  }

  std::string startFolder;  // the folder the dialog showed first
  std::vector<std::string> messages;
  // Whether each name went into the dialog's name field.
  std::vector<bool> intoNameField;
  size_t typed() const { return next_; }

 private:
  void look() {
    QPointer<QWidget> focused = QApplication::focusWidget();
    // A dialog that never takes what is typed is closed, failing the test.
    if (++looks_ > kMostLooks) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
      if (looks_ == kMostLooks + 1) ADD_FAILURE() << "the file dialog did not take the names typed";
      return;
    }
    if (!focused || busy_) return;
    // Keys reach only the window that takes input: not a dialog behind the
    // message box it has just opened, though that box has not yet taken the
    // focus.
    if (QApplication::activeModalWidget() != focused->window()) return;
    // Until the box answered has gone, the program has not yet set the name
    // field for the next name.
    if (answered_) return;
    if (auto* box = qobject_cast<QMessageBox*>(focused->window())) {
      answered_ = box;
      messages.push_back(box->text().toStdString());
      act([focused] {
        if (focused) QTest::keyClick(focused, Qt::Key_Return);
      });
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(focused->window());
    if (!dialog || next_ == names_.size()) return;
    if (next_ == 0) startFolder = dialog->directory().absolutePath().toStdString();
    intoNameField.push_back(focused->objectName() == QStringLiteral("fileNameEdit"));
    const QString name = QString::fromStdString(names_[next_++]);
    act([focused, name] {
      if (!focused) return;
      QTest::keyClicks(focused, name);
      QTest::keyClick(focused, Qt::Key_Return);
    });
  }
  void act(std::function<void()> keys) {
    busy_ = true;
    QTimer::singleShot(0, [this, keys] {
      busy_ = false;
      keys();
    });
  }

  static constexpr int kMostLooks = 400;  // 20 seconds
  std::vector<std::string> names_;
  size_t next_ = 0;
  int looks_ = 0;
  bool busy_ = false;
  QPointer<QMessageBox> answered_;
  QTimer watch_;
};

TEST(FileOpenFlow, AProjectOpensByTheNameItWasSavedUnder) {
  FreshProgram fresh;
  ProgramFolder& folder = fresh.folder;
  RunningProgram& program = fresh.program;
  Window& main = fresh.main;
  const fs::path projects = folder / "Projekte";
  fs::create_directories(projects);
  // One wall saved as "Schulhaus", two as "Turnhalle"; the title bar names
  // the second.
  withoutModal([&] { main.click("Standardwand"); });
  program.ui().queueFile((projects / "Schulhaus").string());
  main.chooseMenu("Datei", "Speichern unter...");
  withoutModal([&] { main.click("Standardwand"); });
  program.ui().queueFile((projects / "Turnhalle").string());
  main.chooseMenu("Datei", "Speichern unter...");
  ASSERT_TRUE(fs::is_regular_file(projects / "Schulhaus.qdl"));
  ASSERT_TRUE(fs::is_regular_file(projects / "Turnhalle.qdl"));
  ASSERT_NE(main.caption().find("Turnhalle.qdl]"), std::string::npos) << main.caption();
  program.ui().clear();

  const struct {
    const char* name;
    std::vector<std::string> typed;  // the last one names the project
    size_t walls;
    const char* file;
  } opens[] = {
      {"by its name", {"Schulhaus"}, 1, "Schulhaus.qdl"},
      {"by its path", {(projects / "Turnhalle").string()}, 2, "Turnhalle.qdl"},
      {"after a name that names no file", {"Gibtsnicht", "Schulhaus"}, 1, "Schulhaus.qdl"},
  };
  for (const auto& open : opens) {
    SCOPED_TRACE(open.name);
    ui::QtHostUi real;
    ui::ScopedHostUi scope(real);
    DialogUser user(open.typed);
    main.press(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(user.typed(), open.typed.size());
    EXPECT_EQ(fs::path(user.startFolder), projects) << "the dialog started elsewhere";
    EXPECT_EQ(user.intoNameField, std::vector<bool>(open.typed.size(), true));
    EXPECT_EQ(user.messages.size(), open.typed.size() - 1) << "a project that is there was not found";
    EXPECT_EQ(main.gridRows().size(), open.walls);
    EXPECT_NE(main.caption().find(std::string(open.file) + "]"), std::string::npos) << main.caption();
  }
  EXPECT_EQ(program.messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kav::flow
