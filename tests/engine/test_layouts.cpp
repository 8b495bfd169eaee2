// Layout files and their timelines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Particles.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIButton.h"
#include "engine/UILayout.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

// A popup with a button, a hidden star, a scroll view, a nested badge and a shield.
const char* const kBox = R"({
  "name": "Root", "size": [720, 1280],
  "children": [
    {"name": "6", "position": [360, 640], "children": [
      {"type": "Button", "name": "7", "normal": "btn.png", "size": [200, 80], "tag": 9,
       "custom": "200*60", "children": [
         {"type": "Text", "name": "Text", "text": "OK", "font": "f.ttf", "fontSize": 30,
          "textColor": [1, 2, 3, 4]}]},
      {"type": "Sprite", "name": "Star", "frame": "star.png", "visible": false}
    ]},
    {"type": "ListView", "name": "List", "size": [300, 400], "innerSize": [300, 900],
     "direction": "vertical", "scrollBar": false, "children": [{"name": "Row"}]},
    {"type": "NestedLayout", "name": "Badge", "file": "popup/badge.csb", "position": [10, 20]},
    {"type": "Panel", "name": "Shield", "touchEnabled": true, "swallow": false, "opacity": 100},
    {"type": "Particle", "name": "Fx", "file": "fx/spark.plist", "autoStart": false}
  ],
  "timeline": {"duration": 120, "tracks": [
    {"path": "6/Star", "prop": "visible", "keys": [[0, false], [90, true]]},
    {"path": "6/7", "prop": "position", "keys": [[80, [0, 0]], [100, [100, 50]]]},
    {"path": "6/7", "prop": "opacity", "keys": [[80, 0], [100, 255]]},
    {"path": "gone/node", "prop": "visible", "keys": [[0, false]]}
  ]}
})";

const char* const kBadge = R"({
  "name": "BadgeRoot", "anchor": [0.5, 0.5],
  "children": [{"type": "BitmapText", "name": "Count", "text": "3", "fnt": "n.fnt"}],
  "timeline": {"duration": 30}
})";

// Another layout with the same "6/7" and "6/Star" below one of its nodes.
const char* const kHome = R"({
  "children": [{"name": "Holder", "children": [
    {"name": "6", "children": [{"name": "7"}, {"type": "Sprite", "name": "Star"}]}]}]
})";

struct LayoutsTest : ::testing::Test {
    void SetUp() override {
        dir->reset();
        FileUtils::instance().reset();
        Layouts::resetCache();
        clearLog();
        put("popup/box.json", kBox);
        put("popup/badge.json", kBadge);
        put("home.json", kHome);
        scene = Scene::create();
        dir->runWithScene(scene);
    }
    void TearDown() override {
        dir->reset();
        Layouts::resetCache();
        FileUtils::instance().reset();
    }
    static void put(const std::string& name, const std::string& json) {
        FileUtils::instance().setOverlayFile(name, json);
    }
    Node* load(const std::string& file) {
        Node* n = Layouts::createNode(file);
        scene->addChild(n);
        return n;
    }
    Timeline* play(Node* on, const std::string& file) {
        Timeline* t = Layouts::createTimeline(file);
        on->runAction(t);
        return t;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) dir->step(1.0 / 60);
    }
    static Node* at(Node* root, std::initializer_list<const char*> path) {
        for (const char* name : path) {
            if (!root) return nullptr;
            root = root->getChildByName(name);
        }
        return root;
    }

    Director* dir = Director::getInstance();
    Scene* scene = nullptr;
};

}  // namespace

