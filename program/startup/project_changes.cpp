#include "program/startup/project_changes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <algorithm>
#include <vector>

#include "program/startup/app_state.h"

namespace kav::program {
namespace {

struct Noted {
  container::ListDigests saved;
  // Whether `saved` holds the project as it was saved; unknown once the user
  // changed it before it was read.
  bool savedKnown = false;
  std::vector<FoundProject*> found;
  int writing = 0;  // the program's own writes under way, one inside another
};

Noted& noted() {
  static Noted n;
  return n;
}

// The digest of a list, 0 for one that is absent (or empty).
uint64_t digestOf(const container::ListDigests& lists, const std::string& key) {
  const auto it = lists.find(key);
  return it == lists.end() ? 0 : it->second;
}

// Reads the project as saved when the user first acts after the save: what
// the program wrote meanwhile is part of it, what he does from then on is
// not. Watches the application's events only while the save is unread.
class SavedProject : public QObject {
 public:
  static SavedProject& instance() {
    static SavedProject watcher;
    return watcher;
  }

  void saved() {
    Noted& n = noted();
    n.saved.clear();
    n.savedKnown = false;
    if (unread_) return;
    unread_ = true;
    if (QCoreApplication* application = QCoreApplication::instance()) {
      application->installEventFilter(this);
      watching_ = application;
    }
  }

  // What the user saved is read now, if it is still unread.
  void read(const container::ListDigests* now = nullptr) {
    if (!unread_) return;
    unread_ = false;
    if (watching_) watching_->removeEventFilter(this);
    watching_ = nullptr;
    Noted& n = noted();
    if (app().bProjectModified == -1) return;
    n.saved = now ? *now : projectLists();
    n.savedKnown = true;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
      case QEvent::Wheel:
      case QEvent::InputMethod:
      case QEvent::ContextMenu:
      case QEvent::Drop:
      case QEvent::TouchBegin:
        read();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  bool unread_ = false;
  QCoreApplication* watching_ = nullptr;
};

}  // namespace

container::ListDigests projectLists() {
  const container::ProjectDigest* digest = container::projectDigestOf(app().DialogContainer.get());
  return digest ? digest->listDigests(container::whereTheUserStands()) : container::ListDigests{};
}

void noteProjectSaved() { SavedProject::instance().saved(); }

// A window or a command that comes before any input of the user's (one a
// program runs) finds the project as it was saved.
FoundProject::FoundProject() : found_(projectLists()) {
  SavedProject::instance().read(&found_);
  noted().found.push_back(this);
}

FoundProject::~FoundProject() { std::erase(noted().found, this); }

bool FoundProject::changed() const {
  const container::ListDigests now = projectLists();
  const Noted& n = noted();
  auto changedList = [&](const std::string& key, uint64_t digest) {
    return digest != digestOf(found_, key) && (!n.savedKnown || digest != digestOf(n.saved, key));
  };
  for (const auto& [key, digest] : now)
    if (changedList(key, digest)) return true;
  // A list that is gone.
  for (const auto& [key, digest] : found_)
    if (!now.count(key) && changedList(key, 0)) return true;
  return false;
}

// Only while a window or a command notes what it found: the lists are read
// before and after the writes.
OwnWrites::OwnWrites() {
  Noted& n = noted();
  if (n.writing++ != 0 || n.found.empty()) return;
  before_ = projectLists();
  noting_ = true;
}

// What the program wrote (inside it too) is taken into what the windows and
// commands under way found.
OwnWrites::~OwnWrites() {
  Noted& n = noted();
  if (--n.writing != 0 || !noting_) return;
  const container::ListDigests after = projectLists();
  auto take = [&](const std::string& key, uint64_t digest) {
    for (FoundProject* f : n.found) {
      if (digest == 0) {
        f->found_.erase(key);
      } else {
        f->found_[key] = digest;
      }
    }
  };
  for (const auto& [key, digest] : after)
    if (digest != digestOf(before_, key)) take(key, digest);
  for (const auto& [key, digest] : before_)
    if (!after.count(key)) take(key, 0);
}

}  // namespace kav::program
