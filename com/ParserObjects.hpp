#pragma once
// The four parser objects hosts create (coclasses VxDB26Parser, VxDB271Parser,
// VxDB272Parser and VxDB28Parser): the shared implementation with each dialect's
// interface and dialect, and the creators the class factories call.

#include "SQLParserObject.hpp"

using DB26Parser = db2::SQLParserObject<IVxDB26Parser, IID_IVxDB26Parser, db2::db26Dialect>;
using DB271Parser = db2::SQLParserObject<IVxDB271Parser, IID_IVxDB271Parser, db2::db271Dialect>;
using DB272Parser = db2::SQLParserObject<IVxDB272Parser, IID_IVxDB272Parser, db2::db272Dialect>;
using DB28Parser = db2::SQLParserObject<IVxDB28Parser, IID_IVxDB28Parser, db2::db28Dialect>;

// Each creates its parser object for a class factory (aggregated when `outer` is set).
HRESULT CreateDB26Parser(IUnknown* outer, REFIID riid, void** ppv);
HRESULT CreateDB271Parser(IUnknown* outer, REFIID riid, void** ppv);
HRESULT CreateDB272Parser(IUnknown* outer, REFIID riid, void** ppv);
HRESULT CreateDB28Parser(IUnknown* outer, REFIID riid, void** ppv);
