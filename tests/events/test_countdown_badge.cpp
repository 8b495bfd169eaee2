// The countdown badge of timed popups.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Scene.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "events/NodeCountOfferNurse.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// Puts a countdown badge on a layout node and checks what it shows: the seconds it is given as a
// clock text, and two rays that turn at different speeds. SetUp builds the host, the anchor and
// the badge in that order, since setRootThan needs both nodes. Each test starts from a fresh badge
// that the fixture has given no time yet.
class CountdownBadgeTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        host = Node::create();
        scene()->addChild(host);
        anchor = Layouts::createNode("rank/grandma/road_bright.csb");
        host->addChild(anchor);
        badge = NodeCountOfferNurse::create();
        badge->setRootThan(anchor, host, "rank/grandma/road_bright.csb");
    }
    Node* host = nullptr;
    Node* anchor = nullptr;
    NodeCountOfferNurse* badge = nullptr;
};

TEST_F(CountdownBadgeTest, ShowsTheSecondsItIsGiven) {
    // The badge hangs on the host, not on the anchor, and is found there by its name.
    EXPECT_EQ(host->getChildByName(getEncEnterBothId(NodeCountOfferNurse::kNameEntry)), badge);
    ASSERT_NE(badge->timeText, nullptr);
    // From 86400 on, a day count leads: 172800 / 86400 is 2 days with nothing left over.
    const std::vector<std::pair<int, std::string>> cases = {{59, "00:00:59"},
                                                            {3600, "01:00:00"},
                                                            {86400, "1d 00:00:00"},
                                                            {172800, "2d 00:00:00"}};
    for (const auto& c : cases) {
        badge->DeskDisplay(c.first);
        EXPECT_EQ(badge->timeText->getString(), c.second);
    }
    // It never counts down by itself.
    advance(3);
    EXPECT_EQ(badge->timeText->getString(), "2d 00:00:00");
}

TEST_F(CountdownBadgeTest, TheRaysTurnWhileTheHostIsOpen) {
    ASSERT_NE(badge->slowShine, nullptr);
    ASSERT_NE(badge->fastShine, nullptr);
    advance(1.0);
    // At a steady pace these are full turns in 20 s and 5 s.
    EXPECT_NEAR(badge->slowShine->getRotation(), 18, 0.01);
    EXPECT_NEAR(badge->fastShine->getRotation(), 72, 0.01);
    EXPECT_FALSE(badge->timeline->isPlaying());  // rests on frame 0
}

}  // namespace