TEST_F(LayoutsTest, BuildsTheTreeWithKindsAndProperties) {
    Node* root = load("popup/box.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Root");
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(root->isCascadeOpacityEnabled());
    ASSERT_EQ(root->getChildrenCount(), 5u);
    const char* order[] = {"6", "List", "Badge", "Shield", "Fx"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(root->getChildren()[i]->getName(), order[i]);

    auto* button = dynamic_cast<ui::Button*>(at(root, {"6", "7"}));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getNormalTextureName(), "btn.png");
    EXPECT_EQ(button->getContentSize(), Size(200, 80));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getTag(), 9);
    EXPECT_TRUE(button->isEnabled());
    ASSERT_NE(button->getComponent("ComExtensionData"), nullptr);
    EXPECT_EQ(button->getComponent("ComExtensionData")->getCustomProperty(), "200*60");
    EXPECT_EQ(root->getComponent("ComExtensionData"), nullptr);

    auto* text = dynamic_cast<ui::Text*>(at(root, {"6", "7", "Text"}));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "OK");
    EXPECT_EQ(text->getFontName(), "f.ttf");
    EXPECT_EQ(text->getFontSize(), 30);
    EXPECT_EQ(text->getTextColor(), Color4B(1, 2, 3, 4));

    auto* star = dynamic_cast<Sprite*>(at(root, {"6", "Star"}));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getRequestedFrameName(), "star.png");
    EXPECT_FALSE(star->isVisible());

    auto* list = dynamic_cast<ui::ScrollView*>(root->getChildByName("List"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getInnerContainerSize(), Size(300, 900));
    EXPECT_FALSE(list->isScrollBarEnabled());
    Node* row = list->getChildByName("Row");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getParent(), list->getInnerContainer());

    // The nested layout's root, renamed and placed by the including entry.
    Node* badge = root->getChildByName("Badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), Vec2(10, 20));
    EXPECT_EQ(badge->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_NE(badge->getChildByName("Count"), nullptr);

    auto* shield = dynamic_cast<ui::Layout*>(root->getChildByName("Shield"));
    ASSERT_NE(shield, nullptr);
    EXPECT_TRUE(shield->isTouchEnabled());
    EXPECT_FALSE(shield->isSwallowTouches());
    EXPECT_EQ(shield->getOpacity(), 100);

    auto* fx = dynamic_cast<ParticleSystem*>(root->getChildByName("Fx"));
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->isActive());

    // Each call builds a fresh tree from the one parsed copy of each file.
    Node* again = load("popup/box.csb");
    EXPECT_NE(again, root);
    EXPECT_NE(at(again, {"6", "7"}), button);
    EXPECT_EQ(Layouts::cachedFileCount(), 2u);
    for (const std::string& line : logLines()) EXPECT_EQ(line.find("Layouts"), std::string::npos) << line;
}

TEST_F(LayoutsTest, OncePlayCountsFramesAndHoldsTheEnd) {
    Node* root = load("popup/box.csb");
    Timeline* tl = play(root, "popup/box.csb");
    EXPECT_EQ(tl->getDuration(), 120);
    Node* button = at(root, {"6", "7"});
    Node* star = at(root, {"6", "Star"});

    tl->gotoFrameAndPlay(80, 100, false);
    EXPECT_EQ(tl->getCurrentFrame(), 80);
    EXPECT_TRUE(tl->isPlaying());
    EXPECT_EQ(button->getPosition(), Vec2(0, 0));
    EXPECT_EQ(button->getOpacity(), 0);
    EXPECT_FALSE(star->isVisible());

    steps(10);
    EXPECT_EQ(tl->getCurrentFrame(), 90);
    EXPECT_EQ(button->getPosition(), Vec2(50, 25));
    EXPECT_EQ(button->getOpacity(), 128);
    EXPECT_TRUE(star->isVisible());  // the visible key at frame 90

    steps(9);
    EXPECT_EQ(tl->getCurrentFrame(), 99);
    EXPECT_TRUE(tl->isPlaying());
    steps(1);
    EXPECT_EQ(tl->getCurrentFrame(), 100);
    EXPECT_FALSE(tl->isPlaying());
    EXPECT_EQ(button->getPosition(), Vec2(100, 50));
    steps(15);
    EXPECT_EQ(tl->getCurrentFrame(), 100);
    EXPECT_EQ(tl->getStartFrame(), 80);
    EXPECT_EQ(tl->getEndFrame(), 100);
    EXPECT_FALSE(tl->isLoop());
    // Idle, but still attached so that it can play again.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(tl->isAttached());

    // Time counts at 60 frames per second whatever the step.
    tl->gotoFrameAndPlay(0, 60, false);
    dir->step(0.25);
    EXPECT_EQ(tl->getCurrentFrame(), 15);
}

