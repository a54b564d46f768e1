// Text selected in the wall's memo and dragged out of it with the mouse of
// a real X server (Xvfb, the pointer moved by the XTest extension through
// xdotool, no window manager), in steps of 15 pixels, the first one already
// outside the memo: the drag ends with its drop or cancel, the memo keeps
// its text, and the window then takes the click on "Abbrechen" and closes.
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

TEST(MemoDragFlow, ADragOutOfTheMemoEndsAndTheWindowStaysClosable) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs an X server (xvfb-run)";
  // The window that no click reaches any more holds the test for good.
  testing::Watchdog watchdog("a drag out of the wall's memo", 120);
  FreshProgram p;
  bool closed = false;
  std::string kept;
  // More lines than the memo shows: it shows the last ones.
  const std::string text = "Vorwand im Bad\nmit Ablage\nund Spülkasten\nunter dem Fenster\nlinks die Tür\nrechts die Wanne";
  inModal([&] { p.main.click("Neue Wand"); }, [&](Window& w) {
    QPlainTextEdit* memo = nullptr;
    for (auto* m : w.widget()->findChildren<QPlainTextEdit*>())
      if (m->isVisible()) memo = m;
    ASSERT_NE(memo, nullptr);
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
    for (int step = 1; step <= 6; ++step)
      steps << "mousemove" << number(at.x()) << number(at.y() + 15 * step) << "sleep" << "0.15";
    steps << "sleep" << "0.5" << "mouseup" << "1" << "sleep" << "0.5";
    ASSERT_TRUE(xdotool(steps));
    QTest::qWait(500);
    kept = memo->toPlainText().toStdString();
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

}  // namespace
}  // namespace kav::flow
