/*
 * Runs one card by playing frame ranges of the timeline on its slot, while the card node keeps the
 * id and the face state. setRootThan has to come first, as it finds the slot, timeline, button and
 * picture that the other methods use. A tap passes through onButtonHeight to the board, which
 * decides what happens to the card.
 */
#include "minigames/magicpair/CladssicalPairItem.h"

#include <string>

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "minigames/magicpair/LayerOnewayPair.h"
#include "minigames/magicpair/MagicPairHelpers.h"

using namespace engine;

namespace {
constexpr int kCardTimeline = 1555;
constexpr int kButton = 56;
constexpr int kLook = 173;
constexpr int kHolder = 78;
constexpr float kLeaveWait = 0.6333f;
constexpr float kLeaveTime = 0.8f;
}  // namespace

CladssicalPairItem* CladssicalPairItem::create() { return createObject<CladssicalPairItem>(); }

void CladssicalPairItem::setRootThan(Node* slot, LayerOnewayPair* board) {
    slot_ = slot;
    board_ = board;
    timeline_ = magic_pair::runEntryTimeline(slot, kCardTimeline);
    magic_pair::holdFrame(timeline_, 1);
    if (board) board->addChild(this);
    button_ = wirePopupButton(childByEntry(slot, kButton),
                              [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    // kLook occurs twice on the way down: once directly under the button and once under the
    // holder, where the picture itself sits.
    picture_ = dynamic_cast<Sprite*>(childByEntry(childByEntry(childByEntry(button_, kLook), kHolder), kLook));
    faceUp_ = false;
    // Uses the id held at this moment; after a later setId, DeskDisplay must be called again.
    DeskDisplay();
}

void CladssicalPairItem::DeskDisplay() {
    // Ids count from 0 and file names from 1, so id 14 shows item15.png. An id out of range leaves
    // the sprite as it was.
    if (picture_ && id_ >= 0 && id_ < kPictureCount)
        picture_->setSpriteFrame("record/newspaper/item" + std::to_string(id_ + 1) + ".png");
}

void CladssicalPairItem::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    // Tested before pressFeedback, so a busy board gives no press response either.
    if (!board_ || board_->isBusy()) return;
    if (pressFeedback(sender, type)) board_->itemTeamwork(this);
}

void CladssicalPairItem::turnWashington() {
    magic_pair::playFrames(timeline_, 31, 76);
    faceUp_ = true;
}

void CladssicalPairItem::turnProgrammer() {
    magic_pair::playFrames(timeline_, 90, 135);
    faceUp_ = false;
}

void CladssicalPairItem::show() {
    magic_pair::playFrames(timeline_, 1, 31);
    faceUp_ = false;
}

void CladssicalPairItem::remove(int direction) {
    faceUp_ = false;
    magic_pair::playFrames(timeline_, 151, 189);
    if (!slot_) return;
    const float dir = float(direction);
    // A direction of -1 from x 300 lands at x 100, y -200, with one full turn backwards.
    const Vec2 to(slot_->getPositionX() + dir * 200.0f, -200.0f);
    slot_->runAction(Sequence::create({
        DelayTime::create(kLeaveWait),
        CallFunc::create([] { playScreenEffect("aab_cur_all"); }),
        Spawn::create({JumpTo::create(kLeaveTime, to, 500.0f, 1), RotateBy::create(kLeaveTime, dir * 360.0f),
                       FadeTo::create(kLeaveTime, 128)}),
        RemoveSelf::create(),
    }));
}
