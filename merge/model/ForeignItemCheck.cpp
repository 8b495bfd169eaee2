// The cell node of the merge board.
#include "merge/model/ForeignItemCheck.h"

#include "core/Texts.h"
#include "engine/ActionEase.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/Touch.h"
#include "merge/buildings/LayerMergeBuy.h"
#include "merge/model/TargetGameMerge.h"

using namespace engine;

namespace {

// Built-in string table entries: the rotating light, the can-merge highlight (its
// child name and its layout) and the bubble cover.
constexpr int kLightEntry = 3051;
constexpr int kHighlightNameEntry = 3053;
constexpr int kHighlightEntry = 3054;
constexpr int kCoverEntry = 3057;

constexpr const char* kCoverName = "NodeBubble";
constexpr const char* kLightName = "nodeRotateLight";
constexpr const char* kGoalTickName = "buildCheck";
constexpr const char* kGoalTickFrame = "visit/adadvertisement/neit_about.png";

constexpr float kItemScale = 0.59f;
constexpr float kHitHalf = 40.0f;

// A layout node with its timeline looping frames 0..lastFrame.
Node* loopingLayout(int entry, int lastFrame) {
    // Node and timeline come from the same file. The timeline runs on the new node itself, so
    // stopAllActions() on the cell does not halt the loop.
    const std::string file = getEncEnterBothId(entry);
    Node* node = Layouts::createNode(file);
    Timeline* timeline = Layouts::createTimeline(file);
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, lastFrame, true);
    return node;
}

}  // namespace

ForeignItemCheck* ForeignItemCheck::create() { return createObject<ForeignItemCheck>(); }

// Sets up touch and the one-second refresh. The cell has no board until the other init() binds it,
// and onTouchBegan() refuses touches up to then.
bool ForeignItemCheck::init() {
    if (!Node::init()) return false;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    // A cancelled drag ends as a release, so the node never stays where the finger
    // left it.
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, this);
    schedule(&ForeignItemCheck::CascadingTime, 1.0f);
    return true;
}

ForeignItemCheck::~ForeignItemCheck() { unschedule(&ForeignItemCheck::CascadingTime); }

// Call once, after create(), since it adds a sprite child. An empty cell gets a sprite without a
// picture, so a later set() has something to draw on. Light and goal tick are not made here; they
// come with the next DeskDisplay().
bool ForeignItemCheck::init(MergeItemType type, int level, Vec2 cell, TargetGameMerge* board) {
    type_ = type;
    level_ = level;
    col_ = cell.x;
    row_ = cell.y;
    board_ = board;
    sprite_ = type == kMergeEmpty ? Sprite::create() : Sprite::createWithSpriteFrameName(getYoungName(type, level));
    sprite_->setScale(kItemScale);
    addChild(sprite_);
    return true;
}

void ForeignItemCheck::set(MergeItemType type, int level) {
    type_ = type;
    level_ = level;
    DeskDisplay();
}

void ForeignItemCheck::DeskDisplay() {
    if (sprite_) sprite_->setSpriteFrame(getYoungName(type_, level_));
    const bool running = getMatchLeftTime(col(), row()) >= 1;
    // The time is up. removeLivelock() must come first: it clears cover_, so the DeskDisplay()
    // inside ReviewNone() does not enter this branch again.
    if (cover_ && !running) {
        removeLivelock();
        ReviewNone();
        if (board_) {
            // If the emptied cell was the selected one, the selection is dropped so that it does
            // not point at an empty cell.
            const Vec2 sel = board_->getSelected();
            if (static_cast<int>(sel.x) == col() && static_cast<int>(sel.y) == row()) {
                board_->selectNone();
                board_->DeskDisplay();
            }
        }
    }
    refreshLight();
    refreshGoalTick();
}

