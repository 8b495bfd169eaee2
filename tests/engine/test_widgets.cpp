// UI widgets: text measurement, hit test, loading bar, scroll view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UILoadingBar.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "engine/View.h"

using namespace engine;

namespace {

// Sets up the same clean scene and 720 x 1280 view for each test, so world points equal view
// points apart from the flipped y.
struct WidgetsTest : ::testing::Test {
    void SetUp() override {
        dir->reset();
        EventDispatcher::instance().reset();
        scene = Scene::create();
        dir->runWithScene(scene);
        view = GLView::createWithRect("test", Rect(0, 0, 720, 1280), 1.0f);
        dir->setOpenGLView(view);
    }
    void TearDown() override {
        // The measurer is shared by all texts. A test that stops early would otherwise leave one
        // behind that refers to its dead local variables.
        ui::Text::resetMeasurer();
        dir->reset();
        EventDispatcher::instance().reset();
        drainPool();
    }

    // A scroll view of 400 x 405 at the origin with an inner container of 1000 x 2265.
    ui::ScrollView* scrollView() {
        ui::ScrollView* sv = ui::ScrollView::create();
        sv->setAnchorPoint(Vec2(0, 0));
        sv->setContentSize(Size(400, 405));
        sv->setInnerContainerSize(Size(1000, 2265));
        scene->addChild(sv);
        return sv;
    }

    Director* dir = Director::getInstance();
    Scene* scene = nullptr;
    GLView* view = nullptr;
};

}  // namespace

