#pragma once
// Which of the two builds of the table-access server this is. The full build
// ("dalvex") is compiled from the same sources with KAV_TABLESERVER_FULL.

namespace kav::tableserver {

#if defined(KAV_TABLESERVER_FULL)
constexpr bool kFullBuild = true;
#else
constexpr bool kFullBuild = false;
#endif

}  // namespace kav::tableserver