void ForeignItemCheck::refreshLight() {
    // Chains 7 and 8 have the light. The pointer is cleared together with the removal, so it
    // doubles as the "already there" test.
    if (type_ == 7 || type_ == 8) {
        if (!light_) {
            light_ = loopingLayout(kLightEntry, 80);
            addChild(light_, -1, kLightName);
        }
    } else if (light_) {
        light_->removeFromParent();
        light_ = nullptr;
    }
}

void ForeignItemCheck::refreshGoalTick() {
    // Tested anew on each refresh, so the tick follows a change of the build goals within about a
    // second.
    if (type_ != kMergeEmpty && LayerMergeBuy::isItemEdiBuild(type_, level_)) {
        if (!goalTick_) {
            goalTick_ = Sprite::createWithSpriteFrameName(kGoalTickFrame);
            goalTick_->setPosition(20, -25);
            addChild(goalTick_, 2, kGoalTickName);
        }
    } else if (goalTick_) {
        goalTick_->removeFromParent();
        goalTick_ = nullptr;
    }
}

void ForeignItemCheck::CascadingTime(float) { DeskDisplay(); }

// Switching on without `record` adds no timer, so the cell must have a running record already;
// otherwise the next DeskDisplay() finds no time left and empties the cell. Switching a covered
// cell on again changes nothing. Switching off drops the record in either case, and `record` then
// decides just whether the list is saved.
void ForeignItemCheck::GoodBubble(bool on, bool record, int seconds) {
    if (on) {
        if (cover_) return;
        bubble_ = true;
        cover_ = loopingLayout(kCoverEntry, 9);
        addChild(cover_, 1, kCoverName);
        if (record) {
            Single_threadedBubblesData(col(), row(), seconds);
            saveMagicData();
        }
        return;
    }
    bubble_ = false;
    if (!cover_) return;
    removeBubbleRecord(col(), row());
    cover_->removeFromParent();
    cover_ = nullptr;
    if (record) saveMagicData();
}

void ForeignItemCheck::removeLivelock() {
    if (!bubble_) return;
    bubble_ = false;
    removeBubbleRecord(col(), row());
    saveMagicData();
    if (cover_) {
        // The fading cover is no longer this cell's: a new cover may come at once.
        Node* fading = cover_;
        cover_ = nullptr;
        // Without its name, the old cover cannot be found in place of a new "NodeBubble" child.
        fading->setName("");
        // Lets the fade reach the children of the layout node, which hold its pictures.
        fading->setCascadeOpacityEnabled(true);
        fading->runAction(Sequence::create(FadeOut::create(0.3), RemoveSelf::create()));
    }
}

// The type is cleared before the refresh so that light and goal tick go with it. A bubble still
// running is not ended here; DeskDisplay() calls removeLivelock() beforehand for that.
void ForeignItemCheck::ReviewNone() {
    type_ = kMergeEmpty;
    DeskDisplay();
    hideSameMore();
    setPosition(TargetGameMerge::getPos(col(), row()));
}

// Below the cap the item goes up one level in its chain. At the cap it moves to another chain with
// a higher cap, again one level up, and stays unchanged if there is none. Type and level change at
// once; the animation refreshes the picture when the node has shrunk to 0.
bool ForeignItemCheck::levelManipulator() {
    if (type_ <= kMergeEmpty || type_ >= kMergeTypeCount) return false;
    const int cap = maxLevels[type_];
    if (level_ < cap) {
        level_ += 1;
    } else {
        const int n = LayerMergeBuy::getInterpreterTypes();
        // Also keeps the modulo below from dividing by zero.
        if (n < 1) return false;
        const int r = platform::rand();
        MergeItemType next = kMergeEmpty;
        for (int i = 0; i < n; ++i) {
            // Starts at a random chain and wraps around, trying each of the n chains once. With n
            // = 4 and r = 6 the order is 3, 4, 1, 2.
            const int c = (r + i) % n + 1;
            // The first test keeps c inside the table; the second makes sure the raised level
            // exists in the new chain.
            if (c < kMergeTypeCount && maxLevels[c] > cap) {
                next = mergeType(c);
                break;
            }
        }
        if (next == kMergeEmpty) return false;
        type_ = next;
        level_ += 1;
    }
    runAction(Sequence::create(ScaleTo::create(0.1, 0.0f), CallFunc::create([this] { DeskDisplay(); }),
                               ScaleTo::create(0.2, 1.0f)));
    return true;
}

