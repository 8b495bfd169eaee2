// The screen check: touchable nodes inside the screen and apart, on fixture
// layouts; the rectangles, free tiles and pairs of the dump through the host.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/Layouts.h"
#include "engine/Scene.h"
#include "engine/UIButton.h"
#include "engine/UILayout.h"
#include "engine/UIScrollView.h"
#include "host/ScreenCheck.h"
#include "tests/host/HostTest.h"

namespace {

using namespace engine;

const Size kScreen(720, 1280);

class ScreenCheckTest : public mjtest::GameTest {
protected:
    // A touch-enabled button of that box (lower-left corner and size) under parent.
    static ui::Button* button(Node* parent, const std::string& name, Rect box) {
        ui::Button* b = ui::Button::create();
        b->setName(name);
        b->setContentSize(box.size);
        b->setAnchorPoint(Vec2(0, 0));
        b->setPosition(box.origin);
        parent->addChild(b);
        return b;
    }
    std::vector<std::string> check(const std::vector<host::ScreenException>& exceptions = {}) {
        return host::checkScreen(scene(), kScreen, exceptions);
    }
    static std::string joined(const std::vector<std::string>& lines) {
        std::string out;
        for (const std::string& l : lines) out += l + "\n";
        return out;
    }
};

// A popup layout of two overlapping buttons, one button half off the screen and
// one that stands alone.
TEST_F(ScreenCheckTest, NamesTheTwoOverlappingButtonsAndTheNodeThatLeavesTheScreen) {
    const std::string file = profileDir() + "/popup.json";
    std::ofstream(file) << R"({"name": "popup", "children": [
        {"type": "Button", "name": "play", "anchor": [0, 0], "position": [100, 100], "size": [200, 80],
         "touchEnabled": true},
        {"type": "Button", "name": "shop", "anchor": [0, 0], "position": [250, 150], "size": [200, 80],
         "touchEnabled": true},
        {"type": "Button", "name": "close", "anchor": [0, 0], "position": [660, 1220], "size": [100, 100],
         "touchEnabled": true},
        {"type": "Button", "name": "help", "anchor": [0, 0], "position": [500, 100], "size": [100, 80],
         "touchEnabled": true}]})";
    scene()->addChild(Layouts::createNode(file));

    const std::vector<std::string> faults = check();
    ASSERT_EQ(faults.size(), 2u) << joined(faults);
    EXPECT_EQ(faults[0], "popup/close leaves the screen: rect=(660,1220,100,100)");
    EXPECT_EQ(faults[1], "popup/shop and popup/play overlap: rect=(250,150,200,80) rect=(100,100,200,80)");

    // The same layout with its two arrangements declared passes.
    EXPECT_TRUE(check({{"popup/play", "*/shop", "placed one on the other"}, {"*close", "", "half off"}}).empty());
}

TEST_F(ScreenCheckTest, WhatDoesNotCountAsAFault) {
    Node* root = Node::create();
    root->setName("root");
    scene()->addChild(root);
    // Edges that touch, and a button inside a touchable panel.
    button(root, "left", Rect(0, 0, 100, 100));
    button(root, "right", Rect(100, 0, 100, 100));
    ui::Button* panel = button(root, "panel", Rect(300, 300, 300, 300));
    button(panel, "inner", Rect(10, 10, 50, 50));
    // Hidden, not touchable, or without a box: not a control.
    button(root, "hidden", Rect(0, 0, 100, 100))->setVisible(false);
    button(root, "inert", Rect(0, 0, 100, 100))->setTouchEnabled(false);
    button(root, "pointlike", Rect(-50, 50, 0, 0));
    // A scroll view's content outside its box is scrolled out of sight.
    ui::ScrollView* list = ui::ScrollView::create();
    list->setName("list");
    list->setContentSize(Size(300, 200));
    list->setAnchorPoint(Vec2(0, 0));
    list->setPosition(Vec2(0, 800));
    root->addChild(list);
    button(list, "row_in", Rect(0, 0, 300, 100));
    button(list, "row_out", Rect(0, 600, 300, 100));
    button(list, "row_half", Rect(0, 150, 300, 100));
    EXPECT_TRUE(check().empty()) << joined(check());
}

