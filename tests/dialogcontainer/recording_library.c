/* An action library for the container's tests. It records every call with
 * its arguments (RecordedCalls() gives them back, one line each) and, on
 * some actions, reads and changes the container's objects in place. Built
 * three times: complete, without DrawPictures, and without SetDataX. */

#define _POSIX_C_SOURCE 200809L /* open_memstream */

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kav_action.h"

static char* g_log;
static size_t g_logSize;
static kav_map* g_dialogs;
static kav_map* g_tables;
static char* g_dump; /* DumpDialogData's text */

KAV_ACTION_EXPORT const char* RecordedCalls(void) { return g_log ? g_log : ""; }

/* Whether GetLoadCaption and GetLoadValue answer (they do unless a test
 * that needs the stored values turns them off). */
static int g_loadAnswers = 1;
KAV_ACTION_EXPORT void SetLoadAnswers(int on) { g_loadAnswers = on; }

KAV_ACTION_EXPORT void ClearRecordedCalls(void) {
  free(g_log);
  g_log = NULL;
  g_logSize = 0;
}

/* The record goes with the library when the container unloads it. */
__attribute__((destructor)) static void release_record(void) {
  ClearRecordedCalls();
  free(g_dump);
}

static void record(const char* format, ...) __attribute__((format(printf, 1, 2)));
static void record(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  size_t n = strlen(line);
  char* grown = (char*)realloc(g_log, g_logSize + n + 2);
  if (!grown) return;
  g_log = grown;
  memcpy(g_log + g_logSize, line, n);
  g_logSize += n;
  g_log[g_logSize++] = '\n';
  g_log[g_logSize] = 0;
}

static const kav_host* host(void) { return kav_host_of(g_dialogs); }

/* Everything the container's dialog data holds, as the library sees it: a
 * line "dialog element name: text | text ..." for each value list, in the
 * maps' order. The text stays until the next call. */
KAV_ACTION_EXPORT const char* DumpDialogData(void) {
  free(g_dump);
  g_dump = NULL;
  size_t size = 0;
  FILE* out = open_memstream(&g_dump, &size);
  if (!out) return "";
  const kav_map_api* m = g_dialogs ? host()->map : NULL;
  for (const char* d = m ? m->next_key(g_dialogs, NULL) : NULL; d; d = m->next_key(g_dialogs, d)) {
    kav_map* dialog = m->map(g_dialogs, d, KAV_FIND);
    for (const char* e = dialog ? m->next_key(dialog, NULL) : NULL; e; e = m->next_key(dialog, e)) {
      kav_map* element = m->map(dialog, e, KAV_FIND);
      for (const char* n = element ? m->next_key(element, NULL) : NULL; n; n = m->next_key(element, n)) {
        kav_list* list = m->list(element, n, KAV_FIND);
        fprintf(out, "%s %s %s:", d, e, n);
        int32_t count = list ? host()->list->count(list) : 0;
        for (int32_t i = 0; i < count; ++i) fprintf(out, "%s %s", i ? " |" : "", host()->list->at(list, i));
        fputc('\n', out);
      }
    }
  }
  fclose(out);
  return g_dump ? g_dump : "";
}

/* The value list at dialog, element, name; NULL when absent and not created. */
static kav_list* value_list(int32_t dialog, int32_t element, const char* name, int32_t create) {
  char dialogKey[16], elementKey[16];
  if (!g_dialogs) return NULL;
  snprintf(dialogKey, sizeof dialogKey, "%ld", (long)dialog);
  snprintf(elementKey, sizeof elementKey, "%ld", (long)element);
  kav_map* d = host()->map->map(g_dialogs, dialogKey, create);
  kav_map* e = d ? host()->map->map(d, elementKey, create) : NULL;
  return e ? host()->map->list(e, name, create) : NULL;
}

static const char* last_value(int32_t dialog, int32_t element, const char* name) {
  kav_list* list = value_list(dialog, element, name, KAV_FIND);
  int32_t n = list ? host()->list->count(list) : 0;
  return n > 0 ? host()->list->at(list, n - 1) : "";
}

