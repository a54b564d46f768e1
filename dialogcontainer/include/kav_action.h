/*
 * kav_action.h - the interface between the dialog-data container
 * (kavOrloServer2) and a manufacturer's action library.
 *
 * An action library is a shared object (ELF, position independent) that the
 * container loads by path with dlopen() and whose entry points it finds by
 * name with dlsym(). It holds the manufacturer's product rules: what a user's
 * entry changes, which values, lists, prices and pictures follow, how a
 * project file is written and read. This header is all a manufacturer needs;
 * it is plain C and compiles as C and as C++.
 *
 * ---------------------------------------------------------------------------
 * 1. The twelve exports
 * ---------------------------------------------------------------------------
 * A library exports these functions with C linkage, by exactly these names
 * (no decoration), with the platform's default C calling convention. Declare
 * each with KAV_ACTION_EXPORT. Any of them may be missing; what the container
 * then does without them:
 *
 *   full set  = all twelve exports
 *   load set  = IsLoadAvailable, GetLoadActive, GetLoadCaption, GetLoadValue,
 *               DeleteLoadItem
 *
 *   container member    needs      without it
 *   Action              full set   returns FALSE, calls nothing
 *   OnInit              full set   does nothing
 *   DrawPictures        full set   does nothing
 *   SetDefaultValue     full set   keeps the default, calls nothing
 *   GetLoadActive/
 *   GetLoadCaption/
 *   GetLoadValue        load set   answers ""
 *   DeleteLoadItem      load set   answers FALSE
 *
 * A missing SetDataX is reported to the user once per load ("could not find
 * Method 'SetDataX'"); other missing exports are not reported.
 *
 * Order of calls: when the library is loaded, SetDataX (the data tables),
 * once. Before each Action, DialogInit, DrawPictures and SetDefaultData the
 * container calls SetDataBase and then SetDialogData, so those calls always
 * see the current database path and the store. The load queries are called
 * alone (nothing is called before them): keep the handles you were given
 * earlier if you need the store there. IsLoadAvailable must be exported for
 * the load set but is never called: the container answers that question from
 * its store (true once the dialog has any entry).
 *
 * Every call arrives on the program's user-interface thread and must return
 * before the program goes on; the program reads what the library wrote right
 * after the call returns. No call is re-entrant.
 *
 * Numbers: every integer is int32_t. Truth values: non-zero is true; the
 * program itself writes -1 for true and 0 for false into the store.
 *
 * ---------------------------------------------------------------------------
 * 2. Handles
 * ---------------------------------------------------------------------------
 * The container hands over its own objects as opaque handles:
 *
 *   kav_string   one text
 *   kav_list     an ordered list of texts (kept in insertion order)
 *   kav_map      a map from text keys to values of one kind (kav_value_kind)
 *   kav_records  an array of records (a record is a kav_map of texts)
 *   kav_canvas   a surface to draw on (see 5.)
 *
 * No C++ object layout crosses this boundary: a library reads and changes the
 * objects only through the function tables of struct kav_host. Every handle
 * starts with a kav_handle_header, so the host's tables can be reached from
 * any handle: kav_host_of(handle).
 *
 * All texts are UTF-8 and NUL-terminated; a NULL text argument means "".
 * A text returned by a table stays valid until the object it belongs to is
 * changed or destroyed; copy it if you need it longer.
 *
 * Ownership: the container owns every object. A library never frees a
 * handle (except the scratch strings it made with string->create); it
 * creates entries through the "create" lookups and removes them with the
 * remove functions, and the container frees what is removed. The
 * handles given to SetDataBase, SetDataX, SetDialogData and SetDefaultData
 * stay valid for the life of the container object (across calls and across a
 * reload of the library); the strings given to Action, DrawPictures and the
 * load queries only during that call. A handle taken from a map, list or
 * record array stays valid until it is removed from its parent.
 *
 * ---------------------------------------------------------------------------
 * 3. The maps the container hands over
 * ---------------------------------------------------------------------------
 * Keys of dialogs and elements are numbers as decimal text: a minus sign for
 * negative numbers, no leading zeros ("-2", "0", "40"); format them with
 * "%ld" / "%d". All keys compare exactly: upper and lower case differ, and
 * "040" is not "40". Maps enumerate their keys in ascending byte order.
 *
 * The store (SetDialogData): every value of the running project.
 *   kav_map  dialogs   "dialog"  -> KAV_VALUE_MAP  (dialog entry)
 *   kav_map  dialog    "element" -> KAV_VALUE_MAP  (element entry)
 *   kav_map  element   "name"    -> KAV_VALUE_LIST (value list)
 * Dialog "-2" holds the values of the main window and the program as a
 * whole; element "0" holds a dialog's own values. Values the program stores
 * for the library include (dialog "-2", element "0"):
 *   "WindowHandle"  the main window's handle (owner of the UI services, 6.)
 * and, under a picture or grid element, "hWnd" (dialog, element) and
 * "Handle" (dialog "-2", element = picture index): window handles as
 * decimal text that name canvases (5.). The product index that the program
 * passes is not part of the store: one set of values serves every product.
 * A value the program reads from the library (dialog "-2", element "0"):
 *   "bActionCancelled"  "-1" when the action just run, a save or an opening
 *                   of the project ("ActionQDLDateiSpeichern",
 *                   "ActionSpeichern", "ActionLaden"), was not carried out:
 *                   the user cancelled its file dialog, or the file could
 *                   not be written or read (tell the user why). The program
 *                   then keeps the project and stops the command (it does
 *                   not leave the project, open another, or count it as
 *                   saved). It does not read the action's result for this:
 *                   without the value it goes on, whatever the result.
 *                   Remove the value (or write "0") when the next action
 *                   starts.
 *
 * The defaults (SetDefaultData): defaults the program set for dialogs.
 *   kav_map  defaults  "dialog"  -> KAV_VALUE_MAP    (default entry)
 *   kav_map  entry     "name"    -> KAV_VALUE_STRING (the default text)
 *
 * The data tables (SetDataX): tables the library publishes for the program's
 * readers. The container keeps them (they outlive the library that filled
 * them and are handed to the next library loaded).
 *   kav_map      tables  "table"    -> KAV_VALUE_RECORDS (record array)
 *   kav_records  array   0..count-1 -> a record (kav_map) or a null record
 *   kav_map      record  "field"    -> KAV_VALUE_STRING  (text, or null)
 * A key may hold no value ("null", see kav_map_api.put_null): a null record
 * array or a null field reads as absent.
 */
