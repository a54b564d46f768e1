// Builds a dialog from control pools, as the program's dialog windows do,
// and saves a picture of it: forms_demo <file.png>. Not a test; run it
// under a real X server (xvfb-run) to look at the result.

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTimer>

#include <cstdio>

#include "platform/forms/buttons.h"
#include "platform/forms/colors.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/lists.h"
#include "platform/forms/pool.h"
#include "platform/forms/text_box.h"
#include "platform/forms/units.h"

using namespace kav::forms;

namespace {

// A 24x24 button bitmap on the mask colour magenta.
std::string writeButtonBitmap(const QString& path, bool ok) {
  // The background is filled with the same magenta that main passes as the mask colour to
  // setPicture, so the drawn mark is kept and the rest of the square is masked out.
  QImage image(24, 24, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(ok ? QColor(30, 140, 40) : QColor(200, 30, 30), 4, Qt::SolidLine, Qt::RoundCap));
  // A green tick for the OK button and a red cross for the other, both drawn with 4-pixel
  // round-capped strokes.
  if (ok) {
    p.drawLine(4, 13, 10, 19);
    p.drawLine(10, 19, 20, 5);
  } else {
    p.drawLine(5, 5, 19, 19);
    p.drawLine(19, 5, 5, 19);
  }
  p.end();
  // The result of save is not checked; the path is returned either way and later handed to
  // setPicture.
  image.save(path, "BMP");
  return path.toStdString();
}

class DemoDialog : public Form {
 public:
  DemoDialog() : Form("ModalDialog") {}
  Pool<Label> Lbl{this, "Label"};
  Pool<TextBox> Edit{this, "Edit"};
  Pool<ComboBox> Combo{this, "Combo"};
  Pool<ComboBox> ComboList{this, "ComboList"};
  Pool<Frame> Frm{this, "Frame"};
  Pool<OptionButton> Options{this, "Options"};
  Pool<CheckBox> Check{this, "Check"};
  Pool<CommandButton> Button{this, "Button"};

