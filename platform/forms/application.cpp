/*
 * Process-wide Qt settings and queries for the forms layer: the application font, the shared
 * thread pool's size, pending events, the wait cursor and the primary screen's size in twips. Each
 * function acts directly on Qt's global state.
 */
#include "platform/forms/application.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QScreen>
#include <QThreadPool>

#include "platform/forms/form.h"
#include "platform/forms/units.h"

namespace kav::forms {

void useDialogFont() {
  QFont font(QStringLiteral("Liberation Sans"), 9);
  font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  QApplication::setFont(font);
}

// Remembers the pool's limit from before, which the destructor puts back.
OneHelperThread::OneHelperThread() : before_(QThreadPool::globalInstance()->maxThreadCount()) {
  QThreadPool::globalInstance()->setMaxThreadCount(1);
}

OneHelperThread::~OneHelperThread() { QThreadPool::globalInstance()->setMaxThreadCount(before_); }

void doEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool doEventsWithin(const Form& window) {
  // The token is taken before the events run, so the flag stays readable even if the window is
  // deleted meanwhile.
  std::shared_ptr<const bool> loaded = window.loadToken();
  doEvents();
  return *loaded;
}

void setHourglass(bool on) {
  // Without a GUI application there is no cursor to change, so nothing happens.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (on) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  else if (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

namespace {
QSize screenSize() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  QScreen* screen = app ? app->primaryScreen() : nullptr;
  // With no GUI application or no primary screen, 1024 by 768 pixels is assumed.
  return screen ? screen->size() : QSize(1024, 768);
}
}  // namespace

int screenWidth() { return pixelsToTwips(screenSize().width()); }
int screenHeight() { return pixelsToTwips(screenSize().height()); }

}  // namespace kav::forms
