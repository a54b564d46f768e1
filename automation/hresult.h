/*
 * Declares the result codes the automation layer passes between callers and objects as signed
 * 32-bit values, the two tests that sort them into success and failure, and the formatters
 * hresult.cpp implements.
 */
#pragma once
// Result codes of the automation layer, with the values Windows gives them
// (callers and messages compare these numbers).

#include <cstdint>
#include <string>

#include "platform/base/exports.h"

KAV_EXPORTS_BEGIN
namespace kav::automation {

using HResult = int32_t;

constexpr HResult S_OK = 0;
constexpr HResult S_FALSE = 1;
// Each failure constant is written as its unsigned bit pattern and cast, so its top bit becomes
// the sign and the value is negative as an int32_t.
constexpr HResult E_NOTIMPL = static_cast<HResult>(0x80004001);
constexpr HResult E_NOINTERFACE = static_cast<HResult>(0x80004002);
constexpr HResult E_POINTER = static_cast<HResult>(0x80004003);
constexpr HResult E_FAIL = static_cast<HResult>(0x80004005);
constexpr HResult E_INVALIDARG = static_cast<HResult>(0x80070057);
constexpr HResult DISP_E_MEMBERNOTFOUND = static_cast<HResult>(0x80020003);
constexpr HResult DISP_E_TYPEMISMATCH = static_cast<HResult>(0x80020005);
constexpr HResult DISP_E_UNKNOWNNAME = static_cast<HResult>(0x80020006);
constexpr HResult DISP_E_EXCEPTION = static_cast<HResult>(0x80020009);
constexpr HResult DISP_E_OVERFLOW = static_cast<HResult>(0x8002000A);
constexpr HResult DISP_E_BADPARAMCOUNT = static_cast<HResult>(0x8002000E);
constexpr HResult CLASS_E_CLASSNOTAVAILABLE = static_cast<HResult>(0x80040111);
constexpr HResult REGDB_E_CLASSNOTREG = static_cast<HResult>(0x80040154);
constexpr HResult SELFREG_E_CLASS = static_cast<HResult>(0x80040201);
constexpr HResult CO_E_CLASSSTRING = static_cast<HResult>(0x800401F3);
constexpr HResult CO_E_DLLNOTFOUND = static_cast<HResult>(0x800401F8);
constexpr HResult CO_E_ERRORINDLL = static_cast<HResult>(0x800401F9);

// Success is any non-negative code, so S_FALSE also succeeds; every failure constant above has its
// top bit set and tests as failed.
inline bool succeeded(HResult hr) { return hr >= 0; }
inline bool failed(HResult hr) { return hr < 0; }

// "DISP_E_UNKNOWNNAME" for a known code, else "0x........".
std::string hresultName(HResult hr);
// "0x80020006".
std::string hresultHex(HResult hr);

}  // namespace kav::automation
KAV_EXPORTS_END
