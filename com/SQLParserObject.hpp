#pragma once
// The parser object a host creates, written once for the four dialects: DB26Parser,
// DB271Parser, DB272Parser and DB28Parser (ParserObjects.hpp) are it with their
// dialect interface and dialect.  It owns the event hub, the built-in name configuration and
// the batch-separator text; everything a parse builds lives on the stack of that parse.

#include "ComBoundary.hpp"
#include "ComPtr.h"
#include "DatabaseConfig.hpp"
#include "Dialects.hpp"
#include "ObjectRoot.hpp"
#include "ParserEventController.hpp"
#include "VxDB2Parsers.h"
#include "Vocabulary.hpp"
#include "vxutils/COMVerify.hpp"
#include "vxutils/WideText.hpp"

#include <cerrno>
#include <cstddef>
#include <exception>
#include <fstream>
#include <istream>
#include <new>
#include <string>
#include <string_view>

namespace db2 {

// The message of the SQLParserException that a standard-library exception inside a
// parse becomes, for files and strings alike.
inline const std::string kParseFailedMessage = "SQLLangageParser.parseFile failed due to ";

template <class DialectInterface, const IID& dialectInterfaceId, const Dialect& dialect>
class SQLParserObject : public vxcom::ObjectRoot<DialectInterface> {
public:
    // ---- IVxLanguageParser ----

    HRESULT STDMETHODCALLTYPE ParseFile(LPWSTR fileName) override
    {
        if (!fileName)
            return E_POINTER;
        return vxcom::AtComBoundary(IID_IVxLanguageParser, [&] {
            reportInputWithoutListener(fileName);
            try {
                errno = 0;
#if defined(_WIN32)
                // The name as the host gave it: no narrow conversion to lose characters
                // the code page lacks.
                std::ifstream input(fileName);
#else
                // This platform names files in UTF-8.  Text mode reads the bytes as they
                // are, so positions stay byte offsets in the file.
                std::ifstream input(vxutils::WideText::ToUtf8(fileName));
#endif
                // A file that cannot be opened is an empty script, but not for want of
                // memory for the open file itself.
                if (!input.is_open() && errno == ENOMEM)
                    throw std::bad_alloc();
                const std::string text = readScript(input);
                return Parse(text, vxutils::WideText::MapAnsi(text));
            } catch (const std::bad_alloc&) {
                throw;  // out of memory is told as such, not as a failed parse
            } catch (const std::exception& e) {
                throw SQLParserException(kParseFailedMessage + e.what());
            }
        });
    }

    HRESULT STDMETHODCALLTYPE ParseStream(LPWSTR stream) override
    {
        if (!stream)
            return E_POINTER;
        return vxcom::AtComBoundary(IID_IVxLanguageParser, [&] {
            reportInputWithoutListener(stream);
            try {
                vxutils::PositionMap positions;
                const vxutils::NarrowText text = vxutils::WideText::ToAnsiText(stream, &positions);
                return Parse(text.view(), positions);
            } catch (const std::bad_alloc&) {
                throw;
            } catch (const std::exception& e) {
                throw SQLParserException(kParseFailedMessage + e.what());
            }
        });
    }

