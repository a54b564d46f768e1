#pragma once
// The page count of an editor's document, as the list windows ask for it
// again and again while they build a list. The count keeps the pages it laid
// out with the editor, and where the flow stood at the start of each page;
// after an edit it goes on from the last page start before the edit, so that
// asking after every row added costs the last page, not the document. Rows of
// a table behind an edit that did not change (the rows a list inserted below
// what it writes) are placed by what was measured of them before
// (row_summaries.h), not laid out again.
//
// A window that shows the document it counts lets the count keep its pages
// for painting: then the pages it counted are the pages shown, printed and
// saved, and nothing lays the document out again. Such a count keeps where
// each line stands, not the lines themselves (painting lays out a page's
// lines as it draws them), and of the table cells those that draw a shading
// or a line; of a row placed whole, the lines of its empty cells (a cell of
// one paragraph without text) are not kept, but worked out again from the
// row when a point on the page is looked up. An edit of the main text lays
// the pages out anew,
// an edit of a header or footer only the headers and footers, as long as
// they stay as high as they were.

namespace kav::textdoc {

class DocumentLayout;
class Editor;

// The number of pages of the editor's document as it is now; the same as
// pageCount(editor.document()) in layout.h.
int pageCount(Editor& editor);

// From now on the editor's page count keeps its pages for painting.
void keepPagesForPainting(Editor& editor);

// The pages of the editor's document as it is now, those the page count
// keeps (for painting from now on): valid until the document changes.
const DocumentLayout& pageLayout(Editor& editor);

}  // namespace kav::textdoc
