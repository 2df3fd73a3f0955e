#pragma once
#include "SQLParserObject.hpp"

// The DB2 version 8 parser object (coclass VxDB28Parser).
class DB28Parser : public db2::SQLParserObject<IVxDB28Parser, IID_IVxDB28Parser, db2::db28Dialect> {
public:
    explicit DB28Parser(IUnknown* outer = nullptr) : SQLParserObject(outer) {}
    static const CLSID& classId() { return CLSID_VxDB28Parser; }
};

// Creates a DB28Parser for a class factory (aggregated when `outer` is set).
HRESULT CreateDB28Parser(IUnknown* outer, REFIID riid, void** ppv);
