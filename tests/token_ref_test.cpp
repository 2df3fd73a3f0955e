// Reference counting of tokens (antlr::RefToken): the build patches the runtime so that
// the count lives in the token, and the parsers rely on a token living exactly as long as
// its last RefToken, in either build of the runtime.
#include "ChunkedTokens.hpp"

#include <antlr/Token.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

int liveProbes = 0;
long allocations = 0;

struct Probe : antlr::Token {
    explicit Probe(int type) : antlr::Token(type) { ++liveProbes; }
    ~Probe() override { --liveProbes; }
};

class TokenRefTest : public ::testing::Test {
protected:
    void SetUp() override { liveProbes = 0; }
    void TearDown() override { EXPECT_EQ(liveProbes, 0) << "a token outlived its references"; }
};

TEST_F(TokenRefTest, TheLastReferenceDeletesTheToken)
{
    auto* token = new Probe(7);
    {
        antlr::RefToken first(token);
        {
            antlr::RefToken second(first);
            antlr::RefToken third = second;
            EXPECT_EQ(third.get(), token);
            EXPECT_EQ(third->getType(), 7);
        }
        EXPECT_EQ(liveProbes, 1);
        antlr::RefToken again(static_cast<antlr::Token*>(first));  // from the raw pointer
        EXPECT_EQ(again, first);
    }
    EXPECT_EQ(liveProbes, 0);
}

TEST_F(TokenRefTest, AssignmentReleasesWhatWasHeld)
{
    antlr::RefToken ref(new Probe(1));
    ref = new Probe(2);  // the first token's only reference goes
    EXPECT_EQ(liveProbes, 1);
    EXPECT_EQ(ref->getType(), 2);

    antlr::RefToken other(new Probe(3));
    ref = other;
    EXPECT_EQ(liveProbes, 1);
    EXPECT_EQ(ref.get(), other.get());

    const antlr::RefToken& self = ref;
    ref = self;  // to itself: nothing released
    ref = other;
    EXPECT_EQ(liveProbes, 1);
    EXPECT_EQ(ref->getType(), 3);

    other = antlr::nullToken;
    EXPECT_EQ(liveProbes, 1);
    ref = static_cast<antlr::Token*>(nullptr);
    EXPECT_EQ(liveProbes, 0);
    EXPECT_TRUE(ref == antlr::nullToken);
}

TEST_F(TokenRefTest, NullReferences)
{
    antlr::RefToken none;
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_TRUE(none == antlr::nullToken);
    antlr::RefToken copy(none);
    copy = none;
    EXPECT_EQ(static_cast<antlr::Token*>(copy), nullptr);

    antlr::RefToken held(new Probe(5));
    EXPECT_FALSE(held == antlr::nullToken);
    held = none;
    EXPECT_EQ(liveProbes, 0);
}

TEST_F(TokenRefTest, ContainersKeepTokensAliveAcrossGrowthAndErasure)
{
    std::vector<antlr::RefToken> refs;
    for (int i = 0; i < 100; ++i) {
        antlr::RefToken ref(new Probe(i));
        refs.push_back(ref);
        refs.push_back(ref);
    }
    EXPECT_EQ(liveProbes, 100);
    refs.erase(refs.begin(), refs.begin() + 101);  // tokens 0..49 go, 50 keeps one ref
    EXPECT_EQ(liveProbes, 50);
    EXPECT_EQ(refs.front()->getType(), 50);
    refs.clear();
}

// The look-ahead's store of tokens: positions hold across its blocks, dropping the front
// renumbers what is left, and a token goes exactly when the store lets go of it.
TEST_F(TokenRefTest, ChunkedTokensHoldTokensAcrossBlocksAndDrops)
{
    db2::ChunkedTokens held;
    for (int i = 0; i < 1000; ++i)
        held.emplace_back(antlr::RefToken(new Probe(i)), i);
    EXPECT_EQ(liveProbes, 1000);
    ASSERT_EQ(held.end(), 1000u);
    for (std::size_t at : {0u, 255u, 256u, 511u, 999u})
        EXPECT_EQ(held[at].token->getType(), static_cast<int>(at));

    antlr::RefToken kept = held[300].token;
    EXPECT_EQ(held.dropBefore(100), 0u);  // no block emptied: nothing moves
    EXPECT_EQ(held.begin(), 100u);
    EXPECT_EQ(liveProbes, 900);
    EXPECT_EQ(held[100].type, 100);
    const std::size_t moved = held.dropBefore(600);  // two whole blocks and part of a third
    EXPECT_EQ(moved, 512u);
    EXPECT_EQ(held.begin(), 600u - 512u);
    EXPECT_EQ(held.end(), 1000u - 512u);
    EXPECT_EQ(liveProbes, 401);  // 600..999, and the one still referenced here
    EXPECT_EQ(held[held.begin()].type, 600);
    EXPECT_EQ(held[held.end() - 1].token->getType(), 999);

    for (int i = 1000; i < 1600; ++i)  // fills the emptied blocks again
        held.emplace_back(antlr::RefToken(new Probe(i)), i);
    for (std::size_t at = held.begin(); at < held.end(); ++at)
        ASSERT_EQ(held[at].type, static_cast<int>(at + 512)) << at;
    held.clear();
    EXPECT_EQ(liveProbes, 1);
    held.emplace_back(antlr::RefToken(new Probe(7)), 7);
    EXPECT_EQ(held[0].type, 7);
    kept = antlr::nullToken;
    EXPECT_EQ(liveProbes, 1);  // the last one goes with the store
}

#ifdef DB2_ANTLR_PATCHED
TEST_F(TokenRefTest, ReferencingATokenAllocatesNothing)
{
    auto* token = new Probe(9);
    const long before = allocations;
    {
        antlr::RefToken ref(token);
        antlr::RefToken copy(ref);
        copy = ref;
    }
    EXPECT_EQ(allocations, before);
}
#endif

}  // namespace

// Counts the program's heap allocations for the test above.
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
