#pragma once
#include "SQLParserObject.hpp"

// The DB2 version 6 parser object (coclass VxDB26Parser).
class DB26Parser : public db2::SQLParserObject<IVxDB26Parser, IID_IVxDB26Parser, db2::db26Dialect> {
public:
    explicit DB26Parser(IUnknown* outer = nullptr) : SQLParserObject(outer) {}
    static const CLSID& classId() { return CLSID_VxDB26Parser; }
};

// Creates a DB26Parser for a class factory (aggregated when `outer` is set).
HRESULT CreateDB26Parser(IUnknown* outer, REFIID riid, void** ppv);
