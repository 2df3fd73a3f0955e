#include "DB26Parser.hpp"

template class db2::SQLParserObject<IVxDB26Parser, IID_IVxDB26Parser, db2::db26Dialect>;

HRESULT CreateDB26Parser(IUnknown* outer, REFIID riid, void** ppv)
{
    return DB26Parser::create<DB26Parser>(outer, riid, ppv);
}
