/*
 * Implements the function tables that action libraries reach through kav_host: drawing on
 * canvases, message boxes, file dialogs and progress. Each table is a constant struct of plain
 * functions that turn C arguments into the container's C++ types and forward them to the canvas
 * provider or to the host UI. A canvas handle owns its Canvas from canvasOpen until canvasClose
 * finishes and deletes it. The owner window of dialogs comes from the DialogStore currently marked
 * by an ActiveStore object, and the owner is empty while no store is marked.
 */
#include "dialogcontainer/host_services.h"

#include "dialogcontainer/canvas.h"
#include "dialogcontainer/dialog_store.h"
#include "platform/base/paths.h"
#include "platform/ui/host_ui.h"

namespace kav::container {

namespace {

// A function-local static returned by reference, so ActiveStore can assign it. It starts null,
// which makes owner() answer an empty string until a store is marked.
const DialogStore*& activeStore() {
  static const DialogStore* store = nullptr;
  return store;
}

// Turns a NULL text argument into an empty string, as the interface requires.
std::string text(const char* s) { return s ? std::string(s) : std::string(); }

// Canvases.

class CanvasHandle : public kav_canvas {
 public:
  // The kav_canvas base carries the host pointer in its header, so kav_host_of works on the
  // handle. The handle owns the Canvas, and deleting the handle frees the canvas.
  explicit CanvasHandle(std::unique_ptr<Canvas> c) : kav_canvas{{hostTable()}}, canvas(std::move(c)) {}
  std::unique_ptr<Canvas> canvas;
};

// c must be a handle from canvasOpen that has not yet been closed, because the cast and the
// dereference are not checked.
Canvas& of(kav_canvas* c) { return *static_cast<CanvasHandle*>(c)->canvas; }

std::vector<CanvasPoint> points(const kav_point* p, int32_t count) {
  std::vector<CanvasPoint> out;
  // A NULL array gives an empty vector whatever count is. A zero or negative count also gives an
  // empty vector.
  for (int32_t i = 0; p && i < count; ++i) out.push_back({p[i].x, p[i].y});
  return out;
}

kav_canvas* canvasOpen(const char* windowHandle) {
  CanvasProvider* provider = canvasProvider();
  // With no provider, or when the provider opens nothing for the handle text, the library receives
  // NULL and is expected to draw nothing.
  if (!provider) return nullptr;
  std::unique_ptr<Canvas> canvas = provider->open(text(windowHandle));
  return canvas ? new CanvasHandle(std::move(canvas)) : nullptr;
}
void canvasClose(kav_canvas* c) {
  if (!c) return;
  // finish runs before the delete, while the Canvas still exists.
  of(c).finish();
  delete static_cast<CanvasHandle*>(c);
}
int32_t canvasWidth(kav_canvas* c) { return of(c).width(); }
int32_t canvasHeight(kav_canvas* c) { return of(c).height(); }
void canvasClear(kav_canvas* c, kav_color color) { of(c).clear(color); }
void canvasSetPen(kav_canvas* c, kav_color color, int32_t width, int32_t style) { of(c).setPen(color, width, style); }
void canvasSetBrush(kav_canvas* c, kav_color color, int32_t style) { of(c).setBrush(color, style); }
void canvasSetFont(kav_canvas* c, const char* face, int32_t height, int32_t flags) {
  of(c).setFont(text(face), height, flags);
}
void canvasSetTextColor(kav_canvas* c, kav_color color) { of(c).setTextColor(color); }
void canvasLine(kav_canvas* c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) { of(c).line(x1, y1, x2, y2); }
void canvasRectangle(kav_canvas* c, int32_t l, int32_t t, int32_t r, int32_t b) { of(c).rectangle(l, t, r, b); }
void canvasEllipse(kav_canvas* c, int32_t l, int32_t t, int32_t r, int32_t b) { of(c).ellipse(l, t, r, b); }
void canvasPolygon(kav_canvas* c, const kav_point* p, int32_t n) { of(c).polygon(points(p, n)); }
void canvasPolyline(kav_canvas* c, const kav_point* p, int32_t n) { of(c).polyline(points(p, n)); }
void canvasText(kav_canvas* c, int32_t x, int32_t y, const char* t) { of(c).text(x, y, text(t)); }
int32_t canvasTextWidth(kav_canvas* c, const char* t) { return of(c).textWidth(text(t)); }
kav_bool canvasBitmap(kav_canvas* c, const char* path, int32_t left, int32_t top, int32_t width, int32_t height) {
  // The library's path goes through nativePath and then resolvePath before the canvas reads it.
  // The bool result becomes 1 or 0.
  return of(c).bitmap(resolvePath(nativePath(text(path))), left, top, width, height) ? 1 : 0;
}

// The initialisation is positional, so the entries must follow the member order of kav_canvas_api.
const kav_canvas_api kCanvasApi{canvasOpen,      canvasClose,        canvasWidth,    canvasHeight,   canvasClear,
                                canvasSetPen,    canvasSetBrush,     canvasSetFont,  canvasSetTextColor,
                                canvasLine,      canvasRectangle,    canvasEllipse,  canvasPolygon,
                                canvasPolyline,  canvasText,         canvasTextWidth, canvasBitmap};

// Talking to the user.

std::string owner() {
  const DialogStore* store = activeStore();
  // The main window's handle is read from dialog -2, element 0. With no active store the answer is
  // empty.
  return store ? store->get(-2, 0, "WindowHandle", -1) : std::string();
}

ui::Buttons buttonsOf(int32_t style) {
  // The low four bits pick the buttons. For example, 0x24 masks to 4 and gives YesNo. An unknown
  // value such as 6 falls back to Ok.
  switch (style & 0xf) {
    case KAV_MB_OKCANCEL: return ui::Buttons::OkCancel;
    case KAV_MB_ABORTRETRYIGNORE: return ui::Buttons::AbortRetryIgnore;
    case KAV_MB_YESNOCANCEL: return ui::Buttons::YesNoCancel;
    case KAV_MB_YESNO: return ui::Buttons::YesNo;
    case KAV_MB_RETRYCANCEL: return ui::Buttons::RetryCancel;
    default: return ui::Buttons::Ok;
  }
}

ui::Icon iconOf(int32_t style) {
  // Bits 4 to 7 pick the icon. For example, 0x24 masks to 0x20 and gives Question.
  switch (style & 0xf0) {
    case KAV_MB_ICONERROR: return ui::Icon::Error;
    case KAV_MB_ICONQUESTION: return ui::Icon::Question;
    case KAV_MB_ICONWARNING: return ui::Icon::Warning;
    case KAV_MB_ICONINFORMATION: return ui::Icon::Information;
    default: return ui::Icon::None;
  }
}

int32_t answerCode(ui::Answer a) {
  switch (a) {
    case ui::Answer::Ok: return KAV_IDOK;
    case ui::Answer::Cancel: return KAV_IDCANCEL;
    case ui::Answer::Abort: return KAV_IDABORT;
    case ui::Answer::Retry: return KAV_IDRETRY;
    case ui::Answer::Ignore: return KAV_IDIGNORE;
    case ui::Answer::Yes: return KAV_IDYES;
    case ui::Answer::No: return KAV_IDNO;
  }
  // Reached only for an Answer value that none of the cases name, which is reported as Cancel.
  return KAV_IDCANCEL;
}

int32_t uiMessageBox(const char* t, const char* title, int32_t style) {
  ui::MessageRequest r;
  r.text = text(t);
  r.title = text(title);
  r.buttons = buttonsOf(style);
  r.icon = iconOf(style);
  // Bits 8 to 11 give the default button as an index from zero. KAV_MB_DEFBUTTON2 (0x100) gives 1
  // and KAV_MB_DEFBUTTON3 (0x200) gives 2.
  r.defaultButton = (style >> 8) & 0xf;
  r.owner = owner();
  // A library's question of Yes and No is answered with a button, as on the
  // system the libraries are written for: what its "No" does only the
  // library knows.
  r.escapeAnswers = r.buttons != ui::Buttons::YesNo;
  return answerCode(ui::hostUi().messageBox(r));
}

kav_bool fileDialog(bool save, const char* title, const char* filter, const char* folder, const char* ext,
                    kav_string* path) {
  ui::FileDialogRequest r;
  r.save = save;
  r.title = text(title);
  r.filter = text(filter);
  r.initialFolder = text(folder);
  r.defaultExtension = text(ext);
  // With a NULL path the dialog proposes no name, and the chosen path is not written back,
  // although 1 is still returned.
  if (path) r.fileName = asText(path)->value;
  r.pathMustExist = true;
  // The open dialog accepts only existing files. The save dialog may name a new file, but its
  // folder must exist.
  r.fileMustExist = !save;
  r.overwritePrompt = save;
  r.owner = owner();
  std::optional<std::string> chosen = ui::chooseFile(r);
  // On cancel, path keeps its proposed text.
  if (!chosen) return 0;
  if (path) asText(path)->value = *chosen;
  return 1;
}
kav_bool uiOpenFile(const char* title, const char* filter, const char* folder, const char* ext, kav_string* path) {
  return fileDialog(false, title, filter, folder, ext, path);
}
kav_bool uiSaveFile(const char* title, const char* filter, const char* folder, const char* ext, kav_string* path) {
  return fileDialog(true, title, filter, folder, ext, path);
}

const kav_ui_api kUiApi{uiMessageBox, uiOpenFile, uiSaveFile};

void progressBegin(const char* t, int32_t steps) {
  ui::ProgressRequest r;
  r.text = text(t);
  r.steps = steps;
  r.owner = owner();
  ui::hostUi().beginProgress(r);
}
// A false answer from the host UI becomes 0, which tells the library that the user cancelled.
kav_bool progressStep(int32_t done) { return ui::hostUi().stepProgress(done) ? 1 : 0; }
void progressEnd() { ui::hostUi().endProgress(); }

const kav_progress_api kProgressApi{progressBegin, progressStep, progressEnd};

}  // namespace

// These return the addresses of static tables, which stay valid for the life of the program.
const kav_canvas_api* canvasTable() { return &kCanvasApi; }
const kav_ui_api* uiTable() { return &kUiApi; }
const kav_progress_api* progressTable() { return &kProgressApi; }

// Saves the store marked before and marks this one. The destructor restores the saved store, so
// nested ActiveStore objects must end in reverse order, as scoped objects do.
ActiveStore::ActiveStore(const DialogStore& store) : previous_(activeStore()) { activeStore() = &store; }
ActiveStore::~ActiveStore() { activeStore() = previous_; }

}  // namespace kav::container
