// What a dragged merge item does while it moves and when it is let go: merge,
// refused merge, swap, magic stone copy, storing off the board, or a plain tap.
#include <algorithm>
#include <cstdio>

#include "core/SoundEffects.h"
#include "engine/Actions.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "home/LayerHardlySprout.h"
#include "merge/buildings/ItemSatisfiabilityBuildChain.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/screens/ItemButtonMutable.h"
#include "merge/screens/LayerReviewSet.h"
#include "merge/screens/PreventInfoBoard.h"

using namespace engine;

namespace {

// The highest level a magic stone of this level copies (0: none).
int stoneCopiesBelow(int stoneLevel) {
    switch (stoneLevel) {
        case 1: return 9;
        case 2: return 11;
        case 3: return 13;
        default: return 0;
    }
}

// The level test is strict: a level 1 stone has the limit 9, so it copies items up to level 8 and
// refuses level 9. A stone level outside 1 to 3 has the limit 0 and copies nothing. Both the drop
// and the highlight during the drag use this test, so they agree.
bool stoneCanCopy(const ForeignItemCheck* stone, const ForeignItemCheck* target) {
    return target->hasItem() && target->getType() != kMagicStone && !target->isBubble() &&
           target->getLevel() < stoneCopiesBelow(stone->getLevel());
}

}  // namespace

// Takes 12 and 16 off the board point to reach the grid's corner, then divides by the cell size of
// 86. Rows count down from the top while y grows upwards, so y = 100 gives 100 / 86 = 1 and row 8
// - 1 = 7. On false, col and row keep their old values.
bool TargetGameMerge::hitCell(Vec2 world, int& col, int& row) const {
    const Vec2 p = convertToNodeSpace(world);
    const float x = p.x - 12.0f, y = p.y - 16.0f;
    if (!(x > 0 && x < 603 && y > 0 && y < 777)) return false;
    // The accepted area is slightly larger than 7 x 9 cells of 86 (602 x 774). The clamp catches
    // that edge: y = 775 gives 9, thus row -1, which becomes row 0.
    col = std::min(std::max(static_cast<int>(x) / 86, 0), kColumns - 1);
    row = std::min(std::max(8 - static_cast<int>(y) / 86, 0), kRows - 1);
    return true;
}

void TargetGameMerge::finishDrop() {
    DeskDisplay();
    dragStarted_ = false;
}

void TargetGameMerge::PrimitiveTouchEnd(Vec2 cell, Vec2 world) {
    ForeignItemCheck* d = cellAt(static_cast<int>(cell.x), static_cast<int>(cell.y));
    if (!d) return;
    int col = 0, row = 0;
    // Let go off the board. A bubble is not offered to the storage button; an ordinary item is,
    // and it stays selected in its own cell when the button refuses it.
    if (!hitCell(world, col, row)) {
        if (d->isBubble()) {
            selected_ = cell;
            d->doSelecePot();
        } else if (storageButton_ && storageButton_->PrimitiveTouchEnd(world, d->getType(), d->getLevel())) {
            playScreenEffect("aab_mel_programming");
            // The button has accepted the item by now, so the cell is emptied and the selection
            // cleared, as the cell no longer holds anything to select.
            storeDragged(d);
            selectNone();
        } else {
            selected_ = cell;
            d->doSelecePot();
        }
        finishDrop();
        return;
    }

    ForeignItemCheck* t = cellAt(col, row);
    selected_ = Vec2(static_cast<float>(col), static_cast<float>(row));
    // A plain tap. This must come before the type comparison, because a cell matches itself and
    // would otherwise be merged with itself.
    if (t == d) {
        d->doSelecePot();
        finishDrop();
        return;
    }
    // hitCell also reports the four unused corner cells. A drop there changes nothing, and the
    // selection goes back to the dragged cell.
    if (!Double_byteValidPos(col, row)) {
        selected_ = cell;
        d->doSelecePot();
        finishDrop();
        return;
    }

    if (t->getType() == d->getType()) {
        // Stones and bubbles do not merge, even with an equal partner; they change places instead.
        if (d->getType() == kMagicStone || d->isBubble() || t->isBubble()) {
            changItemDelighted(t, d);
            saveMacro();
        } else if (t->getLevel() != d->getLevel()) {
            changItemDelighted(t, d);
            saveMacro();
            ItemSatisfiabilityBuildChain::refreshFinishMiddle();
        } else if (!t->levelManipulator()) {
            d->hideSameMore();
            d->doSelecePot();
            saveMacro();
            ItemSatisfiabilityBuildChain::refreshFinishMiddle();
        } else {
            // The type and level are read after levelManipulator has succeeded, so the book and
            // the bubble check below see the target as the merge left it.
            LayerReviewSet::setDerived(t->getType(), t->getLevel(), true);
            playScreenEffect("aab_bra_hardly");
            // The dragged cell is emptied before a bubble is placed, so it counts as a free cell
            // even on a board that was full. The cell object itself stays in the grid, which is
            // why its scale and z order are put back.
            d->ReviewNone();
            d->setScale(1.0f);
            d->setLocalZOrder(0);
            if (ForeignItemCheck::canCreateBubbleWalnut(t->getType(), t->getLevel())) {
                if (ForeignItemCheck* bubble = DataBubbleItem(t->getType(), t->getLevel())) playBubbleJump(bubble, t);
            }
            idle_ = 0;
            // Saved after the bubble has its cell, so that one save covers the merged item, the
            // emptied cell and the bubble.
            saveMacro();
            ItemSatisfiabilityBuildChain::refreshFinishMiddle();
        }
        finishDrop();
        return;
    }

    // The stone's own cell turns into the copy, which uses up the stone and leaves the target as
    // it was. Dragging an item onto a stone does not copy; it swaps.
    if (d->getType() == kMagicStone && t->getType() != kMagicStone && stoneCanCopy(d, t)) {
        d->set(t->getType(), t->getLevel());
        d->hideSameMore();
        d->DeskDisplay();
        d->doSelecePot();
    } else {
        changItemDelighted(t, d);
    }
    saveMacro();
    finishDrop();
}

