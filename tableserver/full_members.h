#pragma once
// What the source files of the server share of its member table: the
// pattern of a member on a handle, and the members only the full build has.

#include "automation/dispatch.h"
#include "platform/base/status.h"
#include "tableserver/handle_table.h"

namespace kav::tableserver {

// A member on the handle in argument 0: `neutral` when there is no such handle.
template <typename F>
automation::MemberTable::Handler onHandle(automation::Variant neutral, F f) {
  return [neutral, f](automation::Dispatch&, automation::Call& c) {
    TableHandle* h = handles().find(c.i4(0));
    if (!h) {
      c.setResult(neutral);
      return;
    }
    f(*h, c);
  };
}

// Ends the call with DISP_E_EXCEPTION when `status` failed.
void raiseOnFailure(automation::Call& c, const Status& status);

// OpenODBC, the binary members, CompactDatabase, ExecuteSQL and
// GlobalServer4ODBC, in dispatch order.
void addFullBuildMembers(automation::MemberTable& m);

// Compacts the Access database at `path` in place. Nothing happens for a
// path without the extension ".mdb"; a database that this process holds
// open (a handle as an Access database, or an ODBC connection) is refused,
// and on any failure the file is untouched.
Status compactDatabase(const std::string& path);

}  // namespace kav::tableserver
