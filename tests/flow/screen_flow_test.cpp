// The program on the screen it is given (the test runs under several screen
// sizes, scales and locales; tests/flow/CMakeLists.txt lists them): every
// window the user opens lies inside the screen's available area, its
// controls apart and its texts whole; the main window made smaller keeps
// its controls apart and grows back as it was; a long field opens showing
// its start.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "platform/controls/flex_grid.h"
#include "platform/forms/buttons.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"
#include "program/mainwindow/framework.h"
#include "program/startup/startup.h"
#include "tests/flow/flow.h"
#include "tests/flow/text_fit.h"

namespace kav::flow {
namespace {

std::string rectText(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

program::Framework* framework() {
  for (forms::Form* f : forms::Form::loadedForms()) {
    if (auto* frame = dynamic_cast<program::Framework*>(f)) return frame;
  }
  return nullptr;
}

class ScreenFlow : public StartedProgramTest {
 protected:
  // A window lies inside the available area. Where it cannot be made that
  // small it keeps its smallest size and starts at the area's edge, so that
  // its title, menu and tree (its top left part) are on the screen.
  void inside(QWidget* window, const std::string& what) {
    const QRect area = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QSize smallest = window->minimumSize();
    const bool across = (frame.left() >= area.left() && frame.right() <= area.right()) ||
                        (window->width() <= smallest.width() && frame.left() == area.left());
    const bool down = (frame.top() >= area.top() && frame.bottom() <= area.bottom()) ||
                      (window->height() <= smallest.height() && frame.top() == area.top());
    if (across && down) return;
    problems.push_back(what + ": the window (" + rectText(frame) + ") reaches past the screen's area (" +
                       rectText(area) + ")");
  }

  // What the user sees wrongly in a window: outside the screen, controls on
  // each other, texts cut.
  void measure(QWidget* window, const std::string& what) {
    inside(window, what);
    for (const std::string& overlap : controlsOverEachOther(window)) problems.push_back(what + ": " + overlap);
    for (const std::string& misfit : textsThatDoNotFit(window)) problems.push_back(what + ": " + misfit);
  }

  void report() {
    for (const std::string& p : problems) ADD_FAILURE() << p;
    problems.clear();
  }

  std::vector<std::string> problems;
};

TEST_F(ScreenFlow, EveryWindowOpensInsideTheScreenWithItsControlsApart) {
  measure(main->widget(), "main window");
  for (const char* node : {"Projektdaten", "Kundendaten", "Wandkonfiguration", "Ausstattung", "Einzelartikel",
                           "Kalkulationsgrundlagen", "Druckoptionen", "GAEB-Kopfdaten", "UGL-Kopfdaten",
                           "Sachbearbeiter"}) {
    inModal([&] { main->clickTreeNode(node); },
            [&](Window& w) {
              measure(w.widget(), node);
              w.press(Qt::Key_Escape);
            });
  }
  inModal([&] { main->clickTreeNode("Kalkulationsgrundlagen"); },
          [&](Window& settings) {
            inModal([&] { settings.click("Preiseditor..."); },
                    [&](Window& editor) {
                      inside(editor.widget(), "price editor");
                      editor.click("Beenden");
                    });
            settings.click("Abbrechen");
          });
  main->clickTreeNode("Projekt");
  main->click("Standardwand");
  program::Framework* frame = framework();
  ASSERT_NE(frame, nullptr);
  main->click(frame->cmdButtonBar()[4]);
  Window list = listWindow();
  ASSERT_TRUE(list.widget());
  // The list window lies docked over the main window's lower part, as wide
  // as the main window.
  const QRect docked = list.widget()->frameGeometry();
  const QRect below = main->widget()->frameGeometry();
  if (docked.left() != below.left() || docked.width() != below.width()) inside(list.widget(), "wall-list window");
  else if (!below.contains(docked)) problems.push_back("wall-list window: not over the main window");
  report();
  EXPECT_EQ(program->messages(), std::vector<std::string>{});
}

// Made smaller (as a window manager does on a smaller screen) and larger
// again, the main window keeps the wall buttons below the grid and its
// frame buttons beside the info line, and comes back as it was.
TEST_F(ScreenFlow, TheMainWindowResizedKeepsItsControlsApart) {
  main->clickTreeNode("Projekt");
  main->click("Standardwand");
  QWidget* w = main->widget();
  const QSize designed = w->size();
  auto placesOf = [&] {
    std::vector<QRect> places;
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (c->isVisible()) places.push_back(c->geometry());
    }
    return places;
  };
  const std::vector<QRect> before = placesOf();
  const QScreen* screen = w->screen();
  for (QSize size : {QSize(1100, 700), QSize(designed.width() * 9 / 10, designed.height() * 9 / 10),
                     QSize(designed.width() + 200, designed.height() + 150),
                     screen->availableGeometry().size()}) {
    w->resize(size.expandedTo(w->minimumSize()));
    QCoreApplication::processEvents();
    const std::string what = "main window at " + std::to_string(w->width()) + "x" + std::to_string(w->height());
    for (const std::string& overlap : controlsOverEachOther(w)) problems.push_back(what + ": " + overlap);
    for (const std::string& misfit : textsThatDoNotFit(w)) problems.push_back(what + ": " + misfit);
  }
  w->resize(designed);
  QCoreApplication::processEvents();
  EXPECT_EQ(placesOf(), before) << "the window did not come back as it was";
  report();
}

// A long entry opens showing its start, not its end.
TEST_F(ScreenFlow, ALongFieldOpensShowingItsStart) {
  const std::string longText = "Sanierung der Sporthalle Ost in den Sommerferien 2027 (Bauherr informiert)";
  inModal([&] { main->clickTreeNode("Projektdaten"); },
          [&](Window& w) {
            w.typeOver("Bemerkung:", longText);
            w.click("Übernehmen");
          });
  inModal([&] { main->clickTreeNode("Projektdaten"); },
          [&](Window& w) {
            auto* field = qobject_cast<QLineEdit*>(w.fieldBeside("Bemerkung:"));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text().toStdString(), longText);
            EXPECT_EQ(field->cursorPosition(), 0) << "the field shows the end of its text";
            w.click("Abbrechen");
          });
}

// The wall sketch is drawn at the screen's resolution: on a scaled screen
// its lines and caption are as sharp as the window's own texts.
TEST_F(ScreenFlow, TheWallSketchIsDrawnAtTheScreensResolution) {
  inModal([&] { main->click("Neue Wand"); },
          [&](Window& w) {
            forms::PictureBox* sketch = nullptr;
            for (QWidget* c : w.widget()->findChildren<QWidget*>()) {
              auto* box = dynamic_cast<forms::PictureBox*>(c);
              if (box && box->isVisible() && box->tag() == "232") sketch = box;
            }
            ASSERT_NE(sketch, nullptr);
            const QImage& drawn = sketch->canvas();
            EXPECT_EQ(drawn.devicePixelRatio(), sketch->devicePixelRatioF());
            EXPECT_EQ(drawn.size(), (QSizeF(sketch->size()) * sketch->devicePixelRatioF()).toSize());
            w.click("Abbrechen");
          });
}

}  // namespace
}  // namespace kav::flow
