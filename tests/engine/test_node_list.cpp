// The child list: the same contents as a std::vector through every change, with
// its pointers in place while they fit and on the heap once they no longer do
// (as std::vector, erase and clear keep the room; a list moved from is empty
// and in place again). Then the node's own changes on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/NodeList.h"
#include "engine/Ref.h"

using namespace engine;

namespace {

// Distinct pointers that are never followed.
Node* fake(int i) {
    static char pool[64];
    return reinterpret_cast<Node*>(pool + i);
}

// One step of a case: push (a), insert at index a (b), erase [a, b), clear,
// reserve a, an explicit copy, a move out and back, a swap with a list of a
// pointers, a copy assigned over a list of a pointers.
enum Kind { Push, Insert, Erase, Clear, Reserve, Copy, Move, Swap, Assign };
struct Step {
    Kind kind;
    int a = 0, b = 0;
};
struct Case {
    const char* name;
    std::vector<Step> steps;
};

NodeList listOf(int n, int first) {
    NodeList l;
    for (int i = 0; i < n; ++i) l.push_back(fake(first + i));
    return l;
}

TEST(NodeListTest, FollowsAVectorInPlaceAndOnTheHeap) {
    const std::vector<Case> cases = {
        {"grows past its room and keeps it through erase and clear",
         {{Push, 1}, {Push, 2}, {Push, 3}, {Push, 4}, {Push, 5}, {Erase, 1, 4}, {Erase, 0, 1}, {Clear}, {Push, 6}}},
        {"inserts at the front, the middle and the end",
         {{Insert, 0, 1}, {Insert, 0, 2}, {Insert, 1, 3}, {Insert, 3, 4}, {Insert, 2, 5}, {Insert, 0, 6}}},
        {"erases ranges: empty, first, middle, to the end, all",
         {{Push, 1},
          {Push, 2},
          {Push, 3},
          {Push, 4},
          {Push, 5},
          {Push, 6},
          {Erase, 2, 2},
          {Erase, 0, 1},
          {Erase, 1, 3},
          {Erase, 1, 3},
          {Erase, 0, 1}}},
        {"erases within its room", {{Push, 1}, {Push, 2}, {Erase, 0, 1}, {Push, 3}, {Erase, 1, 2}, {Erase, 0, 1}}},
        {"reserves room ahead", {{Reserve, 2}, {Push, 1}, {Reserve, 9}, {Push, 2}, {Insert, 0, 3}}},
        {"copies and moves in place", {{Push, 1}, {Copy}, {Move}, {Push, 2}, {Copy}, {Move}}},
        {"copies and moves from the heap", {{Push, 1}, {Push, 2}, {Push, 3}, {Copy}, {Move}, {Push, 4}, {Copy}}},
        {"swaps and assigns between the heap and in place",
         {{Push, 1}, {Swap, 5}, {Swap, 1}, {Assign, 0}, {Assign, 7}, {Push, 2}, {Swap, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeList list;
        std::vector<Node*> model;
        bool onHeap = false;  // what the list should say of its room
        int next = 40;        // pointers of the lists swapped or assigned in
        for (size_t s = 0; s < c.steps.size(); ++s) {
            const Step& st = c.steps[s];
            SCOPED_TRACE("step " + std::to_string(s));
            switch (st.kind) {
                case Push:
                    list.push_back(fake(st.a));
                    model.push_back(fake(st.a));
                    break;
                case Insert: {
                    Node** at = list.insert(list.begin() + st.a, fake(st.b));
                    EXPECT_EQ(at, list.data() + st.a);
                    model.insert(model.begin() + st.a, fake(st.b));
                    break;
                }
                case Erase: {
                    Node** after = list.erase(list.begin() + st.a, list.begin() + st.b);
                    EXPECT_EQ(after, list.data() + st.a);
                    model.erase(model.begin() + st.a, model.begin() + st.b);
                    break;
                }
                case Clear:
                    list.clear();
                    model.clear();
                    break;
                case Reserve:
                    list.reserve(size_t(st.a));
                    EXPECT_GE(list.capacity(), size_t(st.a));
                    break;
                case Copy: {
                    NodeList copy(list);
                    EXPECT_EQ(copy, list);
                    EXPECT_EQ(copy.inPlace(), list.size() <= NodeList::kInPlace);
                    copy.push_back(fake(63));  // the copy is its own
                    EXPECT_EQ(list, model);
                    break;
                }
                case Move: {
                    NodeList moved(std::move(list));
                    EXPECT_TRUE(list.empty());
                    EXPECT_TRUE(list.inPlace());
                    EXPECT_EQ(moved, model);
                    list = std::move(moved);
                    break;
                }
                case Swap: {
                    NodeList other = listOf(st.a, next);
                    const std::vector<Node*> otherModel = other.toVector();
                    const bool otherOnHeap = !other.inPlace();
                    list.swap(other);
                    EXPECT_EQ(other, model);
                    EXPECT_EQ(other.inPlace(), !onHeap);
                    model = otherModel;
                    onHeap = otherOnHeap;
                    next += st.a;
                    break;
                }
                case Assign: {
                    NodeList other = listOf(st.a, next);
                    other = list;
                    EXPECT_EQ(other, model);
                    list = other;
                    next += st.a;
                    break;
                }
            }
            if (model.size() > NodeList::kInPlace || (st.kind == Reserve && size_t(st.a) > NodeList::kInPlace))
                onHeap = true;
            ASSERT_EQ(list, model);
            EXPECT_EQ(list.inPlace(), !onHeap);
            EXPECT_EQ(list.toVector(), model);
            EXPECT_EQ(std::vector<Node*>(list.rbegin(), list.rend()), std::vector<Node*>(model.rbegin(), model.rend()));
            if (!model.empty()) {
                EXPECT_EQ(list.front(), model.front());
                EXPECT_EQ(list.back(), model.back());
                EXPECT_EQ(list.at(model.size() - 1), model.back());
            }
            EXPECT_THROW(list.at(model.size()), std::out_of_range);
        }
    }
}

// The node keeps its children in (z, arrival) order on the list whether they
// are held in place or on the heap, sorting once when read after z changes;
// removing them all leaves it an empty list in place.
TEST(NodeListTest, NodeOrdersItsChildrenOnTheList) {
    Director::getInstance()->reset();
    for (int count : {1, 2, 3, 6}) {
        SCOPED_TRACE(count);
        Node* root = Node::create();
        root->retain();
        std::vector<Node*> kids;
        for (int i = 0; i < count; ++i) {
            kids.push_back(Node::create());
            root->addChild(kids.back(), count - i);  // each goes in front of the others
        }
        EXPECT_EQ(root->getChildren(), std::vector<Node*>(kids.rbegin(), kids.rend()));
        for (Node* k : kids) k->setLocalZOrder(0);  // all equal: arrival decides
        EXPECT_EQ(root->getChildren(), kids);
        kids.front()->setLocalZOrder(1);
        std::vector<Node*> want(kids.begin() + 1, kids.end());
        want.push_back(kids.front());
        EXPECT_EQ(root->getChildren(), want);
        root->removeAllChildren();
        EXPECT_TRUE(root->getChildren().empty());
        EXPECT_TRUE(root->getChildren().inPlace());
        root->reserveChildren(size_t(count));
        root->addChild(Node::create(), 0);
        EXPECT_EQ(root->getChildren().inPlace(), size_t(count) <= NodeList::kInPlace);
        root->release();
    }
    drainPool();
    Director::getInstance()->reset();
}

}  // namespace
