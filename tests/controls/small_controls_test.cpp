/*
 * Checks the small controls one at a time. It covers the tab strip's captions and click event, the
 * status bar's panels (text, frame, width sharing, clock-driven time and date), the progress bar's
 * range guards, the panel's caption alignment, frame and twips placement of children, and the
 * conversions of colour values and key codes. The status bar and panel tests set the clock,
 * regional settings or twips factor themselves, and put the clock and twips factor back before
 * they end.
 */
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/regional.h"
#include "platform/controls/color_value.h"
#include "platform/controls/input_codes.h"
#include "platform/controls/panel.h"
#include "platform/controls/progress_bar.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/tab_strip.h"
#include "platform/forms/units.h"

namespace kav::controls {
namespace {

// The tab strip as the dialog builder fills it: the first caption renames
// tab 1, the others are inserted at 2, 3, ...
TEST(TabStripTest, CaptionsInsertAndSelectedIndex) {
  TabStrip strip;
  EXPECT_EQ(strip.tabCount(), 1);
  strip.setGeometry(2, 2, 300, 200);
  // 300 / 3 - 10 gives 90 pixels, which the tab bar reports below as the width of its second tab.
  strip.setTabWidth(300 / 3 - 10);
  EXPECT_TRUE(strip.setCaption(1, "Maße"));
  EXPECT_TRUE(strip.insertTab(2, "Planung"));
  EXPECT_TRUE(strip.insertTab(3, "Zubehör"));
  // Position 5 lies past the three tabs and is refused, as is a caption for tab 4; the count stays
  // 3 and an unknown tab's caption reads empty.
  EXPECT_FALSE(strip.insertTab(5, "zu weit"));
  EXPECT_FALSE(strip.setCaption(4, "x"));
  EXPECT_EQ(strip.tabCount(), 3);
  EXPECT_EQ(strip.caption(2), "Planung");
  EXPECT_EQ(strip.caption(4), "");
  EXPECT_EQ(strip.tabBar()->tabRect(1).width(), 90);
  EXPECT_EQ(strip.width(), 300);

  int clicks = 0;
  strip.setOnClick([&] { ++clicks; });
  EXPECT_EQ(strip.selectedIndex(), 1);
  strip.setSelectedIndex(3);  // from code: no click
  EXPECT_EQ(clicks, 0);
  strip.show();
  // The tab bar counts from 0 and the strip from 1, so the bar's tab at index 1 is strip tab 2:
  // the click moves the selection from 3 to 2 and raises one click.
  QTest::mouseClick(strip.tabBar(), Qt::LeftButton, {}, strip.tabBar()->tabRect(1).center());
  EXPECT_EQ(strip.selectedIndex(), 2);
  EXPECT_EQ(clicks, 1);
  QTest::mouseClick(strip.tabBar(), Qt::LeftButton, {}, strip.tabBar()->tabRect(1).center());
  EXPECT_EQ(clicks, 2);  // the selected tab clicked again
}

TEST(StatusBarTest, PanelsAddedAtRunTimeTakeTheTableValues) {
  StatusBar bar;
  EXPECT_EQ(bar.panel(1), nullptr);
  // Panels are numbered from 1, addPanel returns the new number, and a number not yet added gives
  // null.
  EXPECT_EQ(bar.addPanel(), 1);
  EXPECT_EQ(bar.addPanel(), 2);
  EXPECT_EQ(bar.panel(3), nullptr);
  // The bar asks for the height it draws its panels in.
  EXPECT_EQ(bar.sizeHint().height(), bar.height());

  StatusPanel* info = bar.panel(1);
  info->setText("Fertig...");
  info->setEnabled(false);
  // Each setter returns false for a value it does not take (alignment 3 and style 8 below), and
  // the label keeps the earlier setting; the checks after show alignment 1 as centred and bevel 2
  // as a raised frame.
  EXPECT_TRUE(info->setAlignment(1));
  EXPECT_TRUE(info->setBevel(2));
  EXPECT_TRUE(info->setAutoSize(1));
  info->setMinWidth(120);
  info->setToolTip("Hinweise");
  EXPECT_FALSE(info->setAlignment(3));
  EXPECT_FALSE(info->setStyle(8));
  EXPECT_EQ(info->label()->text(), "Fertig...");
  EXPECT_FALSE(info->label()->isEnabled());
  EXPECT_EQ(info->label()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(info->label()->frameShadow(), QFrame::Raised);
  EXPECT_EQ(info->label()->minimumWidth(), 120);
  EXPECT_EQ(info->label()->toolTip(), "Hinweise");

  // The spring panel takes the width the other panels leave.
  bar.panel(2)->setMinWidth(60);
  // Panel 2 is held at 60 pixels at least; in a 600-pixel bar panel 1 ends up wider than 400, and
  // panel 2 ends 2 pixels inside the bar's contents.
  bar.resize(600, 30);
  bar.show();
  QCoreApplication::processEvents();
  EXPECT_GT(info->label()->width(), 400);
  EXPECT_EQ(bar.panel(2)->label()->geometry().right(), bar.contentsRect().right() - 2);

  // A fixed clock and German regional settings make the shown texts exact: style 5 shows hours and
  // minutes, and style 6 shows the date as day.month.year.
  FixedClock clock({2026, 12, 12, 9, 5, 0});
  Clock::setCurrent(&clock);
  RegionalSettings::setCurrent(RegionalSettings::germany());
  StatusPanel* time = bar.panel(2);
  time->setStyle(5);
  EXPECT_EQ(time->shownText(), "09:05");
  // The panel keeps time.
  clock.set({2026, 12, 12, 9, 6, 0});
  // The panel updates its label on its own, so the test waits up to 3000 ms for the new minute
  // instead of reading it at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return time->label()->text() == "09:06"; }, 3000)) << time->label()->text().toStdString();
  time->setStyle(6);
  EXPECT_EQ(time->label()->text(), "12.12.2026");
  // Clears the current clock before the local fixed clock goes out of scope.
  Clock::setCurrent(nullptr);
}

TEST(ProgressBarTest, RangeAndValue) {
  ProgressBar bar;
  bar.setGeometry(10, 10, 200, 16);
  EXPECT_TRUE(bar.setMax(50));
  EXPECT_TRUE(bar.setBarValue(25));
  EXPECT_FALSE(bar.setBarValue(51));
  // The value 25 bounds the range, so a minimum above it or a maximum below it is refused and the
  // range stays 0 to 50.
  EXPECT_FALSE(bar.setMin(30));  // above the value
  EXPECT_FALSE(bar.setMax(20));  // below the value
  EXPECT_EQ(bar.value(), 25);
  EXPECT_EQ(bar.max(), 50);
  EXPECT_EQ(bar.min(), 0);
}

TEST(PanelTest, CaptionAlignmentFrameAndTwipsChildren) {
  // At 15 twips per pixel, the child placed at 150, 300, 1500, 450 twips gets the pixel rectangle
  // 10, 20, 100, 30, and childRectTwips gives the twips values back.
  forms::setTwipsPerPixelForTesting(15);
  Panel panel;
  struct Case {
    int value;
    Qt::Alignment expected;
  } cases[] = {
      {0, Qt::AlignLeft | Qt::AlignTop},     {4, Qt::AlignRight | Qt::AlignVCenter},
      {7, Qt::AlignHCenter | Qt::AlignVCenter}, {8, Qt::AlignHCenter | Qt::AlignBottom},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(panel.setAlignment(c.value));
    EXPECT_EQ(panel.captionAlignment(), c.expected) << c.value;
  }
  // 9 lies outside the values taken, so the alignment stays at 8 from the last case.
  EXPECT_FALSE(panel.setAlignment(9));
  EXPECT_EQ(panel.alignment(), 8);

  panel.setBevelOuter(0);
  EXPECT_EQ(panel.frameShape(), QFrame::NoFrame);
  panel.setBorderStyle(1);
  EXPECT_EQ(panel.frameShape(), QFrame::Box);
  panel.setBorderStyle(0);
  panel.setBevelOuter(1);
  EXPECT_EQ(panel.frameShape(), QFrame::Panel);
  EXPECT_EQ(panel.frameShadow(), QFrame::Sunken);

  QLabel* child = new QLabel("x");
  panel.placeChild(child, 150, 300, 1500, 450);
  EXPECT_EQ(child->parentWidget(), &panel);
  EXPECT_EQ(child->geometry(), QRect(10, 20, 100, 30));
  EXPECT_EQ(panel.childRectTwips(child), QRect(150, 300, 1500, 450));
  forms::setTwipsPerPixelForTesting(0);
}

TEST(ControlValuesTest, ColoursAndKeyCodes) {
  // The value's low byte is red and its high byte blue, so 0x0000FF gives pure red and 0xFF0000
  // gives pure blue.
  EXPECT_EQ(colorFromValue(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(colorFromValue(0xC0C0C0), QColor(192, 192, 192));
  EXPECT_EQ(colorFromValue(0xFF0000), QColor(0, 0, 255));
  EXPECT_EQ(colorFromValue(static_cast<std::int32_t>(0x8000000F)), QApplication::palette().button().color());
  EXPECT_EQ(virtualKeyFromQt(Qt::Key_Delete), 46);
  EXPECT_EQ(virtualKeyFromQt(Qt::Key_F1), 112);
  EXPECT_EQ(virtualKeyFromQt(Qt::Key_A), 65);
  EXPECT_EQ(qtKeyFromVirtualKey(40), Qt::Key_Down);
  EXPECT_EQ(shiftStateFromQt(Qt::ShiftModifier | Qt::AltModifier), 5);
}

}  // namespace
}  // namespace kav::controls
