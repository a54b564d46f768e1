#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "platform/forms/form.h"
#include "platform/forms/text_box.h"
#include "platform/ui/qt/file_filters.h"
#include "platform/ui/qt/qt_host_ui.h"
#include "platform/ui/qt/qt_translations.h"

namespace kav::ui {
namespace {

QApplication& app() {
  // The test main has made one already.
  if (auto* made = qobject_cast<QApplication*>(QCoreApplication::instance())) return *made;
  static int argc = 1;
  static char name[] = "qt_host_ui_test";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// Runs `act` on the next modal dialog once it is shown.
void onNextDialog(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(modal);
    }
  });
  timer->start();
}

TEST(FileFilters, PairsBecomeQtFilters) {
  QStringList filters = qtFileFilters("Projekte (*.d81)|*.d81;*.D81|Alle Dateien|*.*|Broken");
  ASSERT_EQ(filters.size(), 2);
  EXPECT_EQ(filters[0], "Projekte [*.d81] (*.d81 *.D81)");
  EXPECT_EQ(filters[1], "Alle Dateien (*.*)");
  EXPECT_TRUE(qtFileFilters("").isEmpty());
}

// Runs `act` on the next message box once it is shown (over another
// dialog, which stays the modal widget until the box comes).
void onNextBox(std::function<void(QMessageBox*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      act(box);
    }
  });
  timer->start();
}

// Types `text` over the name field of the file dialog `dialog` and presses
// Enter; whether the dialog is still open then.
bool enterName(QWidget* dialog, const QString& text) {
  auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
  if (!name) {
    ADD_FAILURE() << "no name field";
    return false;
  }
  name->setFocus();
  name->selectAll();
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Press, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  QTest::keyClick(name, Qt::Key_Return);
  return dialog->isVisible();
}

