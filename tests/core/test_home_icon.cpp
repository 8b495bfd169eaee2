// The shared base of the home scene's feature icons: what a binding holds, what a
// second binding or a refused one does with the first, and the one-second tick.
#include <gtest/gtest.h>

#include <vector>

#include "core/HomeIcon.h"
#include "core/Texts.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {

// The entry is turned into the button's child name. The fixture and the icon must use the same
// one, or the icon would not find its button.
constexpr int kButtonEntry = 56;

// The smallest concrete icon: it only counts the calls that the base makes to it.
class CountingIcon : public HomeIcon {
public:
    static CountingIcon* create() { return createObject<CountingIcon>(); }
    const char* typeName() const override { return "CountingIcon"; }
    void setRootThan(Node* anchor, Node* parent) {
        // A refused binding must leave here, before the button and the tick are touched; that is
        // how the earlier binding stays whole.
        if (!bindAnchor(anchor, parent, "CountingIcon")) return;
        wireButton(anchor, kButtonEntry);
        tickEverySecond();
    }
    void DeskDisplay() override { ++shown; }
    void onButtonHeight(Ref*, ui::Widget::TouchEventType type) override {
        // A touch reports several phases, so counting only the end makes one tap one count.
        if (type == ui::Widget::TouchEventType::ENDED) ++taps;
    }
    int shown = 0;
    int taps = 0;
};

class HomeIconTest : public mjtest::GameTest {
protected:
    // An anchor in the scene with a 200 x 100 button (entry 56) at (360, 640).
    Node* addAnchor() {
        // Two anchors made here have their buttons on the same spot. A test that taps one must
        // hide the other first.
        Node* anchor = Node::create();
        auto* button = ui::Button::create();
        button->setContentSize(Size(200, 100));
        button->setPosition(Vec2(360, 640));
        anchor->addChild(button, 0, getEncEnterBothId(kButtonEntry));
        scene()->addChild(anchor);
        return anchor;
    }
    static Node* buttonOf(Node* anchor) { return anchor->getChildByName(getEncEnterBothId(kButtonEntry)); }
};

TEST_F(HomeIconTest, ASecondBindingLetsGoOfTheFirstAnchorAndItsButton) {
    Node* first = addAnchor();
    // Counts taken before the first binding are the yardstick: after the second one they must be
    // back exactly here, or the icon still holds the old anchor or button.
    const unsigned firstRefs = first->getReferenceCount();
    const unsigned buttonRefs = buttonOf(first)->getReferenceCount();
    CountingIcon* icon = CountingIcon::create();
    icon->setRootThan(first, scene());
    EXPECT_EQ(icon->getParent(), scene());
    EXPECT_EQ(icon->iconNode(), first);
    EXPECT_GT(first->getReferenceCount(), firstRefs);

    first->setVisible(false);
    Node* second = addAnchor();
    icon->setRootThan(second, scene());
    EXPECT_EQ(icon->iconNode(), second);
    EXPECT_EQ(icon->iconButton(), buttonOf(second));
    EXPECT_EQ(first->getReferenceCount(), firstRefs);
    EXPECT_EQ(buttonOf(first)->getReferenceCount(), buttonRefs);

    // The first button no longer reaches the icon.
    first->setVisible(true);
    // Visibility is swapped so that the tap lands on the old button, which now has nobody
    // listening.
    second->setVisible(false);
    ASSERT_TRUE(tapNode(buttonOf(first)));
    EXPECT_EQ(icon->taps, 0);
    first->setVisible(false);
    second->setVisible(true);
    ASSERT_TRUE(tapNode(buttonOf(second)));
    EXPECT_EQ(icon->taps, 1);
}

TEST_F(HomeIconTest, ARefusedBindingKeepsTheEarlierOne) {
    Node* anchor = addAnchor();
    CountingIcon* icon = CountingIcon::create();
    icon->setRootThan(anchor, scene());
    struct Case {
        bool anchor, parent;
    };
    for (const Case& c : std::vector<Case>{{false, true}, {true, false}, {false, false}}) {
        // A refused call may still leave a new anchor in the scene, since addAnchor adds it before
        // the icon sees it.
        icon->setRootThan(c.anchor ? addAnchor() : nullptr, c.parent ? scene() : nullptr);
        EXPECT_EQ(icon->iconNode(), anchor) << c.anchor << c.parent;
    }
    // Hides those leftover anchors, whose buttons would otherwise cover the bound one.
    for (Node* child : scene()->getChildren()) child->setVisible(child == anchor || child == icon);
    ASSERT_TRUE(tapNode(buttonOf(anchor)));
    EXPECT_EQ(icon->taps, 1);
}

TEST_F(HomeIconTest, ABoundIconShowsItselfEverySecondUntilItIsGone) {
    CountingIcon* icon = CountingIcon::create();
    // Our own reference keeps the icon alive after removeFromParent, so its counter can still be
    // read; the release at the end gives it back.
    icon->retain();
    icon->setRootThan(addAnchor(), scene());
    // At 60 steps a second, 180 steps make three ticks. The 120 steps after the removal must add
    // none.
    step(60 * 3);
    EXPECT_EQ(icon->shown, 3);
    icon->removeFromParent();
    step(60 * 2);
    EXPECT_EQ(icon->shown, 3);
    icon->release();
}

}  // namespace