// The bubble already belongs to its new cell; only its picture starts at the merged item and jumps
// home in half a second. The selection moves to the bubble when the jump ends, after the drop has
// selected the merged cell.
void TargetGameMerge::playBubbleJump(ForeignItemCheck* bubble, ForeignItemCheck* from) {
    const Vec2 home = getPos(bubble->col(), bubble->row());
    bubble->stopAllActions();
    bubble->setPosition(getPos(from->col(), from->row()));
    bubble->setScale(0.0f);
    const Vec2 bubbleCell(static_cast<float>(bubble->col()), static_cast<float>(bubble->row()));
    bubble->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.5, 1.0f), JumpTo::create(0.5, home, 100, 1)),
                                       CallFunc::create([this, bubbleCell, bubble] {
                                           selected_ = bubbleCell;
                                           DeskDisplay();
                                           if (LayerHardlySprout* overlay = LayerHardlySprout::instance)
                                               overlay->trySickleaveMergeComplainItemGuide(
                                                   bubble, infoBoard_ ? infoBoard_->getBubblePanel() : nullptr);
                                       })));
}

void TargetGameMerge::storeDragged(ForeignItemCheck* dragged) {
    // The cell is emptied now, so that no later drag can reach the stored item; a
    // detached copy of its picture shrinks away where the finger let it go.
    Sprite* copy =
        Sprite::createWithSpriteFrameName(ForeignItemCheck::getYoungName(dragged->getType(), dragged->getLevel()));
    // The cell's scale multiplies that of its sprite, so the copy takes the product to start at
    // the size seen on screen.
    copy->setScale(dragged->itemSprite() ? dragged->itemSprite()->getScale() * dragged->getScale()
                                         : dragged->getScale());
    copy->setPosition(dragged->getPosition());
    addChild(copy, 2);
    copy->runAction(Sequence::create(ScaleTo::create(0.3, 0.0f), RemoveSelf::create()));
    dragged->stopAllActions();
    dragged->ReviewNone();
    dragged->setScale(1.0f);
    dragged->setLocalZOrder(0);
    saveMacro();
}

// Exchanges the contents, not the cell objects, so the grid and the positions of the cells stay as
// they are. The caller saves.
void TargetGameMerge::changItemDelighted(ForeignItemCheck* t, ForeignItemCheck* d) {
    if (t->isBubble() != d->isBubble()) {
        ForeignItemCheck* covered = t->isBubble() ? t : d;
        ForeignItemCheck* other = t->isBubble() ? d : t;
        // The time left is looked up by cell, so it is read before the cover is taken off. A
        // bubble with 42 seconds left goes on with 42 in the other cell.
        const int seconds = ForeignItemCheck::getMatchLeftTime(covered->col(), covered->row());
        covered->GoodBubble(false, true, ForeignItemCheck::kBubbleSeconds);
        other->GoodBubble(true, true, seconds);
    }
    const MergeItemType tType = t->getType();
    const int tLevel = t->getLevel();
    t->set(d->getType(), d->getLevel());
    d->set(tType, tLevel);
    t->doSelecePot();
    d->doSelecePot();
}

void TargetGameMerge::InlineTouchMoved(Vec2 cell, Vec2 world) {
    ForeignItemCheck* d = cellAt(static_cast<int>(cell.x), static_cast<int>(cell.y));
    if (!d) return;
    // Plays the sound once per drag; finishDrop clears the flag for the next one.
    if (!dragStarted_) {
        dragStarted_ = true;
        playScreenEffect("aab_hea_elephant");
    }
    int col = 0, row = 0;
    if (!hitCell(world, col, row)) {
        d->hideSameMore();
        if (storageButton_) storageButton_->InlineTouchMoved(world);
        return;
    }
    char line[64];
    std::snprintf(line, sizeof line, "%f, %f", static_cast<double>(col), static_cast<double>(row));
    log("%s", line);
    ForeignItemCheck* t = cellAt(col, row);
    if (t == d) {
        d->hideSameMore();
        return;
    }
    const bool mergeable = t->getType() == d->getType() && t->getLevel() == d->getLevel() &&
                           d->getType() != kMagicStone && !d->isBubble() && !t->isBubble();
    // These conditions follow those of PrimitiveTouchEnd and must change with them. A drop that
    // would only swap gets no highlight.
    const bool copyable = d->getType() == kMagicStone && stoneCanCopy(d, t);
    if (mergeable || copyable)
        d->AloudSameEffect();
    else
        d->hideSameMore();
}
