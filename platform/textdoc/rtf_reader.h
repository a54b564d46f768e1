#pragma once
// Reads RTF into the document model.
//
// The subset that templates and word processors use: font and colour tables,
// \par \line \page \tab, character formatting (\b \i \ul \f \fs \cf \plain),
// paragraph formatting (\pard \ql \qc \qr \qj \li \ri \fi \sb \sa, tab stops
// \tx with their kinds \tqr \tqc \tqdec, and
// what moves text over pages: \pagebb \keepn \keep \widctlpar),
// tables (\trowd \cellx \cell \row, per row widths and cell borders, \trhdr
// \trkeep; text that \cell ends is a cell whether or not it says \intbl, and
// the first row after its definitions is filled up to them with empty
// cells), section breaks (\sect; \sbknone makes them continuous),
// header/footer groups (see document.h), fields (PAGE, NUMPAGES, SECTIONPAGES
// and text fields),
// pictures (\pict with \dibitmap, \pngblip, \jpegblip), page setup
// (\paperw \paperh \margl \margr \margt \margb \headery \footery \titlepg),
// \'xx and \uN escapes (8-bit text is Windows-1252). Unknown destinations are
// skipped; unknown control words are ignored.
//
// Bad input never crashes or hangs the reader: a text that does not start with
// "{\rtf" is refused; a truncated or unbalanced text gives what was read up to
// its end; groups nested deeper than 200 are read as part of the group at
// depth 200 (their text is kept, their formatting holds until that group
// ends, destinations in them other than a field's result are passed over);
// a row of more than 1000 cells goes on in a row of its own; numbers are
// clamped. The model takes no more than a small multiple of the text's size
// (every cell, paragraph, picture and field it holds is paid for by bytes of
// the text).
// Texts are kept whole however long their runs; an RTF text larger than 1 GB
// is refused.

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/status.h"

namespace kav::textdoc {

struct Document;

// Called once per table while a document loads, before readRtf returns, in
// creation order: the tables of the main text in their order, then those of
// parts 1, 2, 4 and 8. It receives the numbers -32768, -32767, ... and returns
// the table's identifier. Without a callback the tables get 11, 12, ...
using TableCreated = std::function<int(int number)>;

// Replaces `out` by the document in `rtf`; on an error `out` is unchanged.
Status readRtf(std::string_view rtf, Document& out, const TableCreated& onTable = {});

// Whether `rtf` ends before the group it opens with "{\rtf" is closed: a text
// cut short. readRtf reads such a text up to its end; a caller that needs the
// whole text refuses it.
bool rtfEndsInsideGroup(std::string_view rtf);

}  // namespace kav::textdoc