#ifndef KAV_ACTION_H
#define KAV_ACTION_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KAV_ACTION_ABI_VERSION 1

#ifdef __cplusplus
#define KAV_ACTION_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define KAV_ACTION_EXPORT __attribute__((visibility("default")))
#endif

typedef int32_t kav_bool; /* non-zero is true */

typedef struct kav_host kav_host;
typedef struct kav_string kav_string;
typedef struct kav_list kav_list;
typedef struct kav_map kav_map;
typedef struct kav_records kav_records;
typedef struct kav_canvas kav_canvas;

/* The first member of every handle. */
typedef struct kav_handle_header {
  const kav_host* host;
} kav_handle_header;

/* The host's function tables, reached from any handle the container gave. */
static inline const kav_host* kav_host_of(const void* handle) {
  return handle ? ((const kav_handle_header*)handle)->host : (const kav_host*)0;
}

/* ---------------------------------------------------------------------------
 * 4. Strings, lists, maps, record arrays
 * ------------------------------------------------------------------------- */

typedef struct kav_string_api {
  /* The text; never NULL. */
  const char* (*get)(kav_string* s);
  /* Its length in bytes. */
  int32_t (*length)(kav_string* s);
  void (*set)(kav_string* s, const char* text);
  void (*append)(kav_string* s, const char* text);
  /* A scratch string of the library's own (for example to receive a path
   * from the file dialogs); free it with destroy. */
  kav_string* (*create)(const char* text);
  void (*destroy)(kav_string* s);
} kav_string_api;

typedef struct kav_list_api {
  int32_t (*count)(kav_list* list);
  /* The text at index (0 = the first); NULL when index is outside the list. */
  const char* (*at)(kav_list* list, int32_t index);
  /* Adds text at the end. */
  void (*append)(kav_list* list, const char* text);
  /* Inserts before index; index == count appends. False outside 0..count. */
  kav_bool (*insert)(kav_list* list, int32_t index, const char* text);
  /* Replaces the text at index. False outside the list. */
  kav_bool (*set)(kav_list* list, int32_t index, const char* text);
  /* Removes the text at index. False outside the list. */
  kav_bool (*remove)(kav_list* list, int32_t index);
  /* Removes every text (the list stays, with a count of 0). */
  void (*clear)(kav_list* list);
} kav_list_api;

