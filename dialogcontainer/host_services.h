#pragma once
// The host services an action library reaches through kav_host: drawing on
// the program's canvases and talking to the user. Message boxes and file
// dialogs are owned by the main window whose handle the store of the
// container that is calling the library holds.

#include "dialogcontainer/handles.h"

namespace kav::container {

class DialogStore;

const kav_canvas_api* canvasTable();
const kav_ui_api* uiTable();
const kav_progress_api* progressTable();

// Marks the store whose library is running, for the owner of its dialogs.
class ActiveStore {
 public:
  explicit ActiveStore(const DialogStore& store);
  ~ActiveStore();
  ActiveStore(const ActiveStore&) = delete;
  ActiveStore& operator=(const ActiveStore&) = delete;

 private:
  const DialogStore* previous_;
};

}  // namespace kav::container
