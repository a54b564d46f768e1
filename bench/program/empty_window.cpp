// The reference for the start-up benchmark: a Qt program that shows one
// empty window and leaves.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(800, 600);
  window.show();
  QTimer::singleShot(0, &application, &QApplication::quit);
  return application.exec();
}