/* What a map's keys hold. Fixed per map by the container (see 3.). */
typedef enum kav_value_kind {
  KAV_VALUE_MAP = 1,     /* kav_map */
  KAV_VALUE_LIST = 2,    /* kav_list */
  KAV_VALUE_STRING = 3,  /* kav_string */
  KAV_VALUE_RECORDS = 4  /* kav_records */
} kav_value_kind;

/* The "create" argument of the lookups. */
#define KAV_FIND 0   /* NULL when the key is absent or holds no value */
#define KAV_CREATE 1 /* an empty value is inserted when the key is absent or null */

typedef struct kav_map_api {
  /* The kind of value this map holds (kav_value_kind). */
  int32_t (*value_kind)(kav_map* map);
  /* The number of keys (null keys included). */
  int32_t (*count)(kav_map* map);
  /* Whether key is present (also when it holds no value). */
  kav_bool (*contains)(kav_map* map, const char* key);
  /* Enumeration in ascending byte order: after == NULL gives the first key,
   * otherwise the first key greater than after; NULL at the end. The text
   * stays valid until that key is removed, so a loop may remove the key it
   * stands on after taking the next one. */
  const char* (*next_key)(kav_map* map, const char* after);
  /* Typed lookups. Each returns NULL when the map holds another kind of
   * value, and otherwise as "create" says. */
  kav_map* (*map)(kav_map* map, const char* key, int32_t create);
  kav_list* (*list)(kav_map* map, const char* key, int32_t create);
  kav_string* (*string)(kav_map* map, const char* key, int32_t create);
  kav_records* (*records)(kav_map* map, const char* key, int32_t create);
  /* Sets key to hold no value (destroying an earlier value). */
  void (*put_null)(kav_map* map, const char* key);
  /* Removes key and destroys its value. False when it was absent. */
  kav_bool (*remove)(kav_map* map, const char* key);
} kav_map_api;

typedef struct kav_records_api {
  int32_t (*count)(kav_records* records);
  /* The record at index; NULL for a null record or outside the array. */
  kav_map* (*at)(kav_records* records, int32_t index);
  /* Adds an empty record (a map of texts) at the end and returns it. */
  kav_map* (*append)(kav_records* records);
  /* Adds a null record at the end. */
  void (*append_null)(kav_records* records);
  /* Removes the record at index; false outside the array. */
  kav_bool (*remove)(kav_records* records, int32_t index);
  void (*clear)(kav_records* records);
} kav_records_api;

/* ---------------------------------------------------------------------------
 * 5. Drawing (for DrawPictures)
 * ---------------------------------------------------------------------------
 * The program stores window handles of its picture boxes and panels in the
 * store as decimal text ("hWnd", "Handle"). Each names a canvas that the
 * host paints: open it with the handle text, draw, and close it; the host
 * shows the picture when the canvas is closed. open returns NULL when the
 * host knows no canvas for the handle (for example when no window is shown);
 * draw nothing then.
 *
 * Coordinates are pixels of the canvas, origin top left, y downwards.
 * Rectangles and ellipses take left, top, right, bottom (right and bottom
 * excluded). Shapes are outlined with the pen and filled with the brush.
 * Colours are 0x00BBGGRR (KAV_RGB). The canvas starts with a black solid pen
 * of width 1, a white solid brush, black text and the host's default font.
 * Bitmap paths may use "\" and are matched without regard to letter case. */

typedef uint32_t kav_color;
#define KAV_RGB(r, g, b) ((kav_color)(((uint32_t)(r) & 0xffu) | (((uint32_t)(g) & 0xffu) << 8) | (((uint32_t)(b) & 0xffu) << 16)))

typedef struct kav_point {
  int32_t x;
  int32_t y;
} kav_point;

typedef enum kav_pen_style {
  KAV_PEN_SOLID = 0,
  KAV_PEN_DASH = 1,
  KAV_PEN_DOT = 2,
  KAV_PEN_NONE = 5 /* no outline */
} kav_pen_style;

typedef enum kav_brush_style {
  KAV_BRUSH_SOLID = 0,
  KAV_BRUSH_NONE = 1 /* no filling */
} kav_brush_style;