static void put_value(int32_t dialog, int32_t element, const char* name, const char* value) {
  kav_list* list = value_list(dialog, element, name, KAV_CREATE);
  host()->list->clear(list);
  host()->list->append(list, value);
}

static void set_field(kav_map* record, const char* field, const char* value) {
  host()->string->set(host()->map->string(record, field, KAV_CREATE), value);
}

static void fill_tables(void) {
  const kav_host* h = kav_host_of(g_tables);
  kav_map* articles = h->map->map(g_tables, "Artikel", KAV_CREATE);
  kav_records* twelve = h->map->records(articles, "12", KAV_CREATE);
  h->records->clear(twelve);
  kav_map* first = h->records->append(twelve);
  set_field(first, "Name", "Vorwandelement");
  set_field(first, "Preis", "10,50");
  h->map->put_null(first, "Bemerkung");
  h->records->append_null(twelve);
  set_field(h->records->append(twelve), "Name", "Zweites Element");
  kav_records* thirteen = h->map->records(articles, "13", KAV_CREATE);
  h->records->clear(thirteen);
  set_field(h->records->append(thirteen), "Name", "Größe Ä");
  h->map->put_null(articles, "leer");
  kav_map* colours = h->map->map(g_tables, "Farben", KAV_CREATE);
  set_field(h->records->append(h->map->records(colours, "rot", KAV_CREATE)), "Hex", "FF0000");
}

/* Exercises the list functions on (dialog, 0, "Liste") and reports the
 * dialog's element keys under (dialog, 0, "Elemente"). */
static void edit_lists(int32_t dialog) {
  const kav_host* h = host();
  kav_list* list = value_list(dialog, 0, "Liste", KAV_CREATE);
  h->list->clear(list);
  h->list->append(list, "b");
  h->list->insert(list, 0, "a");
  h->list->insert(list, 2, "d");
  h->list->insert(list, 2, "c");
  h->list->set(list, 3, "D");
  h->list->append(list, "weg");
  h->list->remove(list, 4);
  char keys[256] = "";
  char dialogKey[16];
  snprintf(dialogKey, sizeof dialogKey, "%ld", (long)dialog);
  kav_map* d = h->map->map(g_dialogs, dialogKey, KAV_FIND);
  for (const char* k = h->map->next_key(d, NULL); k; k = h->map->next_key(d, k)) {
    strncat(keys, k, sizeof keys - strlen(keys) - 2);
    strcat(keys, ";");
  }
  put_value(dialog, 0, "Elemente", keys);
}

/* Asks the user, then for a file name. */
static void ask_user(int32_t dialog) {
  const kav_host* h = host();
  char answer[16];
  snprintf(answer, sizeof answer, "%d", (int)h->ui->message_box("Weiter?", "Test", KAV_MB_YESNO | KAV_MB_ICONQUESTION));
  put_value(dialog, 0, "Antwort", answer);
  kav_string* path = h->string->create("projekt.qdl");
  if (h->ui->save_file("Projekt speichern", "Projekte|*.qdl", "", "qdl", path)) {
    put_value(dialog, 0, "Datei", h->string->get(path));
  }
  h->string->destroy(path);
}

KAV_ACTION_EXPORT void SetDataBase(kav_string* databasePath) {
  record("SetDataBase(%s)", kav_host_of(databasePath)->string->get(databasePath));
}

#ifndef RECORDING_NO_SETDATAX
KAV_ACTION_EXPORT void SetDataX(kav_map* tables) {
  g_tables = tables;
  record("SetDataX(%d)", (int)kav_host_of(tables)->map->count(tables));
}
#endif

KAV_ACTION_EXPORT void SetDialogData(kav_map* dialogs) {
  g_dialogs = dialogs;
  record("SetDialogData");
}

