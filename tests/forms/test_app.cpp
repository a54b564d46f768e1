/*
 * Provides the application the forms tests share. ensureApp creates one QApplication, and a global
 * test environment calls it before any test runs. Its argc and argv are static because
 * QApplication keeps referring to them for as long as it lives. settle runs pending events,
 * including deferred deletions.
 */
#include "tests/forms/test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

namespace kav::forms::testing {

void ensureApp() {
  static int argc = 1;
  static char name[] = "forms_test";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

bool showAndActivate(Form& form) {
  QWidget* w = form.window();
  w->show();
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

namespace {
struct AppEnvironment : ::testing::Environment {
  void SetUp() override { ensureApp(); }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);
}  // namespace

}  // namespace kav::forms::testing