// By default a character below U+0080 is half the font size wide, others are a full font size, and
// each line is 1.2 times the font size high. "abc" at 20 gives 3 x 10 = 30 by 24.
TEST_F(WidgetsTest, TextMeasuresByTheDefaultModel) {
    struct Case {
        const char* text;
        float fontSize;
        Size size;
    };
    // The literal with the three-byte character is split before "b", because b is a hex digit and
    // would be read as part of the escape.
    const Case cases[] = {
        {"abc", 20, Size(30, 24)},
        {"\xC3\xA9", 20, Size(20, 24)},  // "é": one code point at or above U+0080
        {"a\xE6\x97\xA5"
         "b",
         10, Size(20, 12)},              // "a日b": 0.5 + 1 + 0.5
        {"ab\ncdef", 10, Size(20, 24)},  // the widest of two lines
        {"abcd\n", 10, Size(20, 24)},    // a trailing empty line counts
        {"", 10, Size(0, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui::Text* t = ui::Text::create(c.text, "fonts/a.ttf", c.fontSize);
        EXPECT_EQ(t->getContentSize(), c.size);
    }

    ui::Text* t = ui::Text::create("abc", "fonts/a.ttf", 20);
    // Changing the font size or the string measures again at once: 3 x 20 = 60 by 48, then 6 x 20
    // = 120.
    t->setFontSize(40);
    EXPECT_EQ(t->getContentSize(), Size(60, 48));
    t->setString("abcdef");
    EXPECT_EQ(t->getContentSize(), Size(120, 48));
    EXPECT_FALSE(t->isTouchEnabled());  // labels never swallow a tap meant for their button
}

TEST_F(WidgetsTest, MeasurerReplacesTheModelEverywhere) {
    std::vector<std::string> fonts;
    // The fixed height of 7 cannot come from the default model, so it shows which one was used.
    // Width is bytes times size, here 4 x 10 = 40. The recorded font names show what each call was
    // given.
    ui::Text::setMeasurer([&](const std::string& text, const std::string& font, float size) {
        fonts.push_back(font);
        return Size(float(text.size()) * size, 7);
    });
    ui::Text* t = ui::Text::create("abcd", "fonts/a.ttf", 10);
    EXPECT_EQ(t->getContentSize(), Size(40, 7));
    t->setFontName("fonts/b.ttf");
    ui::TextBMFont* bm = ui::TextBMFont::create("12", "fonts/digits.fnt");
    // A bitmap font text has no size of its own to pass, so the measurer gets the nominal one.
    EXPECT_EQ(bm->getContentSize(), Size(2 * ui::TextBMFont::kNominalFontSize, 7));
    EXPECT_EQ(fonts.back(), "fonts/digits.fnt");
    EXPECT_EQ(fonts[fonts.size() - 2], "fonts/b.ttf");

    ui::Text::resetMeasurer();
    // Setting the same string again is enough to get the default size back: 4 x 5 = 20 by 12.
    t->setString("abcd");
    EXPECT_EQ(t->getContentSize(), Size(20, 12));
}

TEST_F(WidgetsTest, HitTestFollowsTheWorldTransform) {
    Node* parent = Node::create();
    parent->setPosition(Vec2(100, 100));
    parent->setScale(2);
    scene->addChild(parent);
    ui::Button* b = ui::Button::create("b.png");
    b->setContentSize(Size(40, 10));
    b->setPosition(Vec2(50, 50));  // anchor centred: world centre (200, 200), 80 x 20
    parent->addChild(b);

    EXPECT_TRUE(b->hitTest(Vec2(200, 200)));
    // Just inside the corner: the box spans x 160 to 240 and y 190 to 210. The next point, at y
    // 215, is just above it.
    EXPECT_TRUE(b->hitTest(Vec2(239, 209)));
    EXPECT_FALSE(b->hitTest(Vec2(200, 215)));
    b->setRotation(90);  // now 20 wide and 80 high
    // Rotated about its centre, the box spans x 190 to 210 and y 160 to 240, so the two results
    // swap.
    EXPECT_TRUE(b->hitTest(Vec2(200, 235)));
    EXPECT_FALSE(b->hitTest(Vec2(235, 200)));
    b->setOpacity(0);
    EXPECT_TRUE(b->hitTest(Vec2(200, 200)));
    // A zero scale leaves no area to hit, so even the centre misses. Zero opacity, just before,
    // changed nothing.
    b->setScaleY(0);
    EXPECT_FALSE(b->hitTest(Vec2(200, 200)));

    EXPECT_EQ(b->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(b->isCascadeColorEnabled());
    EXPECT_TRUE(b->isCascadeOpacityEnabled());
    EXPECT_TRUE(b->isSwallowTouches());
    EXPECT_EQ(b->getNormalTextureName(), "b.png");
}

TEST_F(WidgetsTest, LoadingBarClampsItsPercent) {
    ui::LoadingBar* bar = ui::LoadingBar::create("bar.png");
    // Values are clamped to 0 to 100. NaN has no order and needs its own case: it must come out as
    // 100.
    const std::pair<float, float> cases[] = {{-5, 0}, {42.5f, 42.5f}, {100, 100}, {150, 100}, {NAN, 100}};
    for (auto [set, got] : cases) {
        bar->setPercent(set);
        EXPECT_EQ(bar->getPercent(), got) << set;
    }
    // The base type must read and write the same percent as the bar itself.
    PercentHolder* holder = bar;
    holder->setProgressPercent(30);
    EXPECT_EQ(holder->getProgressPercent(), 30);
}

TEST_F(WidgetsTest, ScrollViewPositionsAndPercents) {
    ui::ScrollView* sv = scrollView();
    std::vector<ui::ScrollView::EventType> events;
    sv->addEventListener([&](Ref*, ui::ScrollView::EventType t) { events.push_back(t); });

    // A new size shows the top-left of the container.
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -1860));
    // Percent 0 is the top of the list and 100 the bottom: y = -1860 x (1 - p / 100), so 50 gives
    // -930. Percents outside 0 to 100 act like the nearer end.
    const std::pair<float, float> vertical[] = {{0, -1860}, {100, 0}, {50, -930}, {-20, -1860}, {120, 0}};
    for (auto [p, y] : vertical) {
        sv->scrollToPercentVertical(p, 0, false);
        EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, y)) << p;
    }
    // 25 percent of the 600 horizontal range is -150. y stays at 0, where the last vertical case
    // left it.
    sv->scrollToPercentHorizontal(25, 0, false);
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(-150, 0));

    // Positions are kept as given; an unchanged position sends nothing.
    events.clear();
    // Beyond the -1860 limit on purpose: a position set directly is not clamped, unlike a percent
    // or a drag. The repeated call must add no second event.
    sv->setInnerContainerPosition(Vec2(0, -5000));
    sv->setInnerContainerPosition(Vec2(0, -5000));
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -5000));
    EXPECT_EQ(events, std::vector<ui::ScrollView::EventType>{ui::ScrollView::EventType::CONTAINER_MOVED});

    // Children live in the inner container.
    Node* row = Node::create();
    sv->addChild(row, 0, "row");
    EXPECT_EQ(row->getParent(), sv->getInnerContainer());
    EXPECT_EQ(sv->getChildByName("row"), row);
    // Counts the rows, not the inner container. Likewise, removing all children empties the
    // container but keeps it attached.
    EXPECT_EQ(sv->getChildrenCount(), 1u);
    sv->removeAllChildren();
    EXPECT_EQ(sv->getInnerContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(sv->getInnerContainer()->getParent(), sv);
}