KAV_ACTION_EXPORT void SetDefaultData(kav_map* defaults) {
  const kav_host* h = kav_host_of(defaults);
  char all[512] = "";
  for (const char* d = h->map->next_key(defaults, NULL); d; d = h->map->next_key(defaults, d)) {
    kav_map* entry = h->map->map(defaults, d, KAV_FIND);
    for (const char* n = h->map->next_key(entry, NULL); n; n = h->map->next_key(entry, n)) {
      char one[128];
      snprintf(one, sizeof one, "%s%s/%s=%s", all[0] ? "," : "", d, n, h->string->get(h->map->string(entry, n, KAV_FIND)));
      strncat(all, one, sizeof all - strlen(all) - 1);
    }
  }
  record("SetDefaultData(%s)", all);
}

static int is_project_file_action(const char* action) {
  return strcmp(action, "ActionSpeichern") == 0 || strcmp(action, "ActionQDLDateiSpeichern") == 0 ||
         strcmp(action, "ActionLaden") == 0;
}

/* Walks the names of element 1 as libraries do, removing each whose value is
 * "weg" once the next name is taken, a name made anew among them and a null
 * key skipped; each name is also looked up again by a copy of its text. The
 * names that were walked go to element 0's "Gesehen", those left to "Rest". */
static void thin_out(int32_t dialog) {
  const kav_map_api* m = host()->map;
  char dialogKey[16], seen[256] = "", rest[256] = "";
  snprintf(dialogKey, sizeof dialogKey, "%ld", (long)dialog);
  kav_map* d = m->map(g_dialogs, dialogKey, KAV_FIND);
  kav_map* e = d ? m->map(d, "1", KAV_FIND) : NULL;
  if (!e) return;
  m->put_null(e, "Nichts");
  for (const char* n = m->next_key(e, NULL); n;) {
    char copy[64];
    snprintf(copy, sizeof copy, "%s", n);
    kav_list* list = m->list(e, n, KAV_FIND);
    if (list != m->list(e, copy, KAV_FIND)) return;
    if (strcmp(copy, "B") == 0) m->list(e, "Bb", KAV_CREATE); /* comes right after "B" */
    const char* next = m->next_key(e, n);
    strncat(seen, copy, sizeof seen - strlen(seen) - 2);
    strcat(seen, ";");
    if (list && host()->list->count(list) > 0 && strcmp(host()->list->at(list, 0), "weg") == 0) m->remove(e, copy);
    n = next;
  }
  m->remove(e, "Nichts");
  for (const char* n = m->next_key(e, NULL); n; n = m->next_key(e, n)) {
    strncat(rest, n, sizeof rest - strlen(rest) - 2);
    strcat(rest, ";");
  }
  put_value(dialog, 0, "Gesehen", seen);
  put_value(dialog, 0, "Rest", rest);
}

KAV_ACTION_EXPORT int32_t Action(int32_t product, int32_t dialog, kav_string* name) {
  const kav_host* h = kav_host_of(name);
  const char* action = h->string->get(name);
  record("Action(%d, %d, %s)", (int)product, (int)dialog, action);
  if (strcmp(action, "ActionEcho") == 0) {
    /* Copies the input into a new list and makes entries the store lacked. */
    kav_list* echo = value_list(dialog, 0, "Echo", KAV_CREATE);
    h->list->append(echo, last_value(dialog, 0, "Input"));
    put_value(-7, 3, "Neu", "vom Modul");
  } else if (strcmp(action, "ActionTables") == 0) {
    fill_tables();
  } else if (strcmp(action, "ActionLists") == 0) {
    edit_lists(dialog);
  } else if (strcmp(action, "ActionAsk") == 0) {
    ask_user(dialog);
  } else if (strcmp(action, "ActionDropElement") == 0) {
    /* Removes element 1 of the dialog with all its lists. */
    char dialogKey[16];
    snprintf(dialogKey, sizeof dialogKey, "%ld", (long)dialog);
    kav_map* d = h->map->map(g_dialogs, dialogKey, KAV_FIND);
    if (d) h->map->remove(d, "1");
  } else if (strcmp(action, "ActionThinOut") == 0) {
    thin_out(dialog);
  } else if (strcmp(action, "ActionClear") == 0) {
    h->list->clear(value_list(dialog, 1, "Leer", KAV_CREATE));
  } else if (strcmp(action, "ActionRename") == 0) {
    h->string->set(name, "umbenannt");
  } else if (strcmp(action, "ActionFalse") == 0) {
    return 0;
  } else if (is_project_file_action(action) && getenv("RECORDING_PROJECT_FILE")) {
    /* Saves and loads "name" the project as a manufacturer's library does. */
    put_value(-2, 0, "DateiName", getenv("RECORDING_PROJECT_FILE"));
  }
  return 5;
}

