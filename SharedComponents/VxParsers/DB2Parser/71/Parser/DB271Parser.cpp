#include "DB271Parser.hpp"

template class db2::SQLParserObject<IVxDB271Parser, IID_IVxDB271Parser, db2::db271Dialect>;

HRESULT CreateDB271Parser(IUnknown* outer, REFIID riid, void** ppv)
{
    return DB271Parser::create<DB271Parser>(outer, riid, ppv);
}
