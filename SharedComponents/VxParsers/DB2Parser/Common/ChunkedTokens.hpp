#pragma once
// Tokens with their types, in blocks of a fixed size that never move.  The delivery
// stage holds every token between the parser's position and the furthest it has
// looked, and the look-ahead the places of those the parser sees; at a deeply nested
// statement, where the parenthesis scans read to the statement's end, that is
// thousands of tokens.  In one growing array each
// growth copied them all and the largest arrays came from the system's page mapping,
// fresh pages for every parse; here a block, once taken, stays until the holder goes,
// and blocks go back to a per-thread list for the next parse.
//
// Positions count from the start of the first block held.  Dropping the tokens before
// a position releases them; now and then the emptied blocks are reused and what is
// left renumbered, and the holder subtracts the distance returned from the positions
// it keeps.  Both holders release what they are done with by releaseBefore.
//
// Holders whose items are of one size (both, on a 64-bit build) take their blocks from
// one pool.

#include "TypedToken.hpp"

#include "vxutils/BlockPool.hpp"
#include "vxutils/FirstBlockAllocator.hpp"

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace db2 {

// The pools' tag: one pool per block size.
struct ChunkBlocks;

template <class Item>
class Chunked {
public:
    Chunked() = default;
    Chunked(const Chunked&) = delete;
    Chunked& operator=(const Chunked&) = delete;
    ~Chunked()
    {
        destroy(first, last);
        for (Chunk* chunk : chunks)
            Chunks::give(chunk, sizeof(Chunk));
    }

    // The first position held and one past the last.
    std::size_t begin() const { return first; }
    std::size_t end() const { return last; }

    Item& operator[](std::size_t at) { return chunks[at >> kShift]->items()[at & kMask]; }
    const Item& operator[](std::size_t at) const { return chunks[at >> kShift]->items()[at & kMask]; }

    // Makes the item after the last one in place; one whose making throws is not added.
    template <class... Args>
    Item& emplace_back(Args&&... args)
    {
        if (next == limit)
            nextChunk();
        Item* item = new (next) Item(std::forward<Args>(args)...);
        ++next;
        ++last;
        return *item;
    }

    // Drops every token; the blocks stay for the next ones.
    void clear()
    {
        destroy(first, last);
        first = last = 0;
        writeAt(0);
    }

    // Releases the tokens before a position the way the holders want it: all of them
    // when none is left after it (the usual case, so that tokens go back one or two at a
    // time, which the allocator serves fastest), otherwise only once a block's worth lies
    // before it.  Returns how far positions moved down.
    std::size_t releaseBefore(std::size_t at)
    {
        if (at == last) {
            clear();
            return at;
        }
        return at >= kChunk ? dropBefore(at) : 0;
    }

    // Drops the tokens before a position; returns how far positions moved down.
    std::size_t dropBefore(std::size_t at)
    {
        destroy(first, at);
        first = at;
        // The emptied blocks go behind the others, to be filled again, once they are
        // half of all: moving the block table at every drop would make a statement of
        // a million tokens, held whole, quadratic.
        const std::size_t emptied = at >> kShift;
        if (emptied == 0 || emptied * 2 < chunks.size())
            return 0;
        std::rotate(chunks.begin(), chunks.begin() + static_cast<std::ptrdiff_t>(emptied), chunks.end());
        const std::size_t moved = emptied * kChunk;
        first = at - moved;
        last -= moved;
        writeAt(last);
        return moved;
    }

private:
    static constexpr unsigned kShift = 8;
    static constexpr std::size_t kChunk = std::size_t{1} << kShift;
    static constexpr std::size_t kMask = kChunk - 1;
    // The block table's first size: 4,096 tokens before it grows.
    static constexpr std::size_t kTableRoom = 16;

    struct Chunk {
        alignas(Item) unsigned char storage[kChunk * sizeof(Item)];
        Item* items() { return std::launder(reinterpret_cast<Item*>(storage)); }
    };
    // Enough for the two holders of a statement of some 30,000 tokens (640 KiB at most,
    // on a thread that parsed one), as the token pool keeps its tokens.
    using Chunks = vxutils::BlockPool<ChunkBlocks, sizeof(Chunk), 160>;

    // Points the write position at a position: in its block if the block is there, or
    // at nothing, for the next write to take a block.
    void writeAt(std::size_t at)
    {
        if ((at >> kShift) < chunks.size()) {
            next = chunks[at >> kShift]->items() + (at & kMask);
            limit = chunks[at >> kShift]->items() + kChunk;
        } else {
            next = limit = nullptr;
        }
    }
    void nextChunk()
    {
        if ((last >> kShift) == chunks.size()) {
            // Room first, so that a failure to take a block leaves nothing behind.
            if (chunks.size() == chunks.capacity())
                chunks.reserve(std::max<std::size_t>(kTableRoom, chunks.size() * 2));
            chunks.push_back(new (Chunks::take(sizeof(Chunk))) Chunk);
        }
        writeAt(last);
    }

    void destroy(std::size_t from, std::size_t to)
    {
        if constexpr (std::is_trivially_destructible_v<Item>)
            return;
        while (from < to) {
            Item* items = chunks[from >> kShift]->items();
            const std::size_t stop = std::min(to, (from | kMask) + 1);
            for (std::size_t at = from & kMask; from < stop; ++at, ++from)
                items[at].~Item();
        }
    }

    std::vector<Chunk*, vxutils::FirstBlockAllocator<Chunk*, kTableRoom>> chunks;
    std::size_t first = 0;
    std::size_t last = 0;
    // Where the next token goes, and the end of its block.
    Item* next = nullptr;
    Item* limit = nullptr;
};

using ChunkedTokens = Chunked<TypedToken>;

}  // namespace db2
