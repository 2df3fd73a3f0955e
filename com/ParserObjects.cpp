#include "ParserObjects.hpp"

template class db2::SQLParserObject<IVxDB26Parser, IID_IVxDB26Parser, db2::db26Dialect>;
template class db2::SQLParserObject<IVxDB271Parser, IID_IVxDB271Parser, db2::db271Dialect>;
template class db2::SQLParserObject<IVxDB272Parser, IID_IVxDB272Parser, db2::db272Dialect>;
template class db2::SQLParserObject<IVxDB28Parser, IID_IVxDB28Parser, db2::db28Dialect>;

HRESULT CreateDB26Parser(IUnknown* outer, REFIID riid, void** ppv)
{
    return DB26Parser::create<DB26Parser>(outer, riid, ppv);
}

HRESULT CreateDB271Parser(IUnknown* outer, REFIID riid, void** ppv)
{
    return DB271Parser::create<DB271Parser>(outer, riid, ppv);
}

HRESULT CreateDB272Parser(IUnknown* outer, REFIID riid, void** ppv)
{
    return DB272Parser::create<DB272Parser>(outer, riid, ppv);
}

HRESULT CreateDB28Parser(IUnknown* outer, REFIID riid, void** ppv)
{
    return DB28Parser::create<DB28Parser>(outer, riid, ppv);
}