TEST_F(ScreenCheckTest, ADimLayerThatTakesTouchesEndsTheScreenBehindIt) {
    button(scene(), "under_a", Rect(100, 100, 200, 200));
    button(scene(), "under_b", Rect(150, 150, 200, 200));  // overlaps under_a, but behind the popup
    ui::Layout* dim = ui::Layout::create();
    dim->setName("dim");
    dim->setTouchEnabled(true);
    dim->setContentSize(Size(720, 1440));
    dim->setAnchorPoint(Vec2(0, 0));
    scene()->addChild(dim);
    button(scene(), "ok", Rect(260, 600, 200, 80));
    const std::vector<host::Touchable> nodes = host::touchableNodes(scene(), kScreen);
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].path, "ok");
    EXPECT_TRUE(check().empty()) << joined(check());

    // A disabled dim layer takes no touch: the screen behind it is the same screen.
    dim->setEnabled(false);
    ASSERT_EQ(check().size(), 1u);
    EXPECT_EQ(check()[0].rfind("under_b and under_a overlap", 0), 0u) << check()[0];
}

TEST_F(ScreenCheckTest, TheRectangleIsTheBoundingBoxOnTheScreen) {
    Node* parent = Node::create();
    parent->setPosition(Vec2(400, 600));
    parent->setScale(2);
    parent->setRotation(90);  // clockwise: local +x points down
    scene()->addChild(parent);
    ui::Button* b = button(parent, "b", Rect(0, 0, 20, 10));
    EXPECT_EQ(host::describeRect(host::screenRect(b)), "rect=(400,560,20,40)");
}

// Script lines for a host that reads them as it runs: each time the host wants
// more, next() gives the following lines (and may read what the host has
// printed so far); an empty answer ends the script.
class LazyScript : public std::streambuf {
public:
    explicit LazyScript(std::function<std::string()> next) : next_(std::move(next)) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        text_ = next_();
        if (text_.empty()) return traits_type::eof();
        setg(text_.data(), text_.data(), text_.data() + text_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::function<std::string()> next_;
    std::string text_;
};

// The dump gives each node's rectangle, marks the free tiles and lists the free
// matching pairs as tap steps; the first pair's steps tap the two tiles away.
TEST_F(HostTest, DumpShowsRectanglesFreeTilesAndPairsThatTap) {
    std::ostringstream out, err;
    int round = 0;
    std::string firstDump, pair;
    LazyScript script([&]() -> std::string {
        switch (round++) {
            case 0: return "level 20\nwait 2\ndump\n";
            case 1: {
                firstDump = out.str();
                const size_t at = firstDump.find("\npair: ");
                if (at == std::string::npos) return "";
                pair = firstDump.substr(at + 7, firstDump.find('\n', at + 1) - at - 7);
                const size_t plus = pair.find(" + ");
                if (plus == std::string::npos) return "";
                return pair.substr(0, plus) + "\n" + pair.substr(plus + 3) + "\nwait 1\ndump\n";
            }
            default: return "";
        }
    });
    std::istream in(&script);
    host::HostIO io;
    io.in = &in;
    io.out = &out;
    io.err = &err;
    io.realTime = false;
    ASSERT_EQ(host::runHost({"--profile", profileDir() + "/host", "--script", "-"}, io), host::kExitOk) << err.str();

    EXPECT_NE(firstDump.find("PreferBubbleGame \"\" visible pos=(0,0) size=720x1280 rect=(0,0,720,1280)\n"),
              std::string::npos)
        << firstDump.substr(0, 400);
    auto number = [](const std::string& text, const std::string& after) {
        const size_t at = text.find(after);
        return at == std::string::npos ? -1 : std::stoi(text.substr(at + after.size()));
    };
    const int free = number(firstDump, "free tiles ");
    const int pairs = number(firstDump, "free matching pairs ");
    int marked = 0, listed = 0;
    for (size_t at = firstDump.find(" free path="); at != std::string::npos; at = firstDump.find(" free path=", at + 1))
        ++marked;
    for (size_t at = firstDump.find("\npair: "); at != std::string::npos; at = firstDump.find("\npair: ", at + 1))
        ++listed;
    EXPECT_GT(free, 0);
    EXPECT_EQ(marked, free);
    EXPECT_EQ(listed, pairs);
    ASSERT_FALSE(pair.empty()) << firstDump.substr(0, 400);
    // "tap A + tap B", both free tiles of the dump, which the two taps remove.
    const std::string a = pair.substr(4, pair.find(" + ") - 4);
    EXPECT_NE(firstDump.find(" free path=" + a + "\n"), std::string::npos) << pair;
    const std::string secondDump = out.str().substr(firstDump.size());
    EXPECT_EQ(number(secondDump, "tiles left "), number(firstDump, "tiles left ") - 2) << pair;
}

}  // namespace
