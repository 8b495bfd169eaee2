// Touch dispatch through the view: order, swallowing, eligibility, widget
// events, removal during a dispatch, fades; keyboard and custom events.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "engine/UIButton.h"
#include "engine/UILayout.h"
#include "engine/UIText.h"
#include "engine/View.h"

using namespace engine;
using TouchType = ui::Widget::TouchEventType;

namespace {

// Gives the log readable text, so a failed comparison shows event names. A value outside the four
// enumerators becomes "?" and so matches no expected log.
const char* name(TouchType t) {
    switch (t) {
        case TouchType::BEGAN: return "BEGAN";
        case TouchType::MOVED: return "MOVED";
        case TouchType::ENDED: return "ENDED";
        case TouchType::CANCELED: return "CANCELED";
    }
    return "?";
}

// Gives each test an empty director and dispatcher, a running scene and a 720 x 1280 view.
// Callbacks append to one log that tests compare as a whole, so a call that is missing, extra or
// out of order fails the test.
struct TouchTest : ::testing::Test {
    void SetUp() override {
        // The director and the dispatcher are singletons that outlive a test, so both are emptied
        // before anything is created in them.
        dir->reset();
        EventDispatcher::instance().reset();
        scene = Scene::create();
        dir->runWithScene(scene);
        view = GLView::createWithRect("test", Rect(0, 0, 720, 1280), 1.0f);
        dir->setOpenGLView(view);
    }
    void TearDown() override {
        dir->reset();
        EventDispatcher::instance().reset();
        // Drained last, after both resets have let go of their objects, so that nothing in the
        // pool carries over into the next test.
        drainPool();
    }

    // A button centred at pos that logs "name:EVENT".
    ui::Button* button(const std::string& n, Vec2 pos, Size size = Size(100, 100), Node* parent = nullptr) {
        ui::Button* b = ui::Button::create("btn.png");
        b->setName(n);
        b->setContentSize(size);
        b->setPosition(pos);
        // Captures n by value because the callback outlives this call. A widget has one such
        // callback: a test that adds its own to the returned button replaces this one.
        b->addTouchEventListener([this, n](Ref*, TouchType t) { log.push_back(n + ":" + name(t)); });
        (parent ? parent : scene)->addChild(b);
        return b;
    }
    // A scene-graph listener on node that claims every touch and logs "name:event".
    EventListenerTouchOneByOne* listener(const std::string& n, Node* node, bool swallow = false) {
        // The returned pointer is for further setup only. Removing the node, or the listener
        // itself, ends its calls.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Returning true claims the touch; without that, no moved, ended or cancelled call would
        // follow for it.
        l->onTouchBegan = [this, n](Touch*, Event*) {
            log.push_back(n + ":began");
            return true;
        };
        l->onTouchMoved = [this, n](Touch*, Event*) { log.push_back(n + ":moved"); };
        l->onTouchEnded = [this, n](Touch*, Event*) { log.push_back(n + ":ended"); };
        l->onTouchCancelled = [this, n](Touch*, Event*) { log.push_back(n + ":cancelled"); };
        EventDispatcher::instance().addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }

    // Touches at world points, through the view.
    void send(int phase, Vec2 world) {
        Vec2 v = dir->convertToUI(world);
        intptr_t id = 0;
        float x = v.x, y = v.y;
        switch (phase) {
            case 0: view->handleTouchesBegin(1, &id, &x, &y); break;
            case 1: view->handleTouchesMove(1, &id, &x, &y); break;
            case 2: view->handleTouchesEnd(1, &id, &x, &y); break;
            default: view->handleTouchesCancel(1, &id, &x, &y); break;
        }
    }
    void begin(Vec2 p) { send(0, p); }
    void move(Vec2 p) { send(1, p); }
    void end(Vec2 p) { send(2, p); }
    // doTap takes world points itself, so there is no conversion here. It begins and ends a touch
    // in one call, which is why taps log no MOVED.
    void tap(Vec2 p) { view->doTap(p); }