 protected:
  // Each pool first gets a hidden design control, then loadUpTo; main later reads Frm[1],
  // Options[2], Check[1] and Button[1], each the number passed here. Lbl[0] is used right after
  // setDesign, and ComboList[0] is used with no loadUpTo, so the design control serves as index 0.
  void onLoad() override {
    QWidget* w = window();
    setStyle(WindowStyle{false, false, false, false, false});
    // Every pool control starts hidden; place() shows only those given a position.
    auto hidden = [](QWidget* c) { c->setVisible(false); return c; };
    Lbl.setDesign(static_cast<Label*>(hidden(new Label(w))));
    Lbl[0]->setCaption("Label");
    Edit.setDesign(static_cast<TextBox*>(hidden(new TextBox(w))));
    Combo.setDesign(static_cast<ComboBox*>(hidden(new ComboBox(w, ComboStyle::DropDownCombo))));
    ComboList.setDesign(static_cast<ComboBox*>(hidden(new ComboBox(w, ComboStyle::DropDownList))));
    Frm.setDesign(static_cast<Frame*>(hidden(new Frame(w))));
    Options.setDesign(static_cast<OptionButton*>(hidden(new OptionButton(w))));
    Check.setDesign(static_cast<CheckBox*>(hidden(new CheckBox(w))));
    Button.setDesign(static_cast<CommandButton*>(hidden(new CommandButton(w))));
    Lbl.loadUpTo(7);
    Edit.loadUpTo(3);
    Combo.loadUpTo(1);
    Frm.loadUpTo(1);
    Options.loadUpTo(2);
    Check.loadUpTo(1);
    Button.loadUpTo(1);
  }
};

// Puts a pool control into a frame and moves it (twips, from the frame's corner).
void place(Control* c, Frame* frame, int left, int top, int width, int height) {
  // With no frame the control stays on the window, and the numbers are given unscaled, as the
  // frames and buttons in main are.
  if (frame) c->setContainer(frame);
  c->moveTo(left, top, width, height);
  // Needed because the design controls, and so the pool copies, were made invisible in onLoad.
  c->widget()->setVisible(true);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("forms_demo.png");
  QString folder = QDir::tempPath();
  std::string okBmp = writeButtonBitmap(folder + "/kav_demo_ok.bmp", true);
  std::string cancelBmp = writeButtonBitmap(folder + "/kav_demo_cancel.bmp", false);

  DemoDialog dialog;
  dialog.setCaption("Vorwandelement bearbeiten");
  // The window size is converted from 520x373 pixels, since move takes twips.
  dialog.move(0, 0, pixelsToTwips(520), pixelsToTwips(373));
  // The conversion factor is truncated to a whole number, so pixel offsets inside frames are
  // multiplied by it: with 15 twips per pixel, 190 * tpp gives 2850.
  int tpp = static_cast<int>(twipsPerPixel());

  Frame* dims = dialog.Frm[0];
  place(dims, nullptr, 12, 10, 496, 125);  // pixels: directly on the window
  dims->setCaption("Abmessungen");
  dims->setBold(true);
  const char* labels[] = {"Elementhöhe (mm)", "Elementbreite (mm)", "Bauhöhe Vorwand (mm)", "Montageart"};
  const char* values[] = {"1120", "500", "1300"};
  for (int i = 0; i < 3; ++i) {
    // Rows are 30 pixels apart, and each field sits 3 pixels above its label: for i = 2 the label
    // top is 88 and the field top is 85.
    place(dialog.Lbl[i], dims, 12 * tpp, (28 + 30 * i) * tpp, 170 * tpp, 20 * tpp);
    dialog.Lbl[i]->setCaption(labels[i]);
    place(dialog.Edit[i], dims, 190 * tpp, (25 + 30 * i) * tpp, 90 * tpp, 22 * tpp);
    dialog.Edit[i]->setTextValue(values[i]);
    // Tab indices 0 to 2 follow the rows from top to bottom.
    dialog.Edit[i]->setTabIndex(i);
  }
  dialog.Edit[2]->setBackColor(rgbLong(255, 255, 192));
  dialog.Edit[2]->setToolTipText("Fertige Vorwand, von Oberkante Fußboden");
  place(dialog.Lbl[3], dims, 300 * tpp, 28 * tpp, 80 * tpp, 20 * tpp);
  dialog.Lbl[3]->setCaption(labels[3]);
  place(dialog.Combo[0], dims, 300 * tpp, 50 * tpp, 180 * tpp, 0);
  for (const char* item : {"Trockenbau", "Nassbau", "Einzelmontage"}) dialog.Combo[0]->addItem(item);
  dialog.Combo[0]->setListIndex(0);
  place(dialog.ComboList[0], dims, 300 * tpp, 85 * tpp, 180 * tpp, 0);
  for (const char* item : {"WC-Element", "Waschtisch-Element", "Urinal-Element"}) dialog.ComboList[0]->addItem(item);
  dialog.ComboList[0]->setListIndex(1);

  Frame* fitting = dialog.Frm[1];
  place(fitting, nullptr, 12, 145, 496, 150);
  fitting->setCaption("Ausstattung");
  const char* options[] = {"Spülkasten 8 cm", "Spülkasten 12 cm", "ohne Spülkasten"};
  for (int i = 0; i < 3; ++i) {
    place(dialog.Options[i], fitting, 14 * tpp, (28 + 28 * i) * tpp, 200 * tpp, 22 * tpp);
    dialog.Options[i]->setCaption(options[i]);
  }
  // Choosing the second option clears the others in the same frame.
  dialog.Options[1]->setValue(true);
  const char* checks[] = {"Schallschutzset", "Befestigungsset für Leichtbauwände"};
  for (int i = 0; i < 2; ++i) {
    place(dialog.Check[i], fitting, 240 * tpp, (28 + 28 * i) * tpp, 240 * tpp, 22 * tpp);
    dialog.Check[i]->setCaption(checks[i]);
  }
  // A value of 1 shows the check box ticked; 0 and 2 are the other accepted values.
  dialog.Check[0]->setValue(1);
  place(dialog.Lbl[4], fitting, 14 * tpp, 116 * tpp, 130 * tpp, 20 * tpp);
  dialog.Lbl[4]->setCaption("Bemerkung");
  place(dialog.Edit[3], fitting, 100 * tpp, 113 * tpp, 380 * tpp, 22 * tpp);
  dialog.Edit[3]->setTextValue("Vorwand raumhoch beplanken");

  const char* captions[] = {"OK", "Abbrechen"};
  const std::string* bitmaps[] = {&okBmp, &cancelBmp};
  for (int i = 0; i < 2; ++i) {
    CommandButton* b = dialog.Button[i];
    // Two 96-pixel buttons at x 304 and 408, leaving an 8-pixel gap.
    place(b, nullptr, 304 + 104 * i, 305, 96, 56);
    b->setCaption(captions[i]);
    b->setPicture(*bitmaps[i], rgbLong(255, 0, 255));
  }
  // Enter clicks the OK button and Escape clicks the cancel button.
  dialog.Button[0]->setDefault(true);
  dialog.Button[1]->setCancel(true);
  dialog.Button[0]->setBold(true);

  dialog.window()->show();
  // The timers run inside app.exec(), so main's locals captured by reference are still alive. The
  // first timer waits for the window to appear before focusing the first field; the second lets
  // the focus be drawn before the capture.
  QTimer::singleShot(300, [&] {
    dialog.Edit[0]->setFocus();
    QTimer::singleShot(200, [&] {
      // The file format follows the suffix of the output name.
      bool saved = dialog.window()->grab().save(out);
      std::printf("%s %s\n", saved ? "saved" : "could not save", out.toLocal8Bit().constData());
      // Quitting ends exec, and its result becomes the program's exit code.
      dialog.unload();
      QApplication::quit();
    });
  });
  return app.exec();
}