TEST_F(LayoutsTest, LoopWrapsAndRestsAndPauses) {
    Node* root = load("popup/box.csb");
    Timeline* tl = play(root, "popup/box.csb");

    // 10..14 looping: a period of 5 frames.
    tl->gotoFrameAndPlay(10, 14, true);
    const int expected[] = {10, 11, 12, 13, 14, 10, 11, 12, 13, 14, 10};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(tl->getCurrentFrame(), expected[i]) << "after " << i << " steps";
        steps(1);
    }
    EXPECT_TRUE(tl->isPlaying());
    EXPECT_TRUE(tl->isLoop());

    // Without an end the range runs to the file's duration; beyond it, a rest.
    tl->gotoFrameAndPlay(100, true);
    EXPECT_EQ(tl->getEndFrame(), 120);
    tl->gotoFrameAndPlay(600, true);
    steps(3);
    EXPECT_EQ(tl->getCurrentFrame(), 600);

    // A single-frame once-play rests at once.
    tl->gotoFrameAndPlay(21, 21, false);
    EXPECT_EQ(tl->getCurrentFrame(), 21);
    EXPECT_FALSE(tl->isPlaying());

    tl->gotoFrameAndPause(95);
    EXPECT_EQ(tl->getCurrentFrame(), 95);
    EXPECT_FALSE(tl->isPlaying());
    EXPECT_TRUE(at(root, {"6", "Star"})->isVisible());
    EXPECT_EQ(at(root, {"6", "7"})->getPosition(), Vec2(75, 37.5f));
    steps(5);
    EXPECT_EQ(tl->getCurrentFrame(), 95);

    // A bad range changes nothing.
    clearLog();
    tl->gotoFrameAndPlay(30, 10, false);
    tl->gotoFrameAndPause(-1);
    EXPECT_EQ(tl->getCurrentFrame(), 95);
    EXPECT_EQ(logLines().size(), 2u);
}

TEST_F(LayoutsTest, StoppedTimelineReattachesToItsNodeWhileItLives) {
    drainPool();
    long alive = Ref::liveCount();
    Node* root = load("popup/box.csb");
    Timeline* tl = play(root, "popup/box.csb");
    tl->retain();
    tl->gotoFrameAndPlay(0, 50, false);
    steps(5);

    root->stopAllActions();
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(tl->isPlaying());
    steps(5);
    EXPECT_EQ(tl->getCurrentFrame(), 5);

    // A new play (or pause) runs it again on the same node.
    tl->gotoFrameAndPlay(400, 420, false);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(tl->getNode(), root);
    steps(20);
    EXPECT_EQ(tl->getCurrentFrame(), 420);

    // Once the node is gone, the timeline forgets it and touches nothing.
    root->removeFromParent();
    dir->step(1.0 / 60);
    EXPECT_EQ(tl->getNode(), nullptr);
    tl->gotoFrameAndPlay(0, 10, false);
    tl->gotoFrameAndPause(3);
    EXPECT_EQ(tl->getCurrentFrame(), 3);
    tl->release();
    drainPool();
    EXPECT_EQ(Ref::liveCount(), alive);
}

