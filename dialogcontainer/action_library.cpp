/*
 * Loads a shared library with dlopen and looks up twelve named exports into entries_, one bind per
 * export. load first drops any earlier library, resolves and checks a path that has a directory
 * part, then opens it and binds each export by name. An export the library lacks leaves its entry
 * null, so loadSet and fullSet report whether the five load exports or all twelve are present
 * before anything is called.
 */
#include "dialogcontainer/action_library.h"

#include <dlfcn.h>

#include <cerrno>

#include "platform/base/paths.h"
#include "platform/base/read_file.h"

namespace kav::container {

namespace {

// dlsym gives null for an absent name, and the cast keeps that null in the entry.
template <typename Fn>
void bind(void* handle, const char* name, Fn* entry) {
  *entry = reinterpret_cast<Fn>(dlsym(handle, name));
}

}  // namespace

ActionLibrary::LoadResult ActionLibrary::load(const std::string& path) {
  // Unloading first means a failed load leaves no library and every entry null, never the previous
  // library's pointers.
  unload();
  // A bare file name is left to the loader's own search.
  std::string file = nativePath(path);
  // Only a path with a '/' is resolved and checked: "foo.so" goes straight to dlopen, "lib/foo.so"
  // is resolved first, and the errno left by the check picks NotFound for ENOENT or ENOTDIR,
  // otherwise NotLoadable.
  if (file.find('/') != std::string::npos) {
    file = resolvePath(file);
    // Only a regular file is loaded: the loader's open of a pipe would wait
    // for a writer.
    if (!isRegularFile(file))
      return errno == ENOENT || errno == ENOTDIR ? LoadResult::NotFound : LoadResult::NotLoadable;
  }
  // RTLD_NOW resolves all symbols at open, so a missing dependency fails here rather than at a
  // later call.
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  // An existing file that dlopen rejects counts as NotLoadable; only an absent one is NotFound.
  if (!handle_) return fileExists(file) ? LoadResult::NotLoadable : LoadResult::NotFound;

  bind(handle_, "SetDataBase", &entries_.setDataBase);
  bind(handle_, "SetDataX", &entries_.setDataX);
  bind(handle_, "SetDialogData", &entries_.setDialogData);
  bind(handle_, "SetDefaultData", &entries_.setDefaultData);
  bind(handle_, "Action", &entries_.action);
  bind(handle_, "DialogInit", &entries_.dialogInit);
  bind(handle_, "DrawPictures", &entries_.drawPictures);
  bind(handle_, "IsLoadAvailable", &entries_.isLoadAvailable);
  bind(handle_, "GetLoadActive", &entries_.getLoadActive);
  bind(handle_, "GetLoadCaption", &entries_.getLoadCaption);
  bind(handle_, "GetLoadValue", &entries_.getLoadValue);
  bind(handle_, "DeleteLoadItem", &entries_.deleteLoadItem);
  return LoadResult::Loaded;
}

void ActionLibrary::unload() {
  if (handle_) dlclose(handle_);
  handle_ = nullptr;
  // Clearing the entries keeps no pointer into the closed library.
  entries_ = ActionEntries{};
}

bool ActionLibrary::loadSet() const {
  const ActionEntries& e = entries_;
  return e.isLoadAvailable && e.getLoadActive && e.getLoadCaption && e.getLoadValue && e.deleteLoadItem;
}

// The full set is the five load exports plus the other seven.
bool ActionLibrary::fullSet() const {
  const ActionEntries& e = entries_;
  return loadSet() && e.setDataBase && e.setDataX && e.setDialogData && e.setDefaultData && e.action &&
         e.dialogInit && e.drawPictures;
}

}  // namespace kav::container