KAV_ACTION_EXPORT void DialogInit(int32_t dialog) {
  record("DialogInit(%d)", (int)dialog);
  put_value(dialog, 0, "Initialisiert", "-1");
}

#ifndef RECORDING_NO_DRAWPICTURES
KAV_ACTION_EXPORT void DrawPictures(kav_string* first, int32_t second, int32_t third, int32_t fourth) {
  const kav_host* h = kav_host_of(first);
  record("DrawPictures(%s, %d, %d, %d)", h->string->get(first), (int)second, (int)third, (int)fourth);
  kav_canvas* canvas = h->canvas->open(last_value(-2, second, "Handle"));
  if (!canvas) {
    record("no canvas");
    return;
  }
  kav_point triangle[3] = {{0, 10}, {5, 0}, {10, 10}};
  h->canvas->clear(canvas, KAV_RGB(255, 255, 255));
  h->canvas->set_pen(canvas, KAV_RGB(255, 0, 0), 2, KAV_PEN_DASH);
  h->canvas->set_brush(canvas, KAV_RGB(0, 0, 255), KAV_BRUSH_NONE);
  h->canvas->line(canvas, 0, 0, h->canvas->width(canvas), h->canvas->height(canvas));
  h->canvas->rectangle(canvas, 1, 2, 3, 4);
  h->canvas->ellipse(canvas, 5, 6, 7, 8);
  h->canvas->polygon(canvas, triangle, 3);
  h->canvas->polyline(canvas, triangle, 2);
  h->canvas->set_font(canvas, "Arial", 12, KAV_FONT_BOLD);
  h->canvas->set_text_color(canvas, KAV_RGB(0, 128, 0));
  h->canvas->text(canvas, 9, 9, "Wand");
  record("bitmap %d", (int)h->canvas->bitmap(canvas, "bmp\\Wand.BMP", 0, 0, 0, 0));
  h->canvas->close(canvas);
}
#endif

KAV_ACTION_EXPORT int32_t IsLoadAvailable(int32_t product, int32_t dialog) {
  record("IsLoadAvailable(%d, %d)", (int)product, (int)dialog);
  return 0;
}

KAV_ACTION_EXPORT void GetLoadActive(int32_t element, kav_string* answer) {
  record("GetLoadActive(%d, \"%s\")", (int)element, kav_host_of(answer)->string->get(answer));
  kav_host_of(answer)->string->set(answer, "-1");
}

KAV_ACTION_EXPORT void GetLoadCaption(int32_t element, kav_string* answer) {
  char text[32];
  record("GetLoadCaption(%d, \"%s\")", (int)element, kav_host_of(answer)->string->get(answer));
  snprintf(text, sizeof text, "Beschriftung %d", (int)element);
  if (g_loadAnswers) kav_host_of(answer)->string->set(answer, text);
}

KAV_ACTION_EXPORT void GetLoadValue(int32_t element, kav_string* answer) {
  char text[32];
  record("GetLoadValue(%d, \"%s\")", (int)element, kav_host_of(answer)->string->get(answer));
  snprintf(text, sizeof text, "Wert %d", (int)element);
  if (g_loadAnswers) kav_host_of(answer)->string->set(answer, text);
}

KAV_ACTION_EXPORT int32_t DeleteLoadItem(int32_t item) {
  record("DeleteLoadItem(%d)", (int)item);
  return item == 3 ? 7 : 0;
}