TEST_F(LayoutsTest, TimelineRunsOnAnotherLayoutsNode) {
    Node* home = load("home.csb");
    Node* holder = home->getChildByName("Holder");
    ASSERT_NE(holder, nullptr);
    Node* other = load("popup/box.csb");

    // Two copies of one file run independently on different nodes.
    Timeline* onHome = play(holder, "popup/box.csb");
    Timeline* onBox = play(other, "popup/box.csb");
    onHome->gotoFrameAndPlay(80, 100, false);
    onBox->gotoFrameAndPause(0);
    steps(15);
    EXPECT_EQ(onHome->getCurrentFrame(), 95);
    EXPECT_EQ(onBox->getCurrentFrame(), 0);
    EXPECT_EQ(at(holder, {"6", "7"})->getPosition(), Vec2(75, 37.5f));
    EXPECT_TRUE(at(holder, {"6", "Star"})->isVisible());
    EXPECT_EQ(at(other, {"6", "7"})->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(at(other, {"6", "Star"})->isVisible());
}

// A track's path is followed again after the tree changed under it: the node
// its names lead to now gets the value (first match in child order).
TEST_F(LayoutsTest, TracksFollowTheNodesTheirPathsLeadToNow) {
    put("popup/list.json", R"({"children": [
      {"type": "ScrollView", "name": "List", "size": [100, 100], "children": [{"name": "Row"}]}],
      "timeline": {"duration": 10, "tracks": [
        {"path": "List/Row", "prop": "position", "keys": [[0, [1, 1]], [10, [11, 11]]]}]}})");
    Node* root = load("popup/box.csb");
    Timeline* tl = play(root, "popup/box.csb");
    Node* group = at(root, {"6"});
    Node* star = at(root, {"6", "Star"});
    tl->gotoFrameAndPause(90);
    EXPECT_TRUE(star->isVisible());

    // A new "Star" ahead of the old one in child order takes the track.
    Sprite* ahead = Sprite::create();
    group->addChild(ahead, -1, "Star");
    tl->gotoFrameAndPause(0);
    EXPECT_FALSE(ahead->isVisible());
    EXPECT_TRUE(star->isVisible());
    // Renamed, it lets the old one have it again.
    ahead->setName("Ahead");
    tl->gotoFrameAndPause(0);
    EXPECT_FALSE(star->isVisible());
    // Moved behind the old one, a "Star" again is not the first match.
    ahead->setName("Star");
    ahead->setVisible(true);
    ahead->setLocalZOrder(1);
    tl->gotoFrameAndPause(90);
    EXPECT_TRUE(star->isVisible());
    EXPECT_TRUE(ahead->isVisible());
    ahead->setVisible(false);
    // The old one gone, the other takes it.
    star->removeFromParent();
    tl->gotoFrameAndPause(90);
    EXPECT_TRUE(ahead->isVisible());

    // Through a scroll view, whose children sit in its inner container.
    Node* list = load("popup/list.csb");
    Timeline* rows = play(list, "popup/list.csb");
    rows->gotoFrameAndPause(0);
    Node* row = at(list, {"List", "Row"});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getPosition(), Vec2(1, 1));
    row->removeFromParent();
    Node* next = Node::create();
    at(list, {"List"})->addChild(next, 0, "Row");
    rows->gotoFrameAndPause(10);
    EXPECT_EQ(next->getPosition(), Vec2(11, 11));
}

// "6/7" has two tracks (position and opacity): both move to a node that takes
// the name, and neither touches the one that left.
TEST_F(LayoutsTest, TracksOfOnePathFollowTheSameNode) {
    Node* root = load("popup/box.csb");
    Timeline* tl = play(root, "popup/box.csb");
    Node* group = at(root, {"6"});
    Node* old = at(root, {"6", "7"});
    old->retain();
    tl->gotoFrameAndPause(100);
    EXPECT_EQ(old->getPosition(), Vec2(100, 50));
    EXPECT_EQ(old->getOpacity(), 255);
    old->removeFromParent();
    Node* next = Node::create();
    group->addChild(next, 0, "7");
    tl->gotoFrameAndPause(90);
    EXPECT_EQ(next->getPosition(), Vec2(50, 25));
    EXPECT_EQ(next->getOpacity(), 128);
    EXPECT_EQ(old->getPosition(), Vec2(100, 50));
    EXPECT_EQ(old->getOpacity(), 255);
    old->release();
}

