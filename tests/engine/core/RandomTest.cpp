/*
 * Tests the shared random generator and the identifiers that follow its seed. The generator's
 * state is global, so the fixture reseeds it before each test and the statistical limits meet the
 * same draws on each run. Two styles of check are combined: long runs of draws judged against wide
 * tolerances, and single draws from a computed state that forces the lowest or highest raw output.
 * The identifier tests cover the text form, parsing, ordering and independence from the main
 * sequence.
 */
#include "engine/core/Random.h"
#include "engine/core/Guid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(2024); }
};

// A state whose next 32-bit output is `output`: inverts xoshiro128**'s scrambler rotl(s1 * 5, 7) * 9.
Random::State StateGiving(std::uint32_t output) {
    // Undoes the scrambler from the outside in. 9 * 0x38E38E39 = 2 * 2^32 + 1, so this product
    // cancels the 9; the next line rotates right by 7; and 5 * 0xCCCCCCCD = 4 * 2^32 + 1 cancels
    // the 5. Unsigned wraparound supplies the modulus.
    std::uint32_t x = output * 0x38E38E39u; // 9^-1 mod 2^32
    x = (x >> 7) | (x << 25);
    Random::State s;
    // An output of 0 makes s[1] zero, and a xoshiro state of all zeros never leaves zero, so
    // another word is kept non-zero. It does not affect the next output, which depends on s[1]
    // alone.
    s.s[0] = 1;
    s.s[1] = x * 0xCCCCCCCDu; // 5^-1 mod 2^32
    return s;
}

// 8-4-4-4-12 lower-case hex, version nibble 4, variant 8..b.
bool HasGuidForm(const std::string& text) {
    // The length is checked first because the final line indexes characters 14 and 19 directly.
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // Fails for a missing dash at 8, 13, 18 or 23 as well as for a dash anywhere else.
        if (dash != (c == '-')) return false;
        if (!dash && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return text[14] == '4' && std::string("89ab").find(text[19]) != std::string::npos;
}

// Mixes integer, float and point draws so that one comparison covers them together, giving 4 * n
// values. Integers from -50 to 50 convert to float exactly.
std::vector<float> Draws(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(Random::value());
        out.push_back(static_cast<float>(Random::Range(-50, 50)));
        out.push_back(Random::Range(-2.0f, 3.0f));
        out.push_back(Random::insideUnitSphere().x);
    }
    return out;
}

TEST_F(RandomTest, SameSeedGivesTheSameSequence) {
    Random::InitState(99);
    std::vector<float> first = Draws(50);
    Random::InitState(99);
    EXPECT_EQ(Draws(50), first);
    Random::InitState(100);
    EXPECT_NE(Draws(50), first);
}

TEST_F(RandomTest, StateCanBeSavedAndRestored) {
    // Moves on from the fresh seed, so the saved state lies in mid-sequence.
    Random::Range(0, 10);
    const Random::State saved = Random::state();
    std::vector<float> ahead = Draws(10);
    Random::SetState(saved);
    EXPECT_EQ(Draws(10), ahead);
    EXPECT_NE(Random::state(), saved);
}

TEST_F(RandomTest, IntegerRangeIncludesBothBoundsAndNeverLeavesThem) {
    struct Case {
        int a, b, lo, hi;
    };
    const std::vector<Case> cases = {
        {0, 3, 0, 3},
        {-2, 2, -2, 2},
        {0, 359, 0, 359},
        {5, 1, 1, 5}, // reversed bounds
        {INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX},
        {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        // With 20000 draws over at most 360 values, missing one by chance is practically
        // impossible, so the set should end up holding the whole range.
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ(seen.count(c.lo), 1u);
        EXPECT_EQ(seen.count(c.hi), 1u);
        // Small spans must have no gaps: 0 to 359 has to yield 360 distinct values. The
        // subtraction cannot overflow here, since even the cases beside INT_MIN and INT_MAX span
        // only 2.
        if (c.hi - c.lo < 400) {
            EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1);
        }
    }
    EXPECT_EQ(Random::Range(7, 7), 7);
    EXPECT_EQ(Random::Range(INT_MIN, INT_MIN), INT_MIN);
}

