// The reference for the start-up benchmark: a Qt program that shows one
// empty window and leaves. With --text the window shows one line of text, so
// the program also sets up the system's fonts, as any window with text does.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(800, 600);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    auto* label = new QLabel(QStringLiteral("Willkommen beim Vorwandplaner"), &window);
    label->move(20, 20);
  }
  window.show();
  QTimer::singleShot(0, &application, &QApplication::quit);
  return application.exec();
}