#define KAV_FONT_BOLD 1
#define KAV_FONT_ITALIC 2
#define KAV_FONT_UNDERLINE 4

typedef struct kav_canvas_api {
  /* A canvas for a window handle's decimal text; NULL when there is none. */
  kav_canvas* (*open)(const char* window_handle);
  /* Shows what was drawn and frees the canvas. */
  void (*close)(kav_canvas* canvas);
  int32_t (*width)(kav_canvas* canvas);
  int32_t (*height)(kav_canvas* canvas);
  /* Fills the whole canvas with color. */
  void (*clear)(kav_canvas* canvas, kav_color color);
  void (*set_pen)(kav_canvas* canvas, kav_color color, int32_t width, int32_t style);
  void (*set_brush)(kav_canvas* canvas, kav_color color, int32_t style);
  /* face "" keeps the host's default face; height in pixels; KAV_FONT_* flags. */
  void (*set_font)(kav_canvas* canvas, const char* face, int32_t height, int32_t flags);
  void (*set_text_color)(kav_canvas* canvas, kav_color color);
  void (*line)(kav_canvas* canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
  void (*rectangle)(kav_canvas* canvas, int32_t left, int32_t top, int32_t right, int32_t bottom);
  void (*ellipse)(kav_canvas* canvas, int32_t left, int32_t top, int32_t right, int32_t bottom);
  /* Closed and filled. */
  void (*polygon)(kav_canvas* canvas, const kav_point* points, int32_t count);
  /* Open, not filled. */
  void (*polyline)(kav_canvas* canvas, const kav_point* points, int32_t count);
  /* Text with its top left corner at x, y, in the text colour, no background. */
  void (*text)(kav_canvas* canvas, int32_t x, int32_t y, const char* text);
  /* The width in pixels that text would take in the current font. */
  int32_t (*text_width)(kav_canvas* canvas, const char* text);
  /* Draws a bitmap file (BMP, PNG) into the rectangle left, top, left + width,
   * top + height; width or height 0 takes the bitmap's own size. False when
   * the file cannot be read. */
  kav_bool (*bitmap)(kav_canvas* canvas, const char* path, int32_t left, int32_t top, int32_t width, int32_t height);
} kav_canvas_api;

/* ---------------------------------------------------------------------------
 * 6. Talking to the user
 * ---------------------------------------------------------------------------
 * Message boxes and file dialogs, owned by the program's main window (the
 * handle stored as "WindowHandle", dialog "-2", element "0"). Styles and
 * answers have the values long known from the Windows message box. */

#define KAV_MB_OK 0x0
#define KAV_MB_OKCANCEL 0x1
#define KAV_MB_ABORTRETRYIGNORE 0x2
#define KAV_MB_YESNOCANCEL 0x3
#define KAV_MB_YESNO 0x4
#define KAV_MB_RETRYCANCEL 0x5
#define KAV_MB_ICONERROR 0x10
#define KAV_MB_ICONQUESTION 0x20
#define KAV_MB_ICONWARNING 0x30
#define KAV_MB_ICONINFORMATION 0x40
#define KAV_MB_DEFBUTTON2 0x100
#define KAV_MB_DEFBUTTON3 0x200

#define KAV_IDOK 1
#define KAV_IDCANCEL 2
#define KAV_IDABORT 3
#define KAV_IDRETRY 4
#define KAV_IDIGNORE 5
#define KAV_IDYES 6
#define KAV_IDNO 7

typedef struct kav_ui_api {
  /* Shows a message box; the answer is one of KAV_ID*. */
  int32_t (*message_box)(const char* text, const char* title, int32_t style);
  /* Open and save dialogs. filter: "Description|pattern|Description|pattern"
   * (patterns like "*.qdl;*.QDL"); default_ext without "."; path holds the
   * proposed file name on entry and receives the chosen path. False (path
   * unchanged) when the user cancels. The save dialog asks before it
   * overwrites, the open dialog accepts only existing files. */
  kav_bool (*open_file)(const char* title, const char* filter, const char* initial_folder, const char* default_ext,
                        kav_string* path);
  kav_bool (*save_file)(const char* title, const char* filter, const char* initial_folder, const char* default_ext,
                        kav_string* path);
} kav_ui_api;

/* Work the user waits for (drawing many pictures): the program shows text,
 * a bar of `steps` steps and a button to cancel, owned by the main window,
 * until end. step reports the steps done and answers false once the user
 * cancelled; the library then stops, calls end and says what it left out. */
typedef struct kav_progress_api {
  void (*begin)(const char* text, int32_t steps);
  kav_bool (*step)(int32_t done);
  void (*end)(void);
} kav_progress_api;

/* ---------------------------------------------------------------------------
 * 7. The host
 * ------------------------------------------------------------------------- */

struct kav_host {
  uint32_t abi_version; /* KAV_ACTION_ABI_VERSION of the host */
  uint32_t size;        /* sizeof(kav_host) of the host; later versions only add members at the end */
  const kav_string_api* string;
  const kav_list_api* list;
  const kav_map_api* map;
  const kav_records_api* records;
  const kav_canvas_api* canvas;
  const kav_ui_api* ui;
  /* Since size covers it (hosts built before it lack it): */
  const kav_progress_api* progress;
};

/* ---------------------------------------------------------------------------
 * 8. The exports, in the order the container binds them
 * ------------------------------------------------------------------------- */

/* The dialog database's path (set by the program), before each Action,
 * DialogInit, DrawPictures and SetDefaultData. */
typedef void (*kav_SetDataBase_fn)(kav_string* database_path);
/* The data tables (3.), once after each load. */
typedef void (*kav_SetDataX_fn)(kav_map* tables);
/* The store (3.), before each Action, DialogInit, DrawPictures and
 * SetDefaultData. */
typedef void (*kav_SetDialogData_fn)(kav_map* dialogs);
/* The defaults (3.), after the program set a default. */
typedef void (*kav_SetDefaultData_fn)(kav_map* defaults);
/* Runs an action: name is "Action" followed by an element number, a command
 * key or a fixed name ("ActionStart", "ActionQDLDateiSpeichern", ...). product
 * and dialog are the program's current ones. Changes to name are discarded.
 * The result reaches the program as a truth value (non-zero is true). */
typedef int32_t (*kav_Action_fn)(int32_t product, int32_t dialog, kav_string* name);
/* A dialog was just built and shown. */
typedef void (*kav_DialogInit_fn)(int32_t dialog);
/* Draw the pictures of the current dialog: first as decimal text (the
 * program passes its current product), second, third and fourth as the
 * program passed them (second: the grid's number or 0). */
typedef void (*kav_DrawPictures_fn)(kav_string* first, int32_t second, int32_t third, int32_t fourth);
/* Needed for the load set; never called. */
typedef int32_t (*kav_IsLoadAvailable_fn)(int32_t product, int32_t dialog);
/* Load queries for an element of the dialog being copied: write the
 * answer into the empty string given. */
typedef void (*kav_GetLoadActive_fn)(int32_t element, kav_string* answer);
typedef void (*kav_GetLoadCaption_fn)(int32_t element, kav_string* answer);
typedef void (*kav_GetLoadValue_fn)(int32_t element, kav_string* answer);
/* Deletes a load item; the result as a truth value. */
typedef int32_t (*kav_DeleteLoadItem_fn)(int32_t item);

#ifndef KAV_ACTION_HOST
/* Prototypes for the library's own definitions. */
KAV_ACTION_EXPORT void SetDataBase(kav_string* database_path);
KAV_ACTION_EXPORT void SetDataX(kav_map* tables);
KAV_ACTION_EXPORT void SetDialogData(kav_map* dialogs);
KAV_ACTION_EXPORT void SetDefaultData(kav_map* defaults);
KAV_ACTION_EXPORT int32_t Action(int32_t product, int32_t dialog, kav_string* name);
KAV_ACTION_EXPORT void DialogInit(int32_t dialog);
KAV_ACTION_EXPORT void DrawPictures(kav_string* first, int32_t second, int32_t third, int32_t fourth);
KAV_ACTION_EXPORT int32_t IsLoadAvailable(int32_t product, int32_t dialog);
KAV_ACTION_EXPORT void GetLoadActive(int32_t element, kav_string* answer);
KAV_ACTION_EXPORT void GetLoadCaption(int32_t element, kav_string* answer);
KAV_ACTION_EXPORT void GetLoadValue(int32_t element, kav_string* answer);
KAV_ACTION_EXPORT int32_t DeleteLoadItem(int32_t item);
#endif

#ifdef __cplusplus
}
#endif

#endif /* KAV_ACTION_H */
