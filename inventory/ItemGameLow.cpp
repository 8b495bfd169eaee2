/*
 * Keeps a random target of picture slots and draws it on a bound layout. CandidateContent picks
 * the mode and slot count, moveExpensive fills slots and moveLocal takes the last one back, while
 * DeskDisplay redraws everything from values_, count_ and mode_. Filling the last slot starts
 * doLaunch, which draws the next target after a pause. In values_, 0 means an empty slot and a
 * positive number selects a picture.
 */
#include "inventory/ItemGameLow.h"

#include <cstdio>
#include <string>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"

using namespace engine;

namespace {
// Built-in string table entries: the layout (its timeline), the content holder,
// the slot row, the slot name prefix, a slot's picture and frame, the mode holder
// and its picture.
constexpr int kLayoutEntry = 166;
constexpr int kContentEntry = 6;
constexpr int kRowEntry = 168;
constexpr int kSlotPrefixEntry = 169;
constexpr int kPictureEntry = 131;
constexpr int kFrameEntry = 171;
constexpr int kModeHolderEntry = 172;
constexpr int kModePictureEntry = 173;

void showPictureFrame(Node* picture, int value) {
    if (auto* sprite = dynamic_cast<Sprite*>(picture))
        sprite->setSpriteFrame("enclosing/link/type" + std::to_string(value) + ".png");
}
}  // namespace

ItemGameLow* ItemGameLow::create() { return createObject<ItemGameLow>(); }

bool ItemGameLow::init() { return Node::init(); }

ItemGameLow::~ItemGameLow() {
    if (root_) root_->release();
}

// Binds to the layout and draws the first target. Nothing happens if root or parent is null.
void ItemGameLow::setRootThan(Node* root, Node* parent) {
    if (!root || !parent) return;
    if (root_) root_->release();
    root_ = root;
    // This node is added to parent, not to root, so it takes its own reference; the destructor
    // gives it back.
    root_->retain();
    timeline_ = Layouts::createTimeline(getEncEnterBothId(kLayoutEntry));
    root->runAction(timeline_);
    timeline_->gotoFrameAndPause(0);
    parent->addChild(this, 0);
    Node* content = childByEntry(root, kContentEntry);
    slotRow_ = childByEntry(content, kRowEntry);
    // The full six-slot size is kept because DeskDisplay computes each width from it; shrinking
    // the current size instead would add up over redraws.
    if (slotRow_) rowSize_ = slotRow_->getContentSize();
    const std::string prefix = getEncEnterBothId(kSlotPrefixEntry);
    for (int i = 0; i < kSlots; ++i) {
        slots_[i] = slotRow_ ? slotRow_->getChildByName(prefix + std::to_string(i + 1)) : nullptr;
        pictures_[i] = childByEntry(slots_[i], kPictureEntry);
        frames_[i] = childByEntry(slots_[i], kFrameEntry);
    }
    // The distance between neighbouring slots, used as the width one hidden slot takes off the
    // row.
    if (slots_[0] && slots_[1]) slotWidth_ = static_cast<int>(slots_[0]->getPositionX() - slots_[1]->getPositionX());
    modePicture_ = childByEntry(childByEntry(content, kModeHolderEntry), kModePictureEntry);
    CandidateContent();
    DeskDisplay();
}

// Each mode is first drawn with a chance of 1/3, but half of the mode 2 draws are turned into mode
// 0 or 1. Mode 2 therefore remains in 1/6 of the targets and modes 0 and 1 get 5/12 each. Mode 2
// has 5 or 6 slots, the others 4 or 5.
void ItemGameLow::CandidateContent() {
    filled_ = 0;
    mode_ = platform::rand() % 3;
    for (int& v : values_) v = 0;
    if (mode_ == 2) {
        const int r = platform::rand() % 100;
        if (r <= 24) {
            mode_ = 0;
            count_ = 4 + platform::rand() % 2;
        } else if (r <= 49) {
            mode_ = 1;
            count_ = 4 + platform::rand() % 2;
        } else {
            count_ = 5 + platform::rand() % 2;
        }
    } else {
        count_ = 4 + platform::rand() % 2;
    }
}

