#pragma once
// The wall sketches that the action library draws for the documents ("3ds\"
// & wall number & ".bmp"). They go to the user's data folder, which the
// program hands the library as "Benutzerordner" (product 0, dialog -2,
// element 0), since an installed program folder is not the user's to write.
// A document takes only the sketches drawn for it: a file left from an
// earlier project (the library could not replace it) is never shown.

#include <cstdint>
#include <string>

namespace kav::program {

// The user's data folder of the edition, with a trailing "/"; the sketches
// lie in its folder "3ds".
std::string userEditionFolder();

// Tells the container (and so the action library) the user's data folder.
void PublishUserFolder();

// Notes the sketches there are, before the library draws a document's: in
// the user's folder and in the manufacturer folder's "3ds" (where the
// libraries of other editions draw them).
void NoteSketchesBeforeDrawing();

// The path of wall `wall`'s sketch when the library drew it since the last
// NoteSketchesBeforeDrawing; "" when it did not.
std::string DrawnSketch(int32_t wall);

// `path` (a sketch in either folder) when the library drew it since the
// last NoteSketchesBeforeDrawing; "" when it did not.
std::string DrawnPicture(const std::string& path);

// The picture `name` of the folder "3ds", drawn or shipped: the user's
// folder first, then the manufacturer folder's; "" when neither has it.
std::string PictureFile(const std::string& name);

}  // namespace kav::program