// The save dialog as the user types into its name field: the pattern of
// the filter is not offered as the name, and typed in it leaves the dialog
// open; a name without the extension is saved with it, and the question
// before a file is replaced asks about the file the save would replace.
TEST(QtHostUi, ASavesNameEndsInItsExtensionAndAPatternIsNoName) {
  app();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  FileDialogRequest request;
  request.save = true;
  request.title = "GAEB 90";
  request.filter = "GAEB (*.d81)|*.d81";
  request.fileName = "*.d81";
  request.initialFolder = folder.path().toStdString();
  request.overwritePrompt = true;
  QtHostUi ui;
  QString offered;
  bool patternStayed = false, nameStayed = true;
  onNextDialog([&](QWidget* w) {
    offered = w->findChild<QLineEdit*>("fileNameEdit")->text();
    patternStayed = enterName(w, "*.d81");
    nameStayed = enterName(w, QString::fromUtf8("Bürohaus"));
  });
  EXPECT_EQ(ui.fileDialog(request), folder.filePath(QString::fromUtf8("Bürohaus.d81")).toStdString());
  EXPECT_EQ(offered, "");
  EXPECT_TRUE(patternStayed);
  EXPECT_FALSE(nameStayed);

  {
    QFile old(folder.filePath("Bestand.d81"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
  }
  QString asked;
  onNextDialog([&](QWidget* w) {
    onNextBox([&](QMessageBox* box) {
      asked = box->text();
      EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
      onNextDialog([](QWidget* again) { QTest::keyClick(again, Qt::Key_Escape); });
      box->button(QMessageBox::No)->click();
    });
    enterName(w, "Bestand");
  });
  EXPECT_EQ(ui.fileDialog(request), std::nullopt);
  EXPECT_NE(asked.indexOf("\"Bestand.d81\" ist bereits vorhanden"), -1) << asked.toStdString();
}

TEST(QtHostUi, MessageBoxShowsTitleIconAndDefaultButton) {
  app();
  QtHostUi ui;
  MessageRequest request;
  request.text = "Wirklich löschen?";
  request.title = "kavPlanora";
  request.icon = Icon::Question;
  request.buttons = Buttons::YesNo;
  request.defaultButton = 1;
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool defaultIsNo = false;
  onNextDialog([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
    box->defaultButton()->click();  // as Enter would
  });
  EXPECT_EQ(ui.messageBox(request), Answer::No);
  EXPECT_EQ(title, "kavPlanora");
  EXPECT_EQ(text, QString::fromUtf8("Wirklich löschen?"));
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_TRUE(defaultIsNo);

  request.defaultButton = 0;
  onNextDialog([](QWidget* w) { qobject_cast<QMessageBox*>(w)->defaultButton()->click(); });
  EXPECT_EQ(ui.messageBox(request), Answer::Yes);
}

// Escape and the close box choose Cancel where a box has it, "No" on a box
// with only Yes and No, and OK on a box with OK alone. A question whose
// every answer acts (its "No" throws the user's work away) has no answer for
// them and stays open, without a close box.
TEST(QtHostUi, EscapeAndTheCloseBoxAnswerNoOnlyWhereNoKeepsTheWork) {
  app();
  QtHostUi ui;
  struct Case {
    Buttons buttons;
    bool escapeAnswers;
    bool staysOpen;
    Answer afterEscape;  // where the box closes
  };
  const Case cases[] = {{Buttons::YesNo, true, false, Answer::No},
                        {Buttons::YesNo, false, true, Answer::Yes},
                        {Buttons::YesNoCancel, true, false, Answer::Cancel},
                        {Buttons::OkCancel, true, false, Answer::Cancel},
                        {Buttons::Ok, true, false, Answer::Ok}};
  for (const Case& c : cases) {
    for (const bool byCloseBox : {false, true}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(c.buttons)) + (c.escapeAnswers ? "" : ", no answer for Escape") +
                   (byCloseBox ? ", close box" : ", Escape"));
      MessageRequest request;
      request.text = "Wollen Sie die Änderungen am aktuellen Projekt speichern ?";
      request.buttons = c.buttons;
      request.escapeAnswers = c.escapeAnswers;
      bool openAfter = false, closeButtonShown = true;
      onNextDialog([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        closeButtonShown = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        if (byCloseBox) {
          box->close();
        } else {
          QTest::keyClick(box, Qt::Key_Escape);
        }
        openAfter = box->isVisible();
        // Only an answer closes it.
        if (openAfter) box->button(QMessageBox::Yes)->click();
      });
      EXPECT_EQ(ui.messageBox(request), c.afterEscape);
      EXPECT_EQ(openAfter, c.staysOpen);
      EXPECT_EQ(closeButtonShown, !c.staysOpen);
    }
  }
}

// A short text under a long title: the box is wide enough for the title in
// a title bar's bold font, so a window manager shows it whole.
TEST(QtHostUi, AMessageBoxIsAsWideAsItsTitle) {
  app();
  QtHostUi ui;
  MessageRequest request;
  request.text = "Fertig.";
  request.title = "Orlando Vorwandplaner - Projekt speichern";
  int width = 0, titleWidth = 0;
  onNextDialog([&](QWidget* w) {
    QFont bold = w->font();
    bold.setBold(true);
    titleWidth = QFontMetrics(bold).horizontalAdvance(w->windowTitle());
    width = w->width();
    qobject_cast<QMessageBox*>(w)->defaultButton()->click();
  });
  ui.messageBox(request);
  EXPECT_GT(width, titleWidth + 4 * QFontMetrics(QApplication::font()).height());
}

// A long work shows its progress once it lasts; the user's click on
// "Abbrechen" reaches the worker at its next step.
TEST(QtHostUi, ProgressShowsAndTheUserCancelsIt) {
  app();
  QtHostUi ui;
  ui.beginProgress({"Bilder werden gezeichnet \u2026", 10, ""});
  QTest::qWait(600);
  EXPECT_TRUE(ui.stepProgress(1));
  QProgressDialog* shown = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) shown = p;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->labelText(), QString::fromUtf8("Bilder werden gezeichnet \u2026"));
  EXPECT_EQ(shown->value(), 1);
  QPushButton* cancel = nullptr;
  for (QPushButton* b : shown->findChildren<QPushButton*>())
    if (b->text() == "Abbrechen") cancel = b;
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(ui.stepProgress(2));
  QTest::mouseClick(cancel, Qt::LeftButton);
  EXPECT_FALSE(ui.stepProgress(3));
  ui.endProgress();
  for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<QProgressDialog*>(w), nullptr);
}