    Director* dir = Director::getInstance();
    Scene* scene = nullptr;
    GLView* view = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// A node that reports its destruction.
struct Probe : Node {
    static Probe* create(bool* flag) {
        auto* p = new Probe();
        p->flag = flag;
        p->autorelease();
        return p;
    }
    ~Probe() override { *flag = true; }
    bool* flag = nullptr;
};

}  // namespace

// Each case changes one property and taps a point both buttons cover: low spans 250 to 350 on each
// axis, top spans 270 to 370, and the tap is at 310. Opacity does not affect eligibility, while a
// hidden ancestor does. Without swallowing, both buttons begin before either ends.
TEST_F(TouchTest, TopmostEligibleWidgetTakesTheTap) {
    struct Case {
        const char* what;
        std::function<void(ui::Button* top, Node* holder)> change;
        Log expected;
    };
    const Case cases[] = {
        {"as is", [](ui::Button*, Node*) {}, {"top:BEGAN", "top:ENDED"}},
        {"top disabled", [](ui::Button* t, Node*) { t->setEnabled(false); }, {"low:BEGAN", "low:ENDED"}},
        {"top not touch-enabled", [](ui::Button* t, Node*) { t->setTouchEnabled(false); }, {"low:BEGAN", "low:ENDED"}},
        {"top's ancestor hidden", [](ui::Button*, Node* h) { h->setVisible(false); }, {"low:BEGAN", "low:ENDED"}},
        {"top transparent", [](ui::Button* t, Node*) { t->setOpacity(0); }, {"top:BEGAN", "top:ENDED"}},
        {"top not swallowing",
         [](ui::Button* t, Node*) { t->setSwallowTouches(false); },
         {"top:BEGAN", "low:BEGAN", "top:ENDED", "low:ENDED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets fresh buttons, so a change made by one case cannot affect the next.
        scene->removeAllChildren();
        log.clear();
        button("low", Vec2(300, 300));
        Node* holder = Node::create();
        scene->addChild(holder);
        ui::Button* top = button("top", Vec2(320, 320), Size(100, 100), holder);
        c.change(top, holder);
        tap(Vec2(310, 310));
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(TouchTest, DrawOrderGlobalZFirstThenTree) {
    // Arrival and local z make "late" the front-most, but a higher global z wins.
    ui::Button* early = button("early", Vec2(300, 300));
    button("late", Vec2(300, 300));
    // Both buttons have the same local z, so "late" would win by being added last. Global z is
    // compared before the tree order, and 1 beats the default 0.
    early->setGlobalZOrder(1);
    tap(Vec2(300, 300));
    EXPECT_EQ(log, (Log{"early:BEGAN", "early:ENDED"}));

    // Children with a negative local z are drawn before their parent: the parent is in front.
    log.clear();
    scene->removeAllChildren();
    ui::Button* parent = button("parent", Vec2(300, 300));
    // Child positions are in the parent's space. The parent spans 250 to 350, so its (50, 50) is
    // world (300, 300) and all three buttons lie on the same spot.
    button("under", Vec2(50, 50), Size(100, 100), parent)->setLocalZOrder(-1);
    button("over", Vec2(50, 50), Size(100, 100), parent);
    tap(Vec2(300, 300));
    EXPECT_EQ(log, (Log{"over:BEGAN", "over:ENDED"}));
    // With "over" hidden, "parent" and "under" compete for the same point, which shows that the
    // negative local z puts "under" behind.
    parent->getChildByName("over")->setVisible(false);
    log.clear();
    tap(Vec2(300, 300));
    EXPECT_EQ(log, (Log{"parent:BEGAN", "parent:ENDED"}));
}

// The order of the targets is kept between taps: each change between two taps
// that moves who is in front must show in the next tap.
TEST_F(TouchTest, OrderKeptBetweenTapsFollowsEveryChange) {
    struct Case {
        const char* what;
        // The fixture is passed in so that the lambdas need no captures and can still add buttons,
        // tap and clear the log.
        std::function<void(TouchTest& t, ui::Button* back, ui::Button* front)> change;
        Log expected;
    };
    const Case cases[] = {
        {"nothing", [](TouchTest&, ui::Button*, ui::Button*) {}, {"front:BEGAN", "front:ENDED"}},
        {"back's global z raised",
         [](TouchTest&, ui::Button* b, ui::Button*) { b->setGlobalZOrder(2); },
         {"back:BEGAN", "back:ENDED"}},
        {"back's local z raised",
         [](TouchTest&, ui::Button* b, ui::Button*) { b->setLocalZOrder(5); },
         {"back:BEGAN", "back:ENDED"}},
        {"front removed",
         [](TouchTest&, ui::Button*, ui::Button* f) { f->removeFromParent(); },
         {"back:BEGAN", "back:ENDED"}},
        {"a new button on top",
         [](TouchTest& t, ui::Button*, ui::Button*) { t.button("new", Vec2(300, 300)); },
         {"new:BEGAN", "new:ENDED"}},
        {"front moved under back",
         [](TouchTest&, ui::Button* b, ui::Button* f) {
             // Removal can drop the last reference to the button. The extra one keeps it alive
             // while it has no parent and is given back once its new parent holds it.
             f->retain();
             f->removeFromParent();
             // With -1 the button is drawn before its new parent, so "back" comes in front.
             // Position (50, 50) inside "back" is again world (300, 300).
             b->addChild(f, -1);
             f->setPosition(Vec2(50, 50));
             f->release();
         },
         {"back:BEGAN", "back:ENDED"}},
        // Nodes without a touch target come and go without the order being
        // made again; it still holds.
        {"a label on top",
         [](TouchTest& t, ui::Button*, ui::Button*) {
             // The text sits above both buttons at local z 10 but takes no touches, so "front"
             // must still get the tap.
             Node* effect = Node::create();
             effect->addChild(ui::Text::create());
             t.scene->addChild(effect, 10);
         },
         {"front:BEGAN", "front:ENDED"}},
        {"a new button on top that takes touches only after a tap",
         [](TouchTest& t, ui::Button*, ui::Button*) {
             ui::Button* late = t.button("late", Vec2(300, 300));
             // The tap in between makes the order while this button is not a target. Enabling
             // touch afterwards has to bring it in, and clearing the log leaves only the last tap
             // to compare.
             late->setTouchEnabled(false);
             t.tap(Vec2(300, 300));
             t.log.clear();
             late->setTouchEnabled(true);
         },
         {"late:BEGAN", "late:ENDED"}},
        {"a swallowing listener on a new front node",
         [](TouchTest& t, ui::Button*, ui::Button*) {
             // A listener on a plain node is ordered among the widgets by its node's place in the
             // drawing order. At local z 10 it hears the touch first, and by swallowing it keeps
             // the touch from "front".
             Node* n = Node::create();
             t.scene->addChild(n, 10);
             t.listener("over", n, true);
         },
         {"over:began", "over:ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene->removeAllChildren();
        ui::Button* back = button("back", Vec2(300, 300));
        ui::Button* front = button("front", Vec2(300, 300));
        log.clear();
        // This tap makes the order that is kept. Without it the change would come before any order
        // existed, and a stale one could not be noticed.
        tap(Vec2(300, 300));
        ASSERT_EQ(log, (Log{"front:BEGAN", "front:ENDED"}));
        log.clear();
        c.change(*this, back, front);
        tap(Vec2(300, 300));
        EXPECT_EQ(log, c.expected);
    }
}

// A touch-enabled layout swallows a tap even though it has no callback, so the first tap leaves
// the log empty.
TEST_F(TouchTest, BusyPanelSwallowsUntilDisabled) {
    Node* board = Node::create();
    scene->addChild(board);
    button("tile", Vec2(200, 200), Size(100, 100), board);
    ui::Layout* busy = ui::Layout::create();
    // Anchored at its bottom-left corner and left at the origin, the panel covers the whole view.
    // Local z 2 puts it over the tile.
    busy->setAnchorPoint(Vec2(0, 0));
    busy->setContentSize(Size(720, 1280));
    busy->setTouchEnabled(true);
    board->addChild(busy, 2);

    tap(Vec2(200, 200));
    EXPECT_TRUE(log.empty());
    busy->setEnabled(false);
    tap(Vec2(200, 200));
    EXPECT_EQ(log, (Log{"tile:BEGAN", "tile:ENDED"}));
    log.clear();
    // Enabled again before touch is switched off, so that the second switch is tested alone:
    // either one is enough to let taps through.
    busy->setEnabled(true);
    busy->setTouchEnabled(false);
    tap(Vec2(200, 200));
    EXPECT_EQ(log, (Log{"tile:BEGAN", "tile:ENDED"}));
}

TEST_F(TouchTest, HandlerPassesATapThroughTheDisabledDimHolder) {
    button("target", Vec2(300, 300));
    ui::Layout* dim = ui::Layout::create();
    dim->setAnchorPoint(Vec2(0, 0));
    dim->setContentSize(Size(720, 1280));
    dim->setTouchEnabled(true);
    scene->addChild(dim, 1);
    ui::Button* tapButton = button("guide", Vec2(300, 300), Size(100, 100), dim);
    tapButton->setOpacity(0);
    // Replaces the callback set by button(), so each "guide" event is logged once.
    tapButton->addTouchEventListener([&](Ref*, TouchType t) {
        log.push_back(std::string("guide:") + name(t));
        if (t != TouchType::ENDED) return;
        // Both changes must come before the inner tap. A visible guide button or an enabled dim
        // layer would take that tap ahead of the target.
        tapButton->setVisible(false);
        dim->setEnabled(false);
        view->doTap(Vec2(300, 300));  // a new touch while this one is ending
        // The inner tap has been fully handled by now, so the layer can block again. This is also
        // why the target's two events directly follow "guide:ENDED" in the log.
        dim->setEnabled(true);
    });

    tap(Vec2(300, 300));
    EXPECT_EQ(log, (Log{"guide:BEGAN", "guide:ENDED", "target:BEGAN", "target:ENDED"}));
    log.clear();
    // The guide button is still hidden, so this tap can only be stopped by the layer.
    tap(Vec2(300, 300));  // the dim holder is back and swallows
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, ButtonSeesBeganMovedAndEndedOrCanceled) {
    button("b", Vec2(300, 300));
    // The button spans 250 to 350 on both axes: in and in2 are inside it, out is not.
    const Vec2 in(300, 300), in2(320, 310), out(600, 900);

    begin(in);
    move(in2);
    end(in2);
    EXPECT_EQ(log, (Log{"b:BEGAN", "b:MOVED", "b:ENDED"}));

    log.clear();
    begin(in);
    // The button keeps the touch it claimed, so a move outside its box still arrives. Only the
    // point where the finger lifts decides between ENDED and CANCELED.
    move(out);
    end(out);
    EXPECT_EQ(log, (Log{"b:BEGAN", "b:MOVED", "b:CANCELED"}));

    // Leaving and coming back still ends inside.
    log.clear();
    begin(in);
    move(out);
    move(in2);
    end(in2);
    EXPECT_EQ(log, (Log{"b:BEGAN", "b:MOVED", "b:MOVED", "b:ENDED"}));

    log.clear();
    begin(in);
    // A cancel gives CANCELED even though the point is inside the button.
    send(3, in);
    EXPECT_EQ(log, (Log{"b:BEGAN", "b:CANCELED"}));

    // A touch that starts elsewhere never reaches it.
    log.clear();
    // Targets are chosen when a touch begins, so moving onto the button later does not hand it the
    // touch.
    begin(out);
    move(in);
    end(in);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchTest, HandlerMayDestroyItsPopupDuringTheTouch) {
    bool freed = false;
    Probe* popup = Probe::create(&freed);
    scene->addChild(popup);
    ui::Button* close = button("close", Vec2(300, 300), Size(100, 100), popup);
    // Lets the touch go on to "inner", so that two targets have claimed it when the popup is
    // removed.
    close->setSwallowTouches(false);
    // Behind the button, inside the same popup: must be skipped once the popup is gone.
    Node* inner = Node::create();
    popup->addChild(inner, -1);
    listener("inner", inner);
    close->addTouchEventListener([&](Ref*, TouchType t) {
        log.push_back(std::string("close:") + name(t));
        // Takes away the button whose callback is running and also "inner", which is still waiting
        // for its own ended call. That call must not come, so the log has no "inner:ended".
        if (t == TouchType::ENDED) popup->removeFromParent();
    });
    drainPool();  // from here on only the tree and the dispatcher hold them

    tap(Vec2(300, 300));
    EXPECT_EQ(log, (Log{"close:BEGAN", "inner:began", "close:ENDED"}));
    // The popup may be kept alive until the dispatch is over, so its destruction is checked after
    // a drain. A listener count of 0 shows that the listeners went with their nodes.
    drainPool();
    EXPECT_TRUE(freed);
    EXPECT_EQ(EventDispatcher::instance().listenerCount(), 0u);

    // A listener that removes itself, and its node, while beginning.
    log.clear();
    Node* holder = Node::create();
    scene->addChild(holder);
    auto* l = listener("self", holder, true);
    // Replaces the callback set by listener(). It still uses its captures after removing its own
    // listener, so the dispatcher has to keep the listener alive until the call returns. Although
    // it returns true, no ended call follows, and the second tap finds nobody.
    l->onTouchBegan = [&, l](Touch*, Event*) {
        EventDispatcher::instance().removeEventListener(l);
        holder->removeFromParent();
        log.push_back("self:began");
        return true;
    };
    drainPool();
    tap(Vec2(10, 10));
    tap(Vec2(10, 10));
    EXPECT_EQ(log, (Log{"self:began"}));
}

// The scene is the root and is drawn before its descendants, so a listener on it comes last. It
// hears a touch on the button only when the button does not swallow.
TEST_F(TouchTest, SceneListenerSitsBehindEveryWidget) {
    listener("scene", scene);
    ui::Button* b = button("b", Vec2(300, 300));

    tap(Vec2(300, 300));
    EXPECT_EQ(log, (Log{"b:BEGAN", "b:ENDED"}));

    log.clear();
    b->setSwallowTouches(false);
    tap(Vec2(300, 300));
    EXPECT_EQ(log, (Log{"b:BEGAN", "scene:began", "b:ENDED", "scene:ended"}));

    // A drag elsewhere: the scene listener follows it with locations and deltas.
    log.clear();
    std::vector<Vec2> seen;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Overwritten on each move, so the checks see the last one: from (610, 990) to (640, 1000)
        // is a delta of (30, 10), while the start stays at (600, 1000).
        seen = {t->getLocation(), t->getPreviousLocation(), t->getDelta(), t->getStartLocation()};
    };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(l, scene);
    begin(Vec2(600, 1000));
    move(Vec2(610, 990));
    move(Vec2(640, 1000));
    end(Vec2(640, 1000));
    EXPECT_EQ(log, (Log{"scene:began", "scene:moved", "scene:moved", "scene:ended"}));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], Vec2(640, 1000));
    EXPECT_EQ(seen[1], Vec2(610, 990));
    EXPECT_EQ(seen[2], Vec2(30, 10));
    EXPECT_EQ(seen[3], Vec2(600, 1000));
}

TEST_F(TouchTest, FadeCancelsClaimedTouchAndDropsNewOnes) {
    listener("old", scene);
    // Left open on purpose, so that a claimed touch exists when the scene is replaced.
    begin(Vec2(100, 100));
    Scene* next = Scene::create();
    button("new", Vec2(300, 300), Size(100, 100), next);
    // The cancel is sent during this call, before any time passes, so the old scene does not keep
    // a touch it can no longer finish.
    dir->replaceScene(TransitionFade::create(0.6f, next));
    EXPECT_EQ(log, (Log{"old:began", "old:cancelled"}));
    end(Vec2(100, 100));  // the cancelled touch lifts: nothing more

    log.clear();
    // Half of the 0.6 second fade. The button of the incoming scene is in place, yet touches are
    // dropped until the second 0.3 ends the fade.
    dir->advance(0.3);
    tap(Vec2(300, 300));
    EXPECT_TRUE(log.empty());
    dir->advance(0.3);
    ASSERT_FALSE(dir->isInTransition());
    tap(Vec2(300, 300));
    EXPECT_EQ(log, (Log{"new:BEGAN", "new:ENDED"}));
}

TEST_F(TouchTest, ViewConvertsFromScaledTopLeftCoordinates) {
    // A frame of half the design size: view points are divided by 0.5, y flipped.
    GLView* half = GLView::createWithRect("half", Rect(0, 0, 360, 640), 1.0f);
    dir->setOpenGLView(half);
    // The scale is frame size over design size, 360 / 720 = 0.5, so the design size is set once
    // this view is the director's.
    dir->setDesignResolutionSize(720, 1280, ResolutionPolicy::EXACT_FIT);
    EXPECT_FLOAT_EQ(half->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(half->getScaleY(), 0.5f);

    // Starts at a point neither check expects, so a callback that never runs is noticed.
    Vec2 got(-1, -1);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        got = t->getLocation();
        return true;
    };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(l, scene);
    intptr_t id = 0;
    float x = 100, y = 100;
    half->handleTouchesBegin(1, &id, &x, &y);
    half->handleTouchesEnd(1, &id, &x, &y);
    // 100 / 0.5 = 200 on both axes, then y is flipped: 1280 - 200 = 1080.
    EXPECT_EQ(got, Vec2(200, 1080));

    // doTap takes design points, so neither the scale nor the flip applies.
    half->doTap(Vec2(30, 40));
    EXPECT_EQ(got, Vec2(30, 40));
}

TEST_F(TouchTest, KeyboardAndCustomEvents) {
    Node* die = Node::create();
    scene->addChild(die);
    std::vector<EventKeyboard::KeyCode> keys;
    auto* kl = EventListenerKeyboard::create();
    kl->onKeyReleased = [&](EventKeyboard::KeyCode k, Event*) { keys.push_back(k); };
    // Tied to a node, a keyboard listener goes when the node leaves the scene, so KEY_E is not
    // heard. KEY_W is not recorded either, because a press does not call onKeyReleased.
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(kl, die);
    EventDispatcher::instance().dispatchKeyReleased(EventKeyboard::KeyCode::KEY_Q);
    EventDispatcher::instance().dispatchKeyPressed(EventKeyboard::KeyCode::KEY_W);
    die->removeFromParent();
    EventDispatcher::instance().dispatchKeyReleased(EventKeyboard::KeyCode::KEY_E);
    EXPECT_EQ(keys, std::vector<EventKeyboard::KeyCode>{EventKeyboard::KeyCode::KEY_Q});

    // Fixed priorities: lower first, whatever the order of registration.
    std::vector<std::string> heard;
    EventDispatcher::instance().addCustomEventListener("event_renderer_recreated",
                                                       [&](EventCustom*) { heard.push_back("default"); });
    // Registered second but heard first: -1 comes before the priority that addCustomEventListener
    // gives.
    auto* early = EventListenerCustom::create("event_renderer_recreated", [&](EventCustom*) { heard.push_back("-1"); });
    EventDispatcher::instance().addEventListenerWithFixedPriority(early, -1);
    // Checks that events are matched by name: this callback must stay silent when the other event
    // is dispatched.
    EventDispatcher::instance().addCustomEventListener("other", [&](EventCustom*) { heard.push_back("other"); });
    EventDispatcher::instance().dispatchCustomEvent("event_renderer_recreated");
    EXPECT_EQ(heard, (std::vector<std::string>{"-1", "default"}));
    EventDispatcher::instance().removeEventListener(early);
    heard.clear();
    EventDispatcher::instance().dispatchCustomEvent("event_renderer_recreated");
    EXPECT_EQ(heard, (std::vector<std::string>{"default"}));
}