TEST_F(LayoutsTest, MissingOrBrokenFileGivesAnEmptyNodeAndOneLogLine) {
    put("broken.json", "{\"name\": \"Root\", \"children\": [");
    put("array.json", "[1, 2]");
    put("empty.json", "");
    for (const char* file : {"nowhere.csb", "broken.csb", "array.csb", "empty.csb"}) {
        clearLog();
        Node* n = load(file);
        ASSERT_NE(n, nullptr) << file;
        EXPECT_EQ(n->getChildrenCount(), 0u) << file;
        EXPECT_EQ(n->getContentSize(), Size(0, 0)) << file;
        EXPECT_EQ(logLines().size(), 1u) << file;

        // The empty timeline still counts frames.
        Timeline* tl = play(n, file);
        EXPECT_EQ(tl->getDuration(), 0);
        tl->gotoFrameAndPlay(0, 30, false);
        steps(12);
        EXPECT_EQ(tl->getCurrentFrame(), 12) << file;
    }
}

TEST_F(LayoutsTest, NestedLayoutThatIncludesItselfIsRefused) {
    put("a.json", R"({"name": "A", "children": [{"type": "NestedLayout", "name": "B", "file": "b.csb"}]})");
    put("b.json", R"({"name": "B", "children": [{"type": "NestedLayout", "name": "A", "file": "a.csb"}]})");
    put("self.json", R"({"children": [{"type": "NestedLayout", "name": "Me", "file": "self.csb"}]})");

    Node* a = load("a.csb");
    Node* inner = at(a, {"B", "A"});
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getChildrenCount(), 0u);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("refused"), std::string::npos);

    Node* self = load("self.csb");
    ASSERT_NE(self->getChildByName("Me"), nullptr);
    EXPECT_EQ(self->getChildByName("Me")->getChildrenCount(), 0u);
    EXPECT_EQ(logLines().size(), 2u);

    // The same file under its data-file name is the same file.
    put("alias.json", R"({"children": [{"type": "NestedLayout", "name": "Me", "file": "alias.json"}]})");
    Node* alias = load("alias.csb");
    ASSERT_NE(alias->getChildByName("Me"), nullptr);
    EXPECT_EQ(alias->getChildByName("Me")->getChildrenCount(), 0u);
    EXPECT_EQ(logLines().size(), 3u);
}

// Small files that nest the next one over and over would build millions of nodes,
// or a tree deeper than any real one: the whole layout is refused at once.
TEST_F(LayoutsTest, ALayoutPastTheNodeOrDepthBoundIsRefused) {
    struct Case {
        const char* what;
        int files;
        int nestsPerFile;
    };
    const Case cases[] = {
        {"22 files, each nesting the next twice (4 million nodes)", 22, 2},
        {"60 files, each nesting the next once (60 levels)", 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string prefix = "chain" + std::to_string(c.nestsPerFile) + "_";
        for (int i = 0; i < c.files; ++i) {
            std::string children;
            for (int k = 0; i + 1 < c.files && k < c.nestsPerFile; ++k)
                children += std::string(k ? "," : "") + R"({"type": "NestedLayout", "name": "n)" + std::to_string(k) +
                            R"(", "file": ")" + prefix + std::to_string(i + 1) + R"(.csb"})";
            put(prefix + std::to_string(i) + ".json", R"({"name": "f", "children": [)" + children + "]}");
        }
        clearLog();
        Node* n = load(prefix + "0.csb");
        EXPECT_EQ(n->getChildrenCount(), 0u);
        ASSERT_EQ(logLines().size(), 1u);
        EXPECT_NE(logLines()[0].find("refused"), std::string::npos) << logLines()[0];
        // The verdict is kept with the parsed file: refused again, with its line.
        EXPECT_EQ(load(prefix + "0.csb")->getChildrenCount(), 0u);
        EXPECT_EQ(logLines().size(), 2u);
        // A part of the chain within the bounds still builds.
        clearLog();
        Node* tail = load(prefix + std::to_string(c.files - 6) + ".csb");
        EXPECT_EQ(tail->getChildrenCount(), size_t(c.nestsPerFile));
        EXPECT_TRUE(logLines().empty());
    }
}