TEST_F(RandomTest, IntegerRangeIsUniformAndCoversTheFullIntRange) {
    std::map<int, int> counts;
    for (int i = 0; i < 30000; ++i)
        ++counts[Random::Range(0, 9)];
    // Each value is expected 3000 times with a standard deviation of about 52, so the margin of
    // 300 is more than five deviations wide.
    for (int v = 0; v < 10; ++v) {
        EXPECT_GT(counts[v], 2700) << v;
        EXPECT_LT(counts[v], 3300) << v;
    }

    // The whole int range: no overflow, both halves reached, and the extremes are reachable.
    int negatives = 0;
    for (int i = 0; i < 1000; ++i)
        negatives += Random::Range(INT_MIN, INT_MAX) < 0 ? 1 : 0;
    EXPECT_GT(negatives, 400);
    EXPECT_LT(negatives, 600);
    // Sampling would hardly ever hit one value in 2^32, so the extremes are forced through the raw
    // output. The state is set again before each call because a draw advances it.
    Random::SetState(StateGiving(0));
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MIN);
    Random::SetState(StateGiving(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX);
    Random::SetState(StateGiving(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(0, 359), 359);
}

TEST_F(RandomTest, FloatRangeStaysInsideAndReachesBothBounds) {
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float r = Random::Range(5.0f, 10.0f);
        ASSERT_GE(r, 5.0f);
        ASSERT_LE(r, 10.0f);
        float reversed = Random::Range(3.0f, -3.0f);
        ASSERT_GE(reversed, -3.0f);
        ASSERT_LE(reversed, 3.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);

    // The extreme draws give the bounds exactly.
    Random::SetState(StateGiving(0));
    EXPECT_EQ(Random::value(), 0.0f);
    Random::SetState(StateGiving(0xFFFFFFFFu));
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState(StateGiving(0));
    EXPECT_EQ(Random::Range(0.7f, 1.5f), 0.7f);
    Random::SetState(StateGiving(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(0.7f, 1.5f), 1.5f);
    // With reversed bounds the highest draw lands on the second argument, 0.7, so the result runs
    // from the first argument to the second instead of the bounds being sorted.
    Random::SetState(StateGiving(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(1.5f, 0.7f), 0.7f);
    Random::SetState(StateGiving(0xFFFFFFFFu));
    EXPECT_EQ(Random::Range(0.7f, 0.1f), 0.1f); // where a + (b - a) * 1 rounds to just above b
}

TEST_F(RandomTest, PointsInAndOnTheUnitSphereAndCircle) {
    Vector3 sum(0, 0, 0);
    int outerShell = 0;
    for (int i = 0; i < 5000; ++i) {
        Vector3 p = Random::insideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
        sum += p;
        outerShell += glm::length(p) > 0.9f ? 1 : 0;

        Vector3 d = Random::onUnitSphere();
        ASSERT_NEAR(glm::length(d), 1.0f, 1e-5f);

        Vector2 c = Random::insideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
    }
    // Uniform in volume: centred, and about 27 % of the points lie beyond radius 0.9.
    EXPECT_LT(glm::length(sum / 5000.0f), 0.05f);
    // 1 - 0.9^3 = 0.271, or about 1355 of 5000 points, against limits of 1100 and 1600. Picking
    // the radius uniformly would put only about 500 points out here.
    EXPECT_GT(outerShell, 5000 * 0.22);
    EXPECT_LT(outerShell, 5000 * 0.32);
}

TEST_F(RandomTest, GuidHasTheTextFormAndIsUnique) {
    std::set<Guid> seen;
    for (int i = 0; i < 5000; ++i) {
        Guid g = Guid::NewGuid();
        std::string text = g.ToString();
        ASSERT_TRUE(HasGuidForm(text)) << text;
        ASSERT_TRUE(seen.insert(g).second) << "repeated " << text;
    }
    EXPECT_EQ(Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(Guid::Empty(), Guid());
}

TEST_F(RandomTest, GuidParsesAndOrdersLikeItsText) {
    for (int i = 0; i < 200; ++i) {
        Guid a = Guid::NewGuid();
        Guid b = Guid::NewGuid();
        std::optional<Guid> back = Guid::Parse(a.ToString());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, a);
        // Both orders agree because '0'..'9' sort before 'a'..'f' in ASCII, the text is lower case
        // and the dashes stand at the same places.
        EXPECT_EQ(a < b, a.ToString() < b.ToString());
    }
    const std::string text = "0f8fad5b-d9cb-469f-a165-70867728950e";
    std::optional<Guid> upper = Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    ASSERT_TRUE(upper.has_value());
    EXPECT_EQ(upper->ToString(), text);
    EXPECT_EQ(Guid::Parse("{" + text + "}"), Guid::Parse(text));
    // Bytes follow the text from left to right: the first pair, 0f, is byte 0 and the last pair,
    // 0e, is byte 15.
    EXPECT_EQ(Guid::Parse(text)->bytes()[0], 0x0f);
    EXPECT_EQ(Guid::Parse(text)->bytes()[15], 0x0e);

    for (std::string bad :
         {"", "0f8fad5b", "0f8fad5bd9cb469fa16570867728950e", "0f8fad5b-d9cb-469f-a165-70867728950",
          "0f8fad5b-d9cb-469f-a165-70867728950e0", "0f8fad5b_d9cb-469f-a165-70867728950e",
          "0f8fad5b-d9cb-469f-a165-70867728950g", "{0f8fad5b-d9cb-469f-a165-70867728950e"}) {
        SCOPED_TRACE(bad);
        // Starts from a generated value, so a failed parse that cleared or partly filled the
        // output would show up.
        Guid out = Guid::NewGuid();
        const Guid before = out;
        EXPECT_FALSE(Guid::TryParse(bad, out));
        EXPECT_EQ(out, before);
    }
}

TEST_F(RandomTest, GuidsFollowTheSeedWithoutDisturbingRandom) {
    Random::InitState(7);
    std::vector<Guid> guids = {Guid::NewGuid(), Guid::NewGuid(), Guid::NewGuid()};
    Random::InitState(7);
    EXPECT_EQ(Guid::NewGuid(), guids[0]);
    EXPECT_EQ(Guid::NewGuid(), guids[1]);
    EXPECT_EQ(Guid::NewGuid(), guids[2]);
    Random::InitState(8);
    EXPECT_NE(Guid::NewGuid(), guids[0]);

    // Compares the same draws with and without a Guid made before each round. Equal results mean
    // that making a Guid leaves the Random sequence where it was.
    Random::InitState(7);
    std::vector<float> plain = Draws(20);
    Random::InitState(7);
    std::vector<float> interleaved;
    for (int i = 0; i < 20; ++i) {
        Guid::NewGuid();
        std::vector<float> one = Draws(1);
        interleaved.insert(interleaved.end(), one.begin(), one.end());
    }
    EXPECT_EQ(interleaved, plain);
}

} // namespace
} // namespace engine
