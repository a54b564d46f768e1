#pragma once
// A manufacturer's action library, loaded by path and bound export by
// export. A missing export leaves its entry null; the container checks the
// full set (all twelve) or the load set (the five load exports) before it
// forwards a call.

#include <string>

#include "dialogcontainer/handles.h"

namespace kav::container {

struct ActionEntries {
  kav_SetDataBase_fn setDataBase = nullptr;
  kav_SetDataX_fn setDataX = nullptr;
  kav_SetDialogData_fn setDialogData = nullptr;
  kav_SetDefaultData_fn setDefaultData = nullptr;
  kav_Action_fn action = nullptr;
  kav_DialogInit_fn dialogInit = nullptr;
  kav_DrawPictures_fn drawPictures = nullptr;
  kav_IsLoadAvailable_fn isLoadAvailable = nullptr;
  kav_GetLoadActive_fn getLoadActive = nullptr;
  kav_GetLoadCaption_fn getLoadCaption = nullptr;
  kav_GetLoadValue_fn getLoadValue = nullptr;
  kav_DeleteLoadItem_fn deleteLoadItem = nullptr;
};

class ActionLibrary {
 public:
  enum class LoadResult { Loaded, NotFound, NotLoadable };

  ActionLibrary() = default;
  ~ActionLibrary() { unload(); }
  ActionLibrary(const ActionLibrary&) = delete;
  ActionLibrary& operator=(const ActionLibrary&) = delete;

  // Unloads the current library (without telling it), then loads and binds
  // the file at `path` ("\" separators and letter case as the data has them).
  LoadResult load(const std::string& path);
  void unload();

  bool loaded() const { return handle_ != nullptr; }
  bool fullSet() const;
  bool loadSet() const;
  const ActionEntries& entries() const { return entries_; }

 private:
  void* handle_ = nullptr;
  ActionEntries entries_;
};

}  // namespace kav::container
