#include "DB28Parser.hpp"

template class db2::SQLParserObject<IVxDB28Parser, IID_IVxDB28Parser, db2::db28Dialect>;

HRESULT CreateDB28Parser(IUnknown* outer, REFIID riid, void** ppv)
{
    return DB28Parser::create<DB28Parser>(outer, riid, ppv);
}
