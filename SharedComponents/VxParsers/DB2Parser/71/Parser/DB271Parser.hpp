#pragma once
#include "SQLParserObject.hpp"

// The DB2 version 7.1 parser object (coclass VxDB271Parser).
class DB271Parser : public db2::SQLParserObject<IVxDB271Parser, IID_IVxDB271Parser, db2::db271Dialect> {
public:
    explicit DB271Parser(IUnknown* outer = nullptr) : SQLParserObject(outer) {}
    static const CLSID& classId() { return CLSID_VxDB271Parser; }
};

// Creates a DB271Parser for a class factory (aggregated when `outer` is set).
HRESULT CreateDB271Parser(IUnknown* outer, REFIID riid, void** ppv);