void ForeignItemCheck::AloudSameEffect() {
    const std::string name = getEncEnterBothId(kHighlightNameEntry);
    Node* highlight = getChildByName(name);
    // Built on first use and afterwards just hidden and shown. Its order of -2 puts it below the
    // light at -1.
    if (!highlight) {
        highlight = loopingLayout(kHighlightEntry, 100);
        addChild(highlight, -2, name);
    }
    highlight->setVisible(true);
}

void ForeignItemCheck::hideSameMore() {
    if (Node* highlight = getChildByName(getEncEnterBothId(kHighlightNameEntry))) highlight->setVisible(false);
}

// Running actions are stopped so that they do not fight the move. The drag raised the cell to
// order 1; it drops back to 0 after the 0.6 s snap, so it passes above its neighbours on the way.
void ForeignItemCheck::doSelecePot() {
    stopAllActions();
    runAction(Sequence::create(Spawn::create(MoveTo::create(0.3, TargetGameMerge::getPos(col(), row())),
                                             ScaleTo::create(0.2, 0.7f)),
                               ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.1, 1.0f),
                               CallFunc::create([this] { setLocalZOrder(0); })));
}

void ForeignItemCheck::doPreventAnimation() {
    runAction(Sequence::create(ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.2, 1.0f), ScaleTo::create(0.2, 1.2f),
                               ScaleTo::create(0.2, 1.0f)));
}

Rect ForeignItemCheck::rect() const { return Rect(-kHitHalf, -kHitHalf, 2 * kHitHalf, 2 * kHitHalf); }

bool ForeignItemCheck::containsTouchTeach(Touch* touch) const {
    // The point is measured from the anchor, as rect() is: (39, -39) hits, (41, 0) misses.
    return touch && rect().containsPoint(convertToNodeSpaceAR(touch->getLocation()));
}

// A true result claims the touch for this cell. Since board_ is tested here and dragging_ is set
// nowhere else, the move and end handlers can use the board without a test.
bool ForeignItemCheck::onTouchBegan(Touch* touch, Event*) {
    if (type_ == kMergeEmpty || !board_ || !containsTouchTeach(touch)) return false;
    touchStart_ = touch->getLocation();
    dragging_ = true;
    if (Node* frame = board_->getSelectFrame()) frame->setVisible(false);
    return true;
}

void ForeignItemCheck::onTouchMoved(Touch* touch, Event*) {
    if (!dragging_) return;
    const Vec2 delta = touch->getLocation() - touchStart_;
    // The displacement is taken in the board's space (the board may be scaled).
    const Vec2 startLocal = getParent() ? getParent()->convertToNodeSpace(touchStart_) : touchStart_;
    const Vec2 nowLocal = getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touchStart_ + delta;
    // Placed from the cell's centre plus the whole displacement since the touch began, so rounding
    // does not add up over many moves. On a board scaled to 0.5, a finger travel of 50 moves the
    // cell by 100 in board units.
    setPosition(TargetGameMerge::getPos(col(), row()) + (nowLocal - startLocal));
    setLocalZOrder(1);
    board_->InlineTouchMoved(Vec2(col_, row_), touch->getLocation());
}

// Also reached by a tap without movement, so the board gets both taps and drops through this call.
// dragging_ is cleared first, so the drag is over for this cell before the board acts on it.
void ForeignItemCheck::onTouchEnded(Touch* touch, Event*) {
    if (!dragging_) return;
    dragging_ = false;
    board_->PrimitiveTouchEnd(Vec2(col_, row_), touch->getLocation());
}
