// Text selected in the wall's memo and dragged out of it with the mouse of
// a real X server (Xvfb, the pointer moved by the XTest extension through
// xdotool, no window manager), in steps of 15 pixels, the first one already
// outside the memo: the drag ends with its drop or cancel, the memo keeps
// its text, and the window then takes the click on "Abbrechen" and closes,
// whether the drag was let go, dropped onto a field or cancelled.
// Run under xvfb-run on the xcb platform (see tests/flow/CMakeLists.txt).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <string>

#include "program/startup/startup.h"
#include "tests/flow/flow.h"
#include "tests/watchdog.h"

namespace kav::flow {
namespace {

// Runs xdotool with `commands`, the program taking the events as they come.
bool xdotool(const QStringList& commands) {
  QProcess run;
  run.start(QStringLiteral("xdotool"), commands);
  if (!run.waitForStarted(kEventWaitMs)) return false;
  const bool ended = QTest::qWaitFor([&] { return run.state() == QProcess::NotRunning; }, kEventWaitMs);
  return ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

QString number(int n) { return QString::number(n); }

// A left click at the middle of `control`.
bool clickAt(QWidget* control) {
  const QPoint at = control->mapToGlobal(control->rect().center());
  return xdotool({"mousemove", number(at.x()), number(at.y()), "sleep", "0.2", "click", "1"});
}

// How the drag ends: let go where nothing takes a drop (below the memo), or
// onto the wall's name, which refuses a text longer than it takes (the
// memo's six lines), or cancelled with Escape before the button comes up.
enum class DragEnd { Released, OntoTheName, Escape };

class MemoDragFlow : public ::testing::TestWithParam<DragEnd> {};

TEST_P(MemoDragFlow, ADragOutOfTheMemoEndsAndTheWindowStaysClosable) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server (xvfb-run)";
  // The window that no click reaches any more holds the test for good.
  testing::Watchdog watchdog("a drag out of the wall's memo", 120);
  FreshProgram p;
  bool closed = false;
  std::string kept, name;
  // More lines than the memo shows: it shows the last ones.
  const std::string text = "Vorwand im Bad\nmit Ablage\nund Spülkasten\nunter dem Fenster\nlinks die Tür\nrechts die Wanne";
  inModal([&] { p.main.click("Neue Wand"); }, [&](Window& w) {
    QPlainTextEdit* memo = nullptr;
    for (auto* m : w.widget()->findChildren<QPlainTextEdit*>())
      if (m->isVisible()) memo = m;
    ASSERT_NE(memo, nullptr);
    QWidget* nameField = w.fieldBeside("Bezeichnung der Wand:");
    ASSERT_NE(nameField, nullptr);
    const std::string nameBefore = Window::text(nameField);
    w.click(memo);
    // Line by line, Strg+Enter between them (Enter accepts the window).
    for (size_t from = 0; from <= text.size();) {
      const size_t end = std::min(text.find('\n', from), text.size());
      if (from > 0) w.press(Qt::Key_Return, Qt::ControlModifier);
      w.type(text.substr(from, end - from));
      from = end + 1;
    }
    w.press(Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(memo->toPlainText().toStdString(), text);
    // The press on the selected text of the last line the memo shows (it
    // shows the end of a text longer than it), the first step below the
    // memo's edge.
    QTextCursor inLast(memo->document()->lastBlock());
    inLast.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    const QRect line = memo->cursorRect(inLast);
    const QPoint press(line.center().x(), std::min(line.bottom() - 1, memo->viewport()->height() - 3));
    const QPoint at = memo->viewport()->mapToGlobal(press);
    const int leaveBy = memo->mapToGlobal(QPoint(0, memo->height())).y() - at.y();
    ASSERT_LT(leaveBy, 15) << "the press lies too far above the memo's edge";
    QStringList steps = {"mousemove", number(at.x()), number(at.y()), "sleep", "0.3", "mousedown", "1", "sleep", "0.3"};
    QPoint to = at;
    for (int step = 1; step <= 6; ++step) {
      to = at + QPoint(0, 15 * step);
      steps << "mousemove" << number(to.x()) << number(to.y()) << "sleep" << "0.15";
    }
    if (GetParam() == DragEnd::OntoTheName) {
      const QPoint onto = nameField->mapToGlobal(nameField->rect().center());
      while ((onto - to).manhattanLength() > 15) {
        to += QPoint(std::clamp(onto.x() - to.x(), -10, 10), std::clamp(onto.y() - to.y(), -10, 10));
        steps << "mousemove" << number(to.x()) << number(to.y()) << "sleep" << "0.1";
      }
      steps << "mousemove" << number(onto.x()) << number(onto.y()) << "sleep" << "0.3";
    }
    if (GetParam() == DragEnd::Escape) steps << "sleep" << "0.3" << "key" << "Escape" << "sleep" << "0.3";
    steps << "sleep" << "0.5" << "mouseup" << "1" << "sleep" << "0.5";
    ASSERT_TRUE(xdotool(steps));
    QTest::qWait(500);
    kept = memo->toPlainText().toStdString();
    name = Window::text(nameField);
    EXPECT_EQ(name, nameBefore);
    QWidget* cancel = w.find("Abbrechen");
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(clickAt(cancel));
    closed = QTest::qWaitFor([&] { return !w.isOpen(); }, kEventWaitMs);
    if (!closed && w.isOpen()) w.click("Abbrechen");
  });
  EXPECT_TRUE(closed) << "the window took no click after the drag";
  // Dropped nowhere that takes it, the text stays where it was.
  EXPECT_EQ(kept, text);
}

INSTANTIATE_TEST_SUITE_P(Ends, MemoDragFlow,
                         ::testing::Values(DragEnd::Released, DragEnd::OntoTheName, DragEnd::Escape),
                         [](const ::testing::TestParamInfo<DragEnd>& info) {
                           switch (info.param) {
                             case DragEnd::Released: return std::string("Released");
                             case DragEnd::OntoTheName: return std::string("OntoTheName");
                             case DragEnd::Escape: return std::string("Escape");
                           }
                           return std::string();
                         });

}  // namespace
}  // namespace kav::flow
