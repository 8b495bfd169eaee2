// The ticket events' icons on the home scene: shown by their windows in the left
// column, and opening their layers when tapped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/TimedEvent.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Platform.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "events/TicketEventIcons.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/LevelPennypenceCorner.h"
#include "tests/home/QuietHomeQueue.h"
#include "tests/level/BoardTestSupport.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

Node* findNamed(Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (Node* child : node->getChildren())
        if (Node* found = findNamed(child, name)) return found;
    return nullptr;
}

class TicketHomeTest : public mjtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        InitInitializationString();
        engine::platform::useRandGenerator(1);
        scriptRandomDevice(boardtest::deviceValues(400));
        mjtest::quietEverydayPopups();
        mjtest::rotatingSaleOffered();
    }
};

TEST_F(TicketHomeTest, RunningTicketEventsShowTheirIconsThatOpenTheirLayers) {
    BenefitJumperTreasureExpress::startWindow(getLoopSecs() + 3600);
    BenefitJumperTreasureExpress::reset();
    LevelPennypenceCorner::CladssicalLevel(40);
    // The home guides were seen on an earlier visit.
    store().setInt("level_quest", 1);
    store().setInt("merge_guide", 1);
    store().setInt("te_guide", 1);
    InteroperabilityLevelCard::fromType = 0;
    InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
    director()->replaceScene(home);
    step();
    Node* express = home->getChildByName("TreasureExpressIcon");
    Node* wheel = home->getChildByName("WishWheelIcon");
    ASSERT_NE(express, nullptr);
    ASSERT_NE(wheel, nullptr);

    Node* expressAnchor = findNamed(home, getEncEnterBothId(2776));
    Node* wheelAnchor = findNamed(home, getEncEnterBothId(2775));
    ASSERT_NE(expressAnchor, nullptr);
    ASSERT_NE(wheelAnchor, nullptr);
    EXPECT_TRUE(expressAnchor->isVisible());
    EXPECT_EQ(wheelAnchor->isVisible(), LayerInnerWheel::running());

    advance(3);  // the home controls have slid in
    Node* button = childByEntry(expressAnchor, 56);
    EXPECT_TRUE(childByEntry(button, 186)->isVisible());  // 10 tickets: one spin
    ASSERT_TRUE(tapNode(button));
    EXPECT_NE(home->getChildByName(getEncEnterBothId(BenefitJumperTreasureExpress::kNameEntry)), nullptr);
    // A second tap that reaches the icon while its layer is open (before the layer's
    // own touches are up) opens no second copy over it: two copies of one event's
    // layer would each have to be closed, and each would spin on the same tickets.
    static_cast<TicketEventIcon*>(express)->onButtonHeight(button, ui::Widget::TouchEventType::ENDED);
    int layers = 0;
    for (Node* child : home->getChildren())
        layers += child->getName() == getEncEnterBothId(BenefitJumperTreasureExpress::kNameEntry);
    EXPECT_EQ(layers, 1);
}

}  // namespace
