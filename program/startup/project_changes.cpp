#include "program/startup/project_changes.h"

#include <algorithm>
#include <vector>

#include "program/startup/app_state.h"

namespace kav::program {
namespace {

struct Noted {
  container::ListDigests saved;
  std::vector<FoundProject*> found;
  int builds = 0;  // the builds under way, one inside another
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

}  // namespace

container::ListDigests projectLists() {
  const container::ProjectDigest* digest = container::projectDigestOf(app().DialogContainer.get());
  return digest ? digest->listDigests(container::whereTheUserStands()) : container::ListDigests{};
}

void noteProjectSaved() { noted().saved = projectLists(); }

FoundProject::FoundProject() : found_(projectLists()) { noted().found.push_back(this); }

FoundProject::~FoundProject() { std::erase(noted().found, this); }

bool FoundProject::changed() const {
  const container::ListDigests now = projectLists();
  const container::ListDigests& saved = noted().saved;
  auto changedList = [&](const std::string& key, uint64_t digest) {
    return digest != digestOf(found_, key) && digest != digestOf(saved, key);
  };
  for (const auto& [key, digest] : now)
    if (changedList(key, digest)) return true;
  // A list that is gone.
  for (const auto& [key, digest] : found_)
    if (!now.count(key) && changedList(key, 0)) return true;
  return false;
}

// Only while a window or a command notes what it found: the lists are read
// before and after the build.
DialogBuildScope::DialogBuildScope() {
  Noted& n = noted();
  if (n.builds++ != 0 || n.found.empty()) return;
  before_ = projectLists();
  noting_ = true;
}

// What the build changed (a build inside it included) is taken into what
// the windows and commands under way found.
DialogBuildScope::~DialogBuildScope() {
  Noted& n = noted();
  if (--n.builds != 0 || !noting_) return;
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
