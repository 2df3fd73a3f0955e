#pragma once
#include "SQLParserObject.hpp"

// The DB2 version 7.2 parser object (coclass VxDB272Parser).
class DB272Parser : public db2::SQLParserObject<IVxDB272Parser, IID_IVxDB272Parser, db2::db272Dialect> {
public:
    explicit DB272Parser(IUnknown* outer = nullptr) : SQLParserObject(outer) {}
    static const CLSID& classId() { return CLSID_VxDB272Parser; }
};

// Creates a DB272Parser for a class factory (aggregated when `outer` is set).
HRESULT CreateDB272Parser(IUnknown* outer, REFIID riid, void** ppv);