    HRESULT STDMETHODCALLTYPE GetErrorListener(IVxErrorListener** value) override
    {
        return verified(m_eventController.GetErrorListener(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE SetErrorListener(IVxErrorListener* value) override
    {
        return verified(m_eventController.SetErrorListener(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE GetStateFilter(IVxStateFilter** value) override
    {
        return verified(m_eventController.GetStateFilter(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE SetStateFilter(IVxStateFilter* value) override
    {
        return verified(m_eventController.SetStateFilter(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE GetStateListener(IVxStateListener** value) override
    {
        return verified(m_eventController.GetStateListener(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE SetStateListener(IVxStateListener* newVal) override
    {
        return verified(m_eventController.SetStateListener(newVal), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE GetTokenFilter(IVxTokenFilter** value) override
    {
        return verified(m_eventController.GetTokenFilter(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE SetTokenFilter(IVxTokenFilter* value) override
    {
        return verified(m_eventController.SetTokenFilter(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE GetTokenProcessor(IVxTokenProcessor** value) override
    {
        return verified(m_eventController.GetTokenProcessor(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE SetTokenProcessor(IVxTokenProcessor* value) override
    {
        return verified(m_eventController.SetTokenProcessor(value), __LINE__);
    }

    // ---- IVxSQLParser: classification (yes is S_OK, no is E_UNEXPECTED) ----

    HRESULT STDMETHODCALLTYPE IsSpecialToken(IVxTokenDescriptor*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE IsComment(long type) override
    {
        return answer(type == dialect.slCommentType || type == dialect.mlCommentType);
    }
    HRESULT STDMETHODCALLTYPE IsWS(long type) override { return answer(type == dialect.wsType); }
    HRESULT STDMETHODCALLTYPE IsMultilineComment(long type) override { return answer(type == dialect.mlCommentType); }
    HRESULT STDMETHODCALLTYPE IsIdentifier(long type) override { return answer(type == tok::ID); }
    HRESULT STDMETHODCALLTYPE IsQuotedLiteral(long tokenType) override
    {
        return answer(tokenType == tok::DELIM_ID || tokenType == tok::LITERAL);
    }
    HRESULT STDMETHODCALLTYPE IsStartToken(long) override { return E_UNEXPECTED; }
    HRESULT STDMETHODCALLTYPE IsStatementSeparator(long tokenType) override
    {
        return answer(tokenType == tok::BATCH_SEPERATOR || tokenType == tok::BATCH_SEPERATOR_EOF);
    }

    // ---- IVxSQLParser: configuration ----

    HRESULT STDMETHODCALLTYPE IsBuiltinPackage(LPWSTR value) override
    {
        if (!value)
            return E_POINTER;
        return vxcom::AtComBoundary(IID_IVxSQLParser, [&] { return m_databaseConfig.IsPackage(value) ? S_OK : E_FAIL; });
    }
    HRESULT STDMETHODCALLTYPE IsBuiltinFunction(LPWSTR value) override
    {
        if (!value)
            return E_POINTER;
        return vxcom::AtComBoundary(IID_IVxSQLParser, [&] { return m_databaseConfig.IsFunction(value) ? S_OK : E_FAIL; });
    }
    HRESULT STDMETHODCALLTYPE SetConfigFile(LPWSTR configFile) override
    {
        if (!configFile)
            return E_INVALIDARG;
        return vxcom::AtComBoundary(IID_IVxSQLParser,
                                    [&] { return static_cast<HRESULT>(m_databaseConfig.LoadConfigFile(configFile)); });
    }
    HRESULT STDMETHODCALLTYPE SetBatchSeparator(LPWSTR batchSeparator) override
    {
        if (!batchSeparator)
            return E_POINTER;
        return vxcom::AtComBoundary(IID_IVxSQLParser, [&] {
            m_batchSeparator = vxutils::WideText::ToAnsi(batchSeparator);
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE GetBreakdownProcessor(IVxBreakdownProcessor** value) override
    {
        return verified(m_eventController.GetBreakdownProcessor(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE SetBreakdownProcessor(IVxBreakdownProcessor* value) override
    {
        return verified(m_eventController.SetBreakdownProcessor(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE GetSuggestionProcessor(IVxSuggestionProcessor** value) override
    {
        return verified(m_eventController.GetSuggestionProcessor(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE SetSuggestionProcessor(IVxSuggestionProcessor* value) override
    {
        return verified(m_eventController.SetSuggestionProcessor(value), __LINE__);
    }
    HRESULT STDMETHODCALLTYPE RemovePrecedingComments(VARIANT_BOOL* removeComments) override
    {
        if (!removeComments)
            return E_INVALIDARG;
        *removeComments = VARIANT_TRUE;
        return S_OK;
    }

    // Class factories create it through ObjectRoot::create (aggregated when `outer` is set).
    explicit SQLParserObject(IUnknown* outer) : vxcom::ObjectRoot<DialectInterface>(outer) {}

protected:

    bool hasInterface(REFIID riid) const override
    {
        return riid == dialectInterfaceId || riid == IID_IVxSQLParser || riid == IID_IVxLanguageParser;
    }

private:
    static HRESULT answer(bool yes) { return yes ? S_OK : E_UNEXPECTED; }

    static HRESULT verified(long result, unsigned line)
    {
        try {
            vxutils::COMVerify::Check(result, __FILE__, line);
        } catch (const _com_error& e) {
            return e.Error();
        }
        return S_OK;
    }

    // With no error listener to hear about it, the input goes to the hub's one-argument
    // Error before the parse (the hub itself drops it then).
    void reportInputWithoutListener(LPWSTR input)
    {
        vxcom::ComPtr<IVxErrorListener> listener;
        const HRESULT hr = this->GetErrorListener(&listener);
        if (FAILED(hr) || !listener)
            m_eventController.Error(vxutils::WideText::ToAnsi(input));
    }

    // The whole file, or nothing when it cannot be read: a folder opens like a file on
    // some systems and fails only at the first read.  The stream's own read turns any
    // failure into its bad state; told to, it hands the failure on instead, so that
    // running out of memory is not taken for an unreadable file (an empty script).
    static std::string readScript(std::istream& input)
    {
        std::string text;
        char block[1 << 16];
        input.exceptions(std::ios::badbit);
        try {
            while (input.read(block, sizeof block) || input.gcount() > 0)
                text.append(block, static_cast<std::size_t>(input.gcount()));
        } catch (const std::ios_base::failure&) {
            text.clear();
        }
        return text;
    }

    // One parse over narrow text; the pipeline lives and dies inside this call.  The
    // hub reads the text's positions from `positions` while it runs, and those of the
    // parse it interrupts again afterwards (a callback may parse on the same object).
    HRESULT Parse(std::string_view text, const vxutils::PositionMap& positions)
    {
        struct PositionsInUse {
            SQLParserObject& object;
            const vxutils::PositionMap* outer;
            ~PositionsInUse()
            {
                object.m_positions = outer;
                object.m_eventController.SetPositionMap(outer);
            }
        } inUse{*this, m_positions};
        m_positions = &positions;
        m_eventController.SetPositionMap(&positions);
        dialect.parse(text, m_eventController, m_batchSeparator);
        return S_OK;
    }

    ParserEventController m_eventController;
    const vxutils::PositionMap* m_positions = nullptr;  // of the parse running now
    DatabaseConfig m_databaseConfig;
    std::string m_batchSeparator;
};

}  // namespace db2
