// Calls the locale lint must find (lines 4 to 7) and must let pass.
#include <cstdio>
#include <cstdlib>
double price(const char* text) { return std::strtod(text, nullptr); }
void show(char* out, double v) { std::snprintf(out, 32, "%.2f", v); }
std::string shown(float v) { return std::to_string(static_cast<double>(v)); }
double parsed(const std::string& text) { return std::stod(text); }
void count(char* out, int n) { std::snprintf(out, 32, "%d", n); }
void marked(char* out, double v) { std::snprintf(out, 32, "%g", v); }  // locale-ok: a test of the marker