TEST(QtHostUi, PickFromListGivesTheChosenIndexOrNothing) {
  app();
  QtHostUi ui;
  PickRequest request;
  request.title = "Auswahl";
  request.items = {"Eins", "Zwei", "Drei"};
  onNextDialog([](QWidget* w) {
    auto* list = w->findChild<QListWidget*>();
    list->setCurrentRow(2);
    qobject_cast<QDialog*>(w)->accept();
  });
  EXPECT_EQ(ui.pickFromList(request), 2);
  onNextDialog([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
  EXPECT_EQ(ui.pickFromList(request), std::nullopt);
}

TEST(QtHostUi, RefusedShellTargetIsReportedToTheUser) {
  app();
  QtHostUi ui;
  ShellRequest request;
  request.target = "file:///etc/passwd";
  QString shown;
  onNextDialog([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    shown = box->text();
    box->defaultButton()->click();
  });
  ShellResult result = ui.shellOpen(request);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.message.empty());
  EXPECT_EQ(shown.toStdString(), result.message);
}

TEST(QtHostUi, ClipboardHoldsTextAndRtf) {
  app();
  QtHostUi ui;
  ui.setClipboard("Hallo", "{\\rtf1 Hallo}");
  EXPECT_EQ(ui.clipboardText(), "Hallo");
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data("text/rtf").toStdString(), "{\\rtf1 Hallo}");
}

}  // namespace
}  // namespace kav::ui

namespace kav::ui {
namespace {

// The range-check pattern of the input handlers: a LostFocus handler shows
// a real message box and puts the focus back.
TEST(QtHostUi, LostFocusHandlerWithAMessageBoxKeepsTheFocus) {
  app();
  QtHostUi ui;
  ScopedHostUi scoped(ui);
  kav::forms::Form form("Dialog");
  auto* first = new kav::forms::TextBox(form.window());
  auto* second = new kav::forms::TextBox(form.window());
  second->move(0, 40);
  std::vector<std::string> log;
  first->events().gotFocus = [&] { log.push_back("got first"); };
  second->events().gotFocus = [&] { log.push_back("got second"); };
  first->events().lostFocus = [&] {
    log.push_back("lost first");
    onNextDialog([](QWidget* w) { qobject_cast<QMessageBox*>(w)->defaultButton()->click(); });
    hostUi().message("Der Wert ist zu groß.", "kavPlanora", Icon::Information);
    first->setFocus();
  };
  form.window()->show();
  form.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
  first->setFocus();
  QTest::qWait(20);
  second->setFocus();
  QTest::qWait(50);
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(log, (std::vector<std::string>{"got first", "lost first", "got first"}));
  form.unload();
}

// The message and file dialogs speak German, as the program's windows do,
// under a German system and also where the system's locale is another
// (qt_host_ui_test_c_locale runs under the C locale): Qt's own texts are
// English until its translations are installed. Runs last in this file: the
// translations stay installed.
TEST(QtHostUi, QtDialogsSpeakGermanWhateverTheSystemLocale) {
  app();
  ASSERT_TRUE(installQtTranslations());
  QtHostUi ui;
  MessageRequest request;
  request.text = "Speichern?";
  request.buttons = Buttons::YesNoCancel;
  QStringList captions;
  onNextDialog([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
      captions << box->button(button)->text().remove('&');
    }
    box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(ui.messageBox(request), Answer::Cancel);
  EXPECT_EQ(captions, (QStringList{"Ja", "Nein", "Abbrechen"}));

  FileDialogRequest file;
  file.save = true;
  file.title = "Liste speichern";
  QStringList buttons;
  onNextDialog([&](QWidget* w) {
    for (QAbstractButton* b : w->findChild<QDialogButtonBox*>()->buttons()) buttons << b->text().remove('&');
    qobject_cast<QDialog*>(w)->reject();
  });
  EXPECT_EQ(ui.fileDialog(file), std::nullopt);
  EXPECT_EQ(buttons, (QStringList{"Speichern", "Abbrechen"}));
}

}  // namespace
}  // namespace kav::ui