// A number beyond the range of a float is a malformed value (ignored and counted),
// never an infinity: a timeline key of 2e72 once made the opacity not a number.
TEST_F(LayoutsTest, NumbersBeyondTheFloatRangeAreMalformed) {
    put("huge.json", R"({"name": "H", "position": [1e300, 5], "rotation": 4e38, "children": [{"name": "c"}],)"
                     R"( "timeline": {"duration": 30, "tracks": [)"
                     R"({"path": "c", "prop": "opacity", "keys": [[0, 100], [30, 2e72]]},)"
                     R"({"path": "c", "prop": "position", "keys": [[0, [1, 2]], [10, [3, -1e39]]]}]}})");
    Node* n = load("huge.csb");
    EXPECT_EQ(n->getPosition(), Vec2(0, 0));
    EXPECT_EQ(n->getRotation(), 0);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_NE(logLines()[0].find("4 malformed values ignored"), std::string::npos) << logLines()[0];
    Timeline* tl = play(n, "huge.csb");
    tl->gotoFrameAndPlay(0, false);
    steps(20);
    Node* c = n->getChildByName("c");
    EXPECT_EQ(c->getOpacity(), 100);
    EXPECT_EQ(c->getPosition(), Vec2(1, 2));
}

// A label of a layout is made with its text, font and size at once: it must come
// out as the same label made empty and then given each of them, whatever the file
// leaves out or gets wrong. The measurer makes the size show all three.
TEST_F(LayoutsTest, LabelsEndAsLabelsGivenEachPropertyInTurn) {
    ui::Text::setMeasurer([](const std::string& text, const std::string& font, float size) {
        return Size(float(text.size()) * size, float(font.size()));
    });
    struct ModelBack {
        ~ModelBack() { ui::Text::resetMeasurer(); }
    } modelBack;
    struct Case {
        const char* fields;  // of the Text node, after "type"
        const char* font;    // what the setters are given; null: not called
        float fontSize;      // NaN: setFontSize not called
        const char* text;
    };
    const float none = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {R"("text": "Go", "font": "f.ttf", "fontSize": 30, "textColor": [1, 2, 3, 4])", "f.ttf", 30, "Go"},
        {R"("text": "Go")", nullptr, none, "Go"},
        {R"("font": "f.ttf")", "f.ttf", none, ""},
        {R"("text": "Go", "fontSize": -4)", nullptr, -4, "Go"},
        {R"("text": "Go", "fontSize": 0)", nullptr, 0, "Go"},
        {R"("text": "Go", "fontSize": "big")", nullptr, none, "Go"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Layouts::resetCache();
        put("label.json", std::string(R"({"children": [{"type": "Text", "name": "L", )") + c.fields + "}]}");
        auto* got = dynamic_cast<ui::Text*>(load("label.json")->getChildByName("L"));
        ASSERT_NE(got, nullptr);
        ui::Text* want = ui::Text::create();
        if (c.font) want->setFontName(c.font);
        if (!std::isnan(c.fontSize)) want->setFontSize(c.fontSize);
        want->setString(c.text);
        EXPECT_EQ(got->getString(), want->getString());
        EXPECT_EQ(got->getFontName(), want->getFontName());
        EXPECT_EQ(got->getFontSize(), want->getFontSize());
        EXPECT_EQ(got->getContentSize(), want->getContentSize());
    }

    for (const char* fnt : {R"(, "fnt": "n.fnt")", ""}) {
        SCOPED_TRACE(fnt);
        Layouts::resetCache();
        put("label.json",
            std::string(R"({"children": [{"type": "BitmapText", "name": "L", "text": "12")") + fnt + "}]}");
        auto* got = dynamic_cast<ui::TextBMFont*>(load("label.json")->getChildByName("L"));
        ASSERT_NE(got, nullptr);
        ui::TextBMFont* want = ui::TextBMFont::create();
        if (*fnt) want->setFntFile("n.fnt");
        want->setString("12");
        EXPECT_EQ(got->getString(), want->getString());
        EXPECT_EQ(got->getContentSize(), want->getContentSize());
    }
}
