/*
 * Turns a result code into text for messages: hresultName maps each code the header declares to
 * its own name and falls back to the hex form, which hresultHex writes as "0x" and eight uppercase
 * digits.
 */
#include "automation/hresult.h"

#include <cstdio>

namespace kav::automation {

std::string hresultHex(HResult hr) {
  char b[16];
  // The cast to uint32_t prints a negative code as its full unsigned bit pattern rather than with
  // a minus sign, and sixteen bytes hold all ten characters and the terminator.
  std::snprintf(b, sizeof b, "0x%08X", static_cast<uint32_t>(hr));
  return b;
}

std::string hresultName(HResult hr) {
  switch (hr) {
    case S_OK: return "S_OK";
    case S_FALSE: return "S_FALSE";
    case E_NOTIMPL: return "E_NOTIMPL";
    case E_NOINTERFACE: return "E_NOINTERFACE";
    case E_POINTER: return "E_POINTER";
    case E_FAIL: return "E_FAIL";
    case E_INVALIDARG: return "E_INVALIDARG";
    case DISP_E_MEMBERNOTFOUND: return "DISP_E_MEMBERNOTFOUND";
    case DISP_E_TYPEMISMATCH: return "DISP_E_TYPEMISMATCH";
    case DISP_E_UNKNOWNNAME: return "DISP_E_UNKNOWNNAME";
    case DISP_E_EXCEPTION: return "DISP_E_EXCEPTION";
    case DISP_E_OVERFLOW: return "DISP_E_OVERFLOW";
    case DISP_E_BADPARAMCOUNT: return "DISP_E_BADPARAMCOUNT";
    case CLASS_E_CLASSNOTAVAILABLE: return "CLASS_E_CLASSNOTAVAILABLE";
    case REGDB_E_CLASSNOTREG: return "REGDB_E_CLASSNOTREG";
    case SELFREG_E_CLASS: return "SELFREG_E_CLASS";
    case CO_E_CLASSSTRING: return "CO_E_CLASSSTRING";
    case CO_E_DLLNOTFOUND: return "CO_E_DLLNOTFOUND";
    case CO_E_ERRORINDLL: return "CO_E_ERRORINDLL";
    default: return hresultHex(hr);
  }
}

}  // namespace kav::automation
