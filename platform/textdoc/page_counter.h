#pragma once
// The page count of an editor's document, as the list windows ask for it
// again and again while they build a list. The count keeps the pages it laid
// out with the editor, and where the flow stood at the start of each page;
// after an edit it goes on from the last page start before the edit, so that
// asking after every row added costs the last page, not the document. Rows of
// a table behind an edit that did not change (the rows a list inserted below
// what it writes) are placed by what was measured of them before
// (row_summaries.h), not laid out again.

namespace kav::textdoc {

class Editor;

// The number of pages of the editor's document as it is now; the same as
// pageCount(editor.document()) in layout.h.
int pageCount(Editor& editor);

}  // namespace kav::textdoc