void ItemGameLow::DeskDisplay() {
    // With 4 slots in use and a slot width of 100, the row becomes 2 * 100 narrower than its
    // original width.
    if (slotRow_)
        slotRow_->setContentSize(
            Size(rowSize_.width - static_cast<float>((kSlots - count_) * slotWidth_), rowSize_.height));
    for (int i = 0; i < kSlots; ++i) {
        if (slots_[i]) slots_[i]->setVisible(i < count_);
        const bool filled = values_[i] >= 1;
        if (pictures_[i]) pictures_[i]->setVisible(filled);
        if (frames_[i]) frames_[i]->setVisible(filled);
        if (filled && values_[i] <= 7) showPictureFrame(pictures_[i], values_[i]);
    }
    if (auto* sprite = dynamic_cast<Sprite*>(modePicture_))
        sprite->setSpriteFrame("enclosing/link/reward" + std::to_string(mode_ + 1) + ".png");
}

// Slots fill from the highest visible index down: with 5 slots the first call writes index 4 and
// the fifth writes index 0.
bool ItemGameLow::moveExpensive(int kind) {
    if (!root_ || !root_->isVisible()) return false;
    const int b = filled_;
    // Counts on even when the target is full, so extra calls during the change move past count_
    // and do not start doLaunch again.
    filled_ += 1;
    if (b >= 0 && b < count_) {
        const int c = count_ - (b + 1);
        // Kind 0 gives picture 1 and kind 4 gives picture 5, while kind 5 skips to picture 7.
        values_[c] = kind == 5 ? 7 : kind + 1;
        if (Node* picture = pictures_[c]) {
            picture->setVisible(true);
            picture->setScale(0);
            picture->runAction(ScaleTo::create(0.3, 1));
            if (values_[c] <= 7) showPictureFrame(picture, values_[c]);
        }
        if (Node* frame = frames_[c]) {
            frame->setVisible(true);
            frame->setOpacity(0);
            frame->runAction(FadeTo::create(0.3, 255));
        }
    }
    if (filled_ == count_) doLaunch();
    // Tested after the increment: with 5 slots the fourth fill returns true and the fifth returns
    // false.
    return count_ == filled_ + 1;
}

void ItemGameLow::doLaunch() {
    if (!modePicture_) return;
    // The full row stays visible for one second while the mode picture is hidden. The new target
    // is then drawn, and the picture is placed at height 100 before it is shown, so that it slides
    // down to its place in 0.3 s.
    modePicture_->runAction(Sequence::create(Hide::create(), DelayTime::create(1.0), CallFunc::create([this] {
                                                 CandidateContent();
                                                 DeskDisplay();
                                                 modePicture_->setPositionY(100);
                                             }),
                                             Show::create(), MoveTo::create(0.3, Vec2(0, 0))));
}

void ItemGameLow::moveLocal(int) {
    if (filled_ <= 0) return;
    const int before = filled_;
    filled_ -= 1;
    // Reverses the index of moveExpensive: with 5 slots and 2 filled this is index 3, the one the
    // second fill wrote.
    const int c = count_ - before;
    if (c >= 0 && c < kSlots) values_[c] = 0;
    DeskDisplay();
}

// Clears the progress but keeps the mode and slot count, so the same target starts over.
void ItemGameLow::moveAssignStart() {
    filled_ = 0;
    for (int& v : values_) v = 0;
    DeskDisplay();
}

void ItemGameLow::show() {
    DeskDisplay();
    if (timeline_) timeline_->gotoFrameAndPause(0);
}

void ItemGameLow::hide() {
    if (timeline_) timeline_->gotoFrameAndPause(0);
}
