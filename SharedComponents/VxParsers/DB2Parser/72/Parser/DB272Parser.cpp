#include "DB272Parser.hpp"

template class db2::SQLParserObject<IVxDB272Parser, IID_IVxDB272Parser, db2::db272Dialect>;

HRESULT CreateDB272Parser(IUnknown* outer, REFIID riid, void** ppv)
{
    return DB272Parser::create<DB272Parser>(outer, riid, ppv);
}
