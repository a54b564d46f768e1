#pragma once
// The program's own shared libraries (base, automation, host UI services,
// canvases) hide their symbols: only what their headers declare between
// KAV_EXPORTS_BEGIN and KAV_EXPORTS_END leaves the library, for the program,
// the servers and the tests. Calls inside a library then go straight to
// their functions, and the dynamic loader has fewer symbols to look through.

#define KAV_EXPORTS_BEGIN _Pragma("GCC visibility push(default)")
#define KAV_EXPORTS_END _Pragma("GCC visibility pop")
