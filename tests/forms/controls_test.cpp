/*
 * Exercises the form controls one at a time on a fresh form, judging each mostly by what it
 * paints: tests grab a control's image and compare single pixels, or drive it with simulated mouse
 * and key input. Bitmaps come from writeBitmap in the test temp folder, so picture tests need no
 * fixtures on disk. Each control is made with new on form.window() and never deleted by a test;
 * the fixture's TearDown unloads the form after every test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>

#include <filesystem>

#include "platform/forms/buttons.h"
#include "platform/forms/colors.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/lists.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/text_box.h"
#include "tests/forms/test_app.h"

namespace kav::forms {
namespace {

// Writes a w by h BMP of one colour, with only pixel (0,0) set to `corner`; the button test uses
// that corner as its mask colour. A failed save is a non-fatal expectation, and the path is
// returned anyway.
std::string writeBitmap(const std::string& name, int w, int h, QColor fill, QColor corner) {
  std::string path = ::testing::TempDir() + name;
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(fill);
  image.setPixelColor(0, 0, corner);
  EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
  return path;
}

struct ControlsTest : ::testing::Test {
  void TearDown() override {
    // Unloading, then testing::settle, runs before the next test builds its own form.
    form.unload();
    testing::settle();
  }
  Form form{"Controls"};
};

TEST_F(ControlsTest, PictureBoxLoadsABitmapSizesItselfAndOffersACanvas) {
  std::string bmp = writeBitmap("pict.bmp", 40, 30, Qt::blue, Qt::blue);
  auto* pict = new PictureBox(form.window());
  pict->setGeometry(0, 0, 100, 100);
  // A missing file returns false and leaves the box without a picture.
  EXPECT_FALSE(pict->loadPicture(::testing::TempDir() + "missing.bmp"));
  EXPECT_FALSE(pict->hasPicture());
  EXPECT_TRUE(pict->loadPicture(bmp));
  // The 100 by 100 geometry stays until auto-size is turned on; then the box takes the bitmap's 40
  // by 30.
  EXPECT_EQ(pict->size(), QSize(100, 100));  // no auto-size yet
  pict->setAutoSize(true);
  EXPECT_EQ(pict->size(), QSize(40, 30));
  pict->clearPicture();
  EXPECT_FALSE(pict->hasPicture());
  // Clearing the picture keeps the size it had.
  EXPECT_EQ(pict->size(), QSize(40, 30));

  pict->setBackColor(rgbLong(255, 255, 255));
  QImage& canvas = pict->canvas();
  // The canvas follows the box's size. The red square covers 5..14 on both axes, so (7,7) is red
  // and (30,20) keeps the white back colour set above.
  EXPECT_EQ(canvas.size(), QSize(40, 30));
  {
    QPainter painter(&canvas);
    painter.fillRect(QRect(5, 5, 10, 10), Qt::red);
  }
  EXPECT_EQ(pict->canvas().pixelColor(7, 7), QColor(Qt::red));
  EXPECT_EQ(pict->canvas().pixelColor(30, 20), QColor(Qt::white));
  QImage shot = pict->grab().toImage();
  EXPECT_EQ(shot.pixelColor(7, 7), QColor(Qt::red));
  // The handle stored for the drawing service finds the box again.
  EXPECT_EQ(pictureBoxFromHandle(pict->handle()), pict);
  auto* label = new Label(form.window());
  EXPECT_EQ(pictureBoxFromHandle(label->handle()), nullptr);
}

TEST_F(ControlsTest, ImageStretchesItsPicture) {
  std::string bmp = writeBitmap("img.bmp", 10, 10, Qt::green, Qt::green);
  auto* image = new ImageBox(form.window());
  image->setStretch(true);
  image->setGeometry(0, 0, 50, 20);
  ASSERT_TRUE(image->loadPicture(bmp));
  // Stretch keeps the 50 by 20 geometry, and (45,15) lies outside the 10 by 10 source, so green
  // there shows the picture was scaled.
  EXPECT_EQ(image->size(), QSize(50, 20));
  QImage shot = image->grab().toImage();
  EXPECT_EQ(shot.pixelColor(45, 15), QColor(Qt::green));
}

TEST_F(ControlsTest, ButtonPictureDrawsItsMaskColourTransparent) {
  std::string bmp = writeBitmap("button.bmp", 16, 16, Qt::red, QColor(255, 0, 255));
  auto* button = new CommandButton(form.window());
  button->setCaption("OK");
  EXPECT_FALSE(button->setPicture(::testing::TempDir() + "none.bmp"));
  EXPECT_FALSE(button->hasPicture());
  // Only the magenta corner matches the mask colour, so (0,0) turns fully transparent while (5,5)
  // stays opaque red.
  ASSERT_TRUE(button->setPicture(bmp, rgbLong(255, 0, 255)));
  QImage icon = button->icon().pixmap(16, 16).toImage();
  EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(icon.pixelColor(5, 5), QColor(Qt::red));
  // An empty path clears the picture and returns true, unlike a missing file.
  EXPECT_TRUE(button->setPicture(""));
  EXPECT_FALSE(button->hasPicture());
}

// A graphical check box is a button with its picture: a click anywhere on
// it toggles it, and it stays pressed while checked.
TEST_F(ControlsTest, TheDefaultButtonWearsADarkFrame) {
  auto* ok = new CommandButton(form.window());
  auto* cancel = new CommandButton(form.window());
  for (CommandButton* b : {ok, cancel}) {
    b->setCaption("Knopf");
    b->resize(90, 28);
  }
  ok->setDefault(true);
  cancel->setCancel(true);
  QImage marked = ok->grab().toImage();
  QImage plain = cancel->grab().toImage();
  QColor dark = ok->palette().color(QPalette::WindowText);
  // The middles of the four edges of the 90 by 28 button: top, left, right and bottom.
  for (QPoint edge : {QPoint(45, 0), QPoint(0, 14), QPoint(89, 14), QPoint(45, 27)}) {
    EXPECT_EQ(marked.pixelColor(edge), dark) << edge.x() << "," << edge.y();
    EXPECT_NE(plain.pixelColor(edge), dark) << edge.x() << "," << edge.y();
  }
  // The mark follows the role.
  cancel->setDefault(true);
  // Making the cancel button the default takes the frame off the first one.
  EXPECT_NE(ok->grab().toImage().pixelColor(45, 0), dark);
  EXPECT_EQ(cancel->grab().toImage().pixelColor(45, 0), dark);
}

TEST_F(ControlsTest, GraphicalCheckBoxIsAButtonThatStaysPressed) {
  auto* check = new CheckBox(form.window());
  check->setGraphical(true);
  check->setIcon(QIcon(QPixmap::fromImage(QImage(writeBitmap("check.bmp", 32, 32, Qt::blue, Qt::blue).c_str()))));
  check->setIconSize(QSize(32, 32));
  check->setGeometry(0, 0, 40, 40);
  int clicks = 0;
  check->events().click = [&] { ++clicks; };
  form.window()->show();
  EXPECT_EQ(check->pictureLayout(), Qt::ToolButtonIconOnly);
  QImage up = check->grab().toImage();
  // Both clicks land near the box's edge, away from the picture's middle, and still toggle it.
  QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(36, 36));
  EXPECT_EQ(check->value(), 1);
  EXPECT_EQ(clicks, 1);
  // Checked, the box paints differently (pressed); unchecked, it matches the first image pixel for
  // pixel.
  EXPECT_NE(check->grab().toImage(), up);
  QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(36, 4));
  EXPECT_EQ(check->value(), 0);
  EXPECT_EQ(check->grab().toImage(), up);

  // A caption goes under the picture when the box is tall enough, else beside it.
  check->setCaption("CAD");
  EXPECT_EQ(check->pictureLayout(), Qt::ToolButtonTextBesideIcon);
  // The picture's 32 plus one text line plus 8 is tall enough for the caption to go under it.
  check->setGeometry(0, 0, 60, 32 + check->fontMetrics().height() + 8);
  EXPECT_EQ(check->pictureLayout(), Qt::ToolButtonTextUnderIcon);
}

TEST_F(ControlsTest, LabelIsTransparentAndClickable) {
  auto* label = new Label(form.window());
  label->setCaption("Internet");
  label->setGeometry(0, 0, 80, 20);
  int clicks = 0;
  label->events().click = [&] { ++clicks; };
  EXPECT_FALSE(label->autoFillBackground());
  form.window()->show();
  QTest::mouseClick(label, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  label->setMousePointer(kPointerCustom);
  // The custom pointer shows as the pointing hand; the default reads back as 0.
  EXPECT_EQ(label->cursor().shape(), Qt::PointingHandCursor);
  label->setMousePointer(kPointerDefault);
  EXPECT_EQ(label->mousePointer(), 0);
}

TEST_F(ControlsTest, TextBoxLengthLimitAndSelection) {
  auto* edit = new TextBox(form.window());
  edit->setTextValue("Hello World");
  edit->setSelection(6, 5);
  EXPECT_EQ(edit->selStart(), 6);
  EXPECT_EQ(edit->selLength(), 5);
  EXPECT_EQ(edit->selText(), "World");
  // Start 20 is past the 11 characters, so it clamps to 11 with nothing selected.
  edit->setSelection(20, 3);  // clamped to the end
  EXPECT_EQ(edit->selStart(), 11);
  EXPECT_EQ(edit->selLength(), 0);
  edit->setMaxLength(0);
  EXPECT_EQ(edit->maxLength(), 0);
  edit->setTextValue("");
  edit->setMaxLength(3);
  // Typing stops at the limit: three of the six keys are taken.
  QTest::keyClicks(edit, "abcdef");
  EXPECT_EQ(edit->textValue(), "abc");
  // The limit is the user's: a longer text set from code (a stored entry)
  // is shown and kept whole; a key typed into it adds nothing, a deleted
  // character goes, and typing over a selection takes what fits.
  std::vector<std::string> changes;
  edit->events().change = [&] { changes.push_back(edit->textValue()); };
  edit->setTextValue("Meier");
  edit->setMaxLength(3);
  EXPECT_EQ(edit->textValue(), "Meier");
  edit->setSelection(5, 0);
  QTest::keyClicks(edit, "x");
  EXPECT_EQ(edit->textValue(), "Meier");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(edit->textValue(), "Meie");
  edit->setSelection(0, 4);
  QTest::keyClicks(edit, "Schulz");
  EXPECT_EQ(edit->textValue(), "Sch");
  // One change per edit: setting "Meier" gives one, the refused "x" none, Backspace "Meie", then
  // the first typed key replaces the whole four-character selection ("S") and each later key adds
  // one until three characters stand.
  EXPECT_EQ(changes, (std::vector<std::string>{"Meier", "Meie", "S", "Sc", "Sch"}));
  // A copy made for a pool keeps the limit.
  Control* copy = edit->cloneDesign(form.window());
  EXPECT_EQ(static_cast<TextBox*>(copy)->maxLength(), 3);
}

TEST_F(ControlsTest, ComboKeepsItsOwnHeight) {
  auto* combo = new ComboBox(form.window(), ComboStyle::DropDownCombo);
  // The 400 height asked for is ignored; only the width is taken.
  combo->moveTo(10, 10, 120, 400);
  EXPECT_EQ(combo->width(), 120);
  EXPECT_EQ(combo->height(), combo->sizeHint().height());
}

TEST_F(ControlsTest, FileListShowsMatchingFilesSortedWithoutRegardToCase) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / "filelist";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Extensions in mixed case, so matching and sorting must both ignore case; notes.txt must not
  // match "*.pdt".
  for (const char* name : {"b.PDT", "a.pdt", "C.pdt", "notes.txt"}) {
    QFile f(QString::fromStdString((dir / name).string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  auto* list = new FileListBox(form.window());
  list->setPattern("*.pdt");
  list->setPath(dir.string());
  ASSERT_EQ(list->listCount(), 3);
  EXPECT_EQ(list->list(0), "a.pdt");
  EXPECT_EQ(list->list(1), "b.PDT");
  EXPECT_EQ(list->list(2), "C.pdt");
  // A semicolon joins patterns; all four files match, and notes.txt sorts last at index 3.
  list->setPattern("*.txt;*.PDT");
  EXPECT_EQ(list->listCount(), 4);
  EXPECT_TRUE(list->setListIndex(3));
  EXPECT_EQ(list->fileName(), "notes.txt");
}

TEST_F(ControlsTest, LineSpansItsPoints) {
  auto* line = new Line(form.window());
  // A horizontal line from x 10 to 110: the widget must cover both ends, and x2 keeps the end as
  // given.
  line->setPoints(10, 10, 110, 10);
  EXPECT_LE(line->x(), 10);
  EXPECT_GE(line->x() + line->width(), 110);
  EXPECT_EQ(line->x2(), 110);
}

}  // namespace
}  // namespace kav::forms