TEST_F(WidgetsTest, AnimatedScrollMovesLinearlyAndEndsOnTarget) {
    ui::ScrollView* sv = scrollView();
    int events = 0;
    sv->addEventListener([&](Ref*, ui::ScrollView::EventType) { ++events; });
    sv->scrollToPercentVertical(100, 0.5f, true);
    EXPECT_EQ(sv->getInnerContainerPosition().y, -1860);  // nothing moves before a step
    // 15 steps of 1/60 are 0.25 seconds, half of the 0.5 asked for, so half of the 1860 is
    // covered. The tolerance allows for rounding in the summed time.
    for (int i = 0; i < 15; ++i) dir->step(1.0 / 60);
    EXPECT_NEAR(sv->getInnerContainerPosition().y, -930, 1e-2);
    for (int i = 0; i < 15; ++i) dir->step(1.0 / 60);
    // Compared exactly: the final step has to land on the target itself and not on a rounded sum.
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_FALSE(sv->isAutoScrolling());
    // One event per step that moved the container. The step after the end must add none.
    EXPECT_EQ(events, 30);
    dir->step(1.0 / 60);
    EXPECT_EQ(events, 30);
}

TEST_F(WidgetsTest, ScrollViewClipsTouchesAndDrags) {
    ui::ScrollView* sv = scrollView();
    int hidden = 0, shown = 0;
    // Rows in the inner container: one inside the view's box, one scrolled out of it.
    auto row = [&](float y, int* count) {
        ui::Button* b = ui::Button::create("row.png");
        b->setContentSize(Size(100, 50));
        b->setPosition(Vec2(100, y));
        b->addTouchEventListener([count](Ref*, ui::Widget::TouchEventType t) {
            if (t == ui::Widget::TouchEventType::ENDED) ++*count;
        });
        sv->addChild(b);
    };
    // The container starts at y -1860, so adding 1860 to a wanted world y gives the position
    // inside it.
    row(1860 + 100, &shown);   // world y 100
    row(1860 + 500, &hidden);  // world y 500: above the 405-high view
    view->doTap(Vec2(100, 100));
    // This point is inside the second row's own box but outside the view's, so the row must not
    // receive it.
    view->doTap(Vec2(100, 500));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);

    // A drag on the view moves the container down the list, kept within range.
    auto at = [&](int phase, Vec2 world) {
        Vec2 v = dir->convertToUI(world);
        intptr_t id = 0;
        float x = v.x, y = v.y;
        if (phase == 0) view->handleTouchesBegin(1, &id, &x, &y);
        if (phase == 1) view->handleTouchesMove(1, &id, &x, &y);
        if (phase == 2) view->handleTouchesEnd(1, &id, &x, &y);
    };
    // Starts beside the rows, which span x 50 to 150, so the view itself takes the drag.
    at(0, Vec2(300, 200));
    // 100 up moves the container from -1860 to -1760. The next move would add 4700 and reach 2940,
    // but is stopped at 0.
    at(1, Vec2(300, 300));
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, -1760));
    at(1, Vec2(300, 5000));
    EXPECT_EQ(sv->getInnerContainerPosition(), Vec2(0, 0));
    // Closes the touch, so that none is left open when the fixture is torn down.
    at(2, Vec2(300, 5000));
}
