#include "TokenGen.hpp"

#include "ParserEventController.hpp"
#include "ScriptToken.hpp"

#include <iterator>
#include <stdexcept>
#include <string_view>

namespace db2 {

namespace {

// The texts of the lexer's whitespace tokens: one character, or one CR LF.
constexpr std::string_view kBlankTexts[] = {" ", "\t", "\f", "\n", "\r", "\r\n"};

}  // namespace

bool TokenGen::keepCompact(const antlr::RefToken& token, std::uint32_t& line)
{
    const ScriptToken* blank = exactScriptToken(token);
    if (!blank || blank->getLine() < 0 || blank->getColumn() < 0 || blank->getColumn() >= (1 << 21) ||
        blank->offset >= (std::uint64_t{1} << 40))
        return false;
    const std::string_view text = blank->textInPlace();
    for (std::size_t i = 0; i < std::size(kBlankTexts); ++i) {
        if (text == kBlankTexts[i]) {
            CompactBlank kept;
            kept.offset = blank->offset;
            kept.column = static_cast<std::uint64_t>(blank->getColumn());
            kept.text = i;
            if (!m_compact)
                m_compact = std::make_unique<std::deque<CompactBlank>>();
            m_compact->push_back(kept);
            line = static_cast<std::uint32_t>(blank->getLine());
            return true;
        }
    }
    return false;
}

antlr::RefToken TokenGen::restoreCompact(const CompactBlank& blank, std::uint32_t line) const
{
    auto* token = new ScriptToken(m_hidden.ws, static_cast<int>(line), static_cast<int>(blank.column),
                                  kBlankTexts[blank.text], ScriptToken::Lasting{});
    token->offset = blank.offset;
    return antlr::RefToken(token);
}

void TokenGen::compact(TypedToken& blank)
{
    std::uint32_t line;
    if (keepCompact(blank.token, line)) {
        blank.token = antlr::RefToken();
        blank.extra = line;
    }
}

void TokenGen::deliverCompact(const TypedToken& blank)
{
    antlr::RefToken token = restoreCompact(m_compact->front(), blank.extra);
    m_wordController->DeliverToken(token);
    m_compact->pop_front();
}

TokenGen::TokenGen(ParserEventController* controller, HiddenTypes hidden, const char* lexerStreamName)
    : m_controller(controller), m_wordController(controller), m_hidden(hidden), m_lexerStreamName(lexerStreamName)
{
}

void TokenGen::addInputStream(antlr::TokenStream* stream, const std::string& key)
{
    for (std::size_t i = 0; i < m_streamCount; ++i)
        if (m_streams[i].first == key) {
            m_streams[i].second = stream;
            return;
        }
    if (m_streamCount == m_streams.size())
        throw std::length_error("too many token streams for one delivery stage");
    m_streams[m_streamCount++] = {key, stream};
}

antlr::TokenStream* TokenGen::getStream(const std::string& key) const
{
    for (std::size_t i = 0; i < m_streamCount; ++i)
        if (m_streams[i].first == key)
            return m_streams[i].second;
    throw std::invalid_argument("TokenStream " + key + " not found");
}

void TokenGen::deliverToken(const antlr::RefToken& token, int type)
{
    // Pseudo tokens (types 0 and below) never stand among the lexer's tokens.
    if (type > 0) {
        const std::size_t end = m_pending.end();
        std::size_t match = m_head;
        while (match < end && m_pending[match].type != type)
            ++match;
        if (match < end) {
            // The hub may stop the parse from inside DeliverToken; what it has received
            // by then must leave the pending list, what it has not must stay.
            for (; m_head <= match; ++m_head) {
                if (m_pending[m_head].token)
                    m_wordController->DeliverToken(m_pending[m_head].token);
                else
                    deliverCompact(m_pending[m_head]);
            }
            return;
        }
    }
    antlr::RefToken delivered = token;
    (type > 0 ? m_wordController : m_controller)->DeliverToken(delivered);
}

}  // namespace db2
