/*
 * Pins down the core helpers: text splitting and '*' separated int lists, stored defaults, sound
 * effects, random draws, point geometry and the small scene effects. Pure functions are checked
 * from case tables under plain TEST. Helpers that touch the store, the sound log, the random
 * sources or the scene run on the game fixture. The random tests script the values first, call the
 * helper, then look at what is left unread or at the log of draws. The effect tests put nodes in
 * the scene and move time by hand, checking just before and just after the moment something should
 * happen.
 */
#include <random>
#include <string>
#include <vector>

#include "core/EffectHelpers.h"
#include "core/IntList.h"
#include "core/RandomHelpers.h"
#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "engine/Actions.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Layouts.h"
#include "engine/MotionStreak.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Platform.h"
#include "engine/Scene.h"
#include "engine/Timeline.h"
#include "tests/support/GameTest.h"

using engine::Vec2;
using Pieces = std::vector<std::string>;

namespace {

// Gives a test the store, scene, clock and scripted random sources of GameTest. Tests of pure
// functions use plain TEST and do without it.
class HelpersTest : public mjtest::GameTest {};

// ---------------------------------------------------------------- splitting and lists

TEST(SingStringTest, CutsOnEveryDelimiter) {
    // skipEmpty decides the fate of empty pieces, and so of empty text: one empty piece when
    // false, no pieces at all when true.
    struct Case {
        std::string text, delims;
        bool skipEmpty;
        Pieces pieces;
    };
    const Case cases[] = {
        {"1**3", "*", false, {"1", "", "3"}},
        {"1**3", "*", true, {"1", "3"}},
        {"", "*", false, {""}},
        {"", "*", true, {}},
        {"a,b;c", ",;", false, {"a", "b", "c"}},
        {";a,,b;", ",;", false, {"", "a", "", "b", ""}},
        {"5*", "*", false, {"5", ""}},
        {"abc", "*", false, {"abc"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingString(c.text, c.delims, c.skipEmpty), c.pieces)
            << '"' << c.text << "\" on \"" << c.delims << '"';
}

TEST(IntListTest, ReadingRule) {
    // n is the least length of the result: a shorter list is filled up with zeros, while a longer
    // one keeps its extra values.
    struct Case {
        std::string text;
        size_t n;
        std::vector<int> values;
    };
    const Case cases[] = {
        {"5*", 3, {5, 0, 0}},  // two pieces: a list
        {"5", 3, {0, 0, 0}},   // one piece is not a list
        {"", 2, {0, 0}},
        {"3*0*12", 3, {3, 0, 12}},
        {"1**3", 3, {1, 0, 3}},
        {"1*2*3*4", 2, {1, 2, 3, 4}},   // extra pieces are kept
        {"x*-4*7y", 4, {0, -4, 7, 0}},  // atoi: no number gives 0, trailing junk ignored
        // beyond the int range: clamped, never wrapped
        {"2147483648*1", 2, {2147483647, 1}},
        {"-2147483649*99999999999999999999999", 2, {-2147483647 - 1, 2147483647}},
        {" +2147483647*-2147483648", 2, {2147483647, -2147483647 - 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseIntList(c.text, c.n), c.values) << '"' << c.text << '"';
}

TEST(IntListTest, Joining) {
    // Empty text is not a list to the reader, so by the rule above it would come back as n zeros.
    EXPECT_EQ(joinIntList({}), "");
    EXPECT_EQ(joinIntList({3, 0, 12}), "3*0*12");
    EXPECT_EQ(joinIntList({-1, 2147483647}), "-1*2147483647");
}

TEST_F(HelpersTest, IntListRoundTripThroughTheStore) {
    const std::vector<int> values{3, 0, 12, -5};
    writeIntList("test_list", values);
    EXPECT_EQ(store().getString("test_list"), "3*0*12*-5");
    EXPECT_EQ(readIntList("test_list", 4), values);
    // An absent key reads like empty text, giving as many zeros as were asked for.
    EXPECT_EQ(readIntList("absent_list", 3), std::vector<int>({0, 0, 0}));
}

// ---------------------------------------------------------------- stored values

TEST_F(HelpersTest, StoredValuesFallBackToTheDefault) {
    EXPECT_EQ(getDefaultCall("missing", 7), 7);
    // The default is an int here and is read as a bool: 2 counts as true, 0 as false.
    EXPECT_TRUE(PleasedDefaultBool("missing", 2));
    EXPECT_FALSE(PleasedDefaultBool("missing", 0));
    // A null key is accepted and answered with the default.
    EXPECT_EQ(getDefaultCall(nullptr, 4), 4);

    // Each default below differs from the stored value, so a read that ignored the store would
    // fail.
    setDefaultDumpling("count", -3);
    setDefaultZero("flag", true);
    EXPECT_EQ(getDefaultCall("count", 7), -3);
    EXPECT_TRUE(PleasedDefaultBool("flag", 0));
    EXPECT_TRUE(PleasedDefaultBool("count", 0));  // a non-zero int reads as true
}

// ---------------------------------------------------------------- sound

TEST_F(HelpersTest, SoundEffectsFollowTheSetting) {
    // The setting works as a mute switch: 1 silences effects, giving -1 with no path handed to the
    // audio engine, and 0 lets them play.
    setDefaultDumpling("asound", 1);
    EXPECT_EQ(playScreenEffect("aab_oth_follow", false), -1);
    EXPECT_TRUE(playedPaths().empty());

    setDefaultDumpling("asound", 0);
    const int id = playScreenEffect("aab_oth_follow", true);
    EXPECT_GE(id, 0);
    // The caller passes a bare name; the folder in front and the .ogg ending are added by the
    // helper.
    ASSERT_EQ(playedPaths(), Pieces({"scientist/aab_oth_follow.ogg"}));
    EXPECT_TRUE(soundRecords().back().loop);
    EXPECT_FLOAT_EQ(soundRecords().back().volume, 1.0f);

    // A missing file gives the audio engine's error id.
    EXPECT_EQ(playScreenEffect("no_such_sound", false), engine::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(playedPaths().back(), "scientist/no_such_sound.ogg");
}

// ---------------------------------------------------------------- random numbers

TEST_F(HelpersTest, RandFormalSeedsAFreshTwisterFromTheDevice) {
    const uint32_t seeds[] = {12345u, 0u, 4294967295u};
    for (uint32_t seed : seeds) {
        scriptRandomDevice({seed});
        // The expected value repeats the recipe step by step: one device value seeds a new
        // twister, and its first draw over 0 to 2147483647 is the result. Keeping one generator
        // between calls would break the match.
        std::mt19937 reference(seed);
        const int expected = std::uniform_int_distribution<int>(0, 2147483647)(reference);
        EXPECT_EQ(randFormal(), expected) << seed;
    }
    // Nothing is left of the script, so the three calls used up the three seeds.
    EXPECT_EQ(engine::platform::pendingRandomDevice(), 0u);
}

// Drawn together, the values and the device reads are those of randFormal()
// called n times, across whole and partial groups of generators.
TEST_F(HelpersTest, RandFormalValuesEqualsRandFormalInARow) {
    // 0 is the empty request, 7, 8 and 9 lie around a multiple of eight, and 20 is two eights and
    // a remainder of 4.
    for (size_t n : {size_t(0), size_t(1), size_t(7), size_t(8), size_t(9), size_t(20)}) {
        SCOPED_TRACE(n);
        std::vector<uint32_t> seeds;
        // The first two seeds are the ends of the 32-bit range. Later ones are a product cut to 32
        // bits: for i = 2, 5308871522 becomes 1013904226.
        for (size_t i = 0; i < n; ++i) seeds.push_back(i == 0 ? 0u : i == 1 ? 4294967295u : uint32_t(i * 2654435761u));
        scriptRandomDevice(seeds);
        engine::platform::clearDraws();
        std::vector<int> oneByOne;
        for (size_t i = 0; i < n; ++i) oneByOne.push_back(randFormal());
        const auto readsOneByOne = engine::platform::draws();

        // The same script is loaded again and the log emptied, so that both runs start alike and
        // their values and device reads can be compared one for one.
        scriptRandomDevice(seeds);
        engine::platform::clearDraws();
        EXPECT_EQ(randFormalValues(n), oneByOne);
        EXPECT_EQ(engine::platform::draws(), readsOneByOne);
        EXPECT_EQ(engine::platform::pendingRandomDevice(), 0u);
    }
}

// The on-demand generator behind randFormal must give exactly std::mt19937's
// outputs, across the hand-over to a full generator after 227 outputs.
TEST(Mt19937HeadTest, MatchesTheStandardGeneratorOutputForOutput) {
    std::mt19937 seeds(2024);
    for (int trial = 0; trial < 300; ++trial) {
        // The first three trials use the seeds 0, 1 and 4294967295. The rest come from a generator
        // with a fixed seed, so a failing trial fails again on the next run.
        const uint32_t seed = trial < 3 ? uint32_t(trial == 2 ? 4294967295u : trial) : uint32_t(seeds());
        std::mt19937 reference(seed);
        Mt19937Head head(seed);
        // 700 outputs go past the hand-over at 227 and also past 624, the size of the twister's
        // state, where the standard generator has to renew its whole state again.
        for (int i = 0; i < 700; ++i) ASSERT_EQ(head(), reference()) << "seed " << seed << " output " << i;
    }
}

TEST_F(HelpersTest, HungryArrayDrawsDistinctNonZeroValues) {
    setDate(2026, 1, 1, 10, 0, 0);
    engine::platform::clearDraws();
    // 20 % 10 == 0 and 17 % 10 repeats 7: both are drawn again.
    scriptRand({20, 7, 17, 3, 5});
    // Slots start at -1, a value the draws cannot give, so a slot left unwritten would show.
    int out[3] = {-1, -1, -1};
    HungryArray(out, 3, 10);
    EXPECT_EQ(std::vector<int>(out, out + 3), std::vector<int>({7, 3, 5}));
    EXPECT_EQ(engine::platform::pendingRand(), 0u);
    // Seeded with seconds * 1000 + ms of the time of day, cut to unsigned.
    const auto& draws = engine::platform::draws();
    ASSERT_FALSE(draws.empty());
    // Worked out for the date set above: 1767261600 s since 1970 times 1000 is 1767261600000, and
    // taking away 411 * 4294967296 leaves 2030041344. Being first in the log, the seeding comes
    // before the draws.
    EXPECT_EQ(draws.front(), (engine::platform::Draw{engine::platform::DrawKind::Srand, 2030041344}));
}

TEST_F(HelpersTest, HungryArrayRefusesImpossibleRequests) {
    int out[3] = {-1, -1, -1};
    // Redrawing until three different values turn up could not end here, so the request is turned
    // down and the array is filled with zeros.
    HungryArray(out, 3, 3);  // only 1 and 2 exist
    EXPECT_EQ(std::vector<int>(out, out + 3), std::vector<int>({0, 0, 0}));
    EXPECT_EQ(engine::platform::pendingRand(), 0u);
}

// ---------------------------------------------------------------- geometry

TEST(GeometryTest, LinePositions) {
    struct Case {
        int count, spacing;
        std::vector<float> xs;
    };
    // The row is centred on the base point. Index 0 of 4 at spacing 100 lands at 100 - 50 - 200 =
    // -150, and each further index adds 100.
    const Case cases[] = {
        {4, 100, {-150, -50, 50, 150}}, {1, 100, {0}}, {2, 100, {-50, 50}},
        {3, 100, {-100, 0, 100}},       {1, 5, {1}},  // halvings truncate: 5 - 2 - 2
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.count; ++i) {
            const Vec2 p = getLinePosForward_onlyArchitectureIndex(Vec2(0, 30), i, c.count, c.spacing);
            EXPECT_FLOAT_EQ(p.x, c.xs[size_t(i)]) << "count " << c.count << " index " << i;
            EXPECT_FLOAT_EQ(p.y, 30);
        }
    }
    // The middle one of three has offset 0, so the base x of 200 must come through unchanged.
    EXPECT_FLOAT_EQ(getLinePosForward_onlyArchitectureIndex(Vec2(200, 0), 1, 3, 100).x, 200);
}

TEST(GeometryTest, CurvePointsLieOnEitherSide) {
    // The line runs 100 units along x. With both factors at 0.5 the point lies halfway, at 10 + 50
    // = 60, and 50 to one side: y is -50 for the first helper and 50 for the second.
    const Vec2 right = getBlowPoint(Vec2(10, 0), Vec2(110, 0), 0.5f, 0.5f);
    const Vec2 left = getMexicoPointUp(Vec2(10, 0), Vec2(110, 0), 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(right.x, 60);
    EXPECT_FLOAT_EQ(right.y, -50);
    EXPECT_FLOAT_EQ(left.x, 60);
    EXPECT_FLOAT_EQ(left.y, 50);
}

// ---------------------------------------------------------------- effects

TEST_F(HelpersTest, RunDelayBrusselsFiresThenRemovesItsNode) {
    const size_t before = scene()->getChildrenCount();
    int fired = 0;
    // The delay runs on a helper node added to the parent, which is why the child count rises by
    // one until the action has fired.
    runDelayBrussels(scene(), engine::CallFunc::create([&fired] { ++fired; }), 0.5f);
    EXPECT_EQ(scene()->getChildrenCount(), before + 1);
    // The checks stand at 0.45 s and 0.55 s, on either side of the 0.5 s delay.
    advance(0.45);
    EXPECT_EQ(fired, 0);
    advance(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scene()->getChildrenCount(), before);
}

// Opacity falls from 255 at frame 0 to 0 at frame 30, which is half a second at 60 frames a
// second.
const char* kFadeLayout = R"({"name": "fx", "timeline": {"duration": 30, "tracks": [)"
                          R"({"path": "", "prop": "opacity", "keys": [[0, 255], [30, 0]]}]}})";

TEST_F(HelpersTest, WinterTimelineEffectPlaysAndRemovesItself) {
    // The overlay is stored under the .json name, although the effect is asked for by its .csb
    // name.
    engine::FileUtils::instance().setOverlayFile("fx/fade.json", kFadeLayout);
    engine::Node* node = WinterTimelineEffect(scene(), "fx/fade.csb", Vec2(100, 200), 30);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getParent(), scene());
    EXPECT_EQ(node->getPosition(), Vec2(100, 200));
    advance(0.25);
    EXPECT_LT(node->getOpacity(), 255);
    EXPECT_GT(node->getOpacity(), 0);
    advance(0.2);
    // Looked up by the layout's own name, "fx". After the removal the old pointer may dangle, so
    // the last check must not go through it.
    EXPECT_EQ(scene()->getChildByName("fx"), node);
    advance(0.1);
    EXPECT_EQ(scene()->getChildByName("fx"), nullptr);
}

TEST_F(HelpersTest, AddParticleMovingRemovesItselfWhenFinished) {
    // Emission lasts 0.2 s and a particle lives 0.3 s, so the system is done after about 0.5 s,
    // well within the 1.0 s advanced below.
    engine::FileUtils::instance().setOverlayFile("fx/spark.plist", R"({"duration": 0.2, "life": 0.3})");
    engine::ParticleSystem* ps = addParticleMoving(scene(), "fx/spark.plist", Vec2(5, 6), Vec2(0, 1), 2.0f);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->getPosition(), Vec2(5, 6));
    EXPECT_EQ(ps->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(ps->getScale(), 2.0f);
    EXPECT_EQ(ps->getParent(), scene());
    advance(1.0);
    EXPECT_TRUE(scene()->getChildren().empty());
}

TEST_F(HelpersTest, MotionStreakAndTrailsRunTheMove) {
    // The logs of created textures and files are shared by the whole class, so entries from
    // earlier work have to go before the exact comparisons.
    engine::MotionStreak::clearCreatedTextures();
    engine::ParticleSystem::clearCreatedFiles();
    HighShowMotionStreak(scene(), Vec2(10, 10), engine::MoveTo::create(0.5, Vec2(110, 10)));
    // The streak is the first child and the two particle trails follow it; all three make the
    // move.
    ASSERT_EQ(scene()->getChildrenCount(), 3u);
    auto* streak = dynamic_cast<engine::MotionStreak*>(scene()->getChildren()[0]);
    ASSERT_NE(streak, nullptr);
    EXPECT_FLOAT_EQ(streak->getFadeTime(), 0.3f);
    EXPECT_FLOAT_EQ(streak->getMinSeg(), 5);
    EXPECT_FLOAT_EQ(streak->getStroke(), 50);
    EXPECT_EQ(streak->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(engine::MotionStreak::createdTextures(), Pieces({"enclosing/film/fiel_kitchen.png"}));
    EXPECT_EQ(engine::ParticleSystem::createdFiles(), Pieces({"raise/wind_city.plist", "raise/wind_six.plist"}));
    // The move ends at 0.5 s and the streak's trail needs 0.3 s more, so at 0.6 s the nodes have
    // arrived, and 0.8 s is when the streak is due to go.
    advance(0.6);
    for (engine::Node* n : scene()->getChildren()) EXPECT_EQ(n->getPosition(), Vec2(110, 10)) << n->typeName();
    // The streak leaves once its trail has faded; nothing is left behind in the end.
    advance(0.2);
    for (engine::Node* n : scene()->getChildren()) EXPECT_EQ(dynamic_cast<engine::MotionStreak*>(n), nullptr);
    advance(3);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(HelpersTest, ShowPropertyAniLoopsAfterTheWait) {
    engine::FileUtils::instance().setOverlayFile("fx/fade.json", kFadeLayout);
    engine::Node* node = engine::Layouts::createNode("fx/fade.csb");
    scene()->addChild(node);
    engine::Timeline* tl = engine::Layouts::createTimeline("fx/fade.csb");
    node->runAction(tl);
    // The wait is the start frame less the last argument: 45 - 15 = 30 frames, or 0.5 s. The
    // checks at 0.45 s and 0.55 s lie around it.
    showPropertyAni(node, tl, 45, 145, 15);  // waits 30 frames
    advance(0.45);
    EXPECT_FALSE(tl->isPlaying());
    advance(0.1);
    EXPECT_TRUE(tl->isPlaying());
    EXPECT_TRUE(tl->isLoop());
    EXPECT_EQ(tl->getStartFrame(), 45);
    EXPECT_EQ(tl->getEndFrame(), 145);

    // Either pointer may be null; the call then has to return without touching the other.
    showPropertyAni(nullptr, tl, 0, 130, 0);  // ignored
    showPropertyAni(node, nullptr, 0, 130, 0);
}

TEST_F(HelpersTest, ShowPropertyAniBindsAnUnboundTimeline) {
    engine::Node* node = engine::Node::create();
    scene()->addChild(node);
    engine::Timeline* tl = engine::Timeline::create();
    // The timeline was not run on the node beforehand, unlike in the test above, so the helper
    // must bind it itself. The wait is 0 frames, and two steps are enough to see it play.
    showPropertyAni(node, tl, 0, 130, 0);
    step(2);
    EXPECT_EQ(tl->getNode(), node);
    EXPECT_TRUE(tl->isPlaying());
}

TEST_F(HelpersTest, ShowPropertyAniOnANodeRemovedBeforeTheWaitEnds) {
    engine::Node* node = engine::Node::create();
    scene()->addChild(node);
    // The wait is 45 frames, or 0.75 s. The node goes at 0.2 s, and the last advance runs past the
    // moment the timeline would have started, which must pass without a crash.
    showPropertyAni(node, engine::Timeline::create(), 45, 145, 0);
    advance(0.2);
    node->removeFromParent();  // the wait and the timeline it holds go with the node
    advance(1.0);
}

}  // namespace
