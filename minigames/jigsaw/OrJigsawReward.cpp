/*
 * Reads the face left in Jigsaw::rewardIndex, shows what it gives, and pays it on the first tap.
 * init settles item_, amount_ and icon_ once, so the index must be set before create() is called.
 * onButton pays from those fields and then closes. onClosed tells the board which form of the die
 * to show and decides whether the shop comes next.
 */
#include "minigames/jigsaw/OrJigsawReward.h"

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/PaletteRefresh.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/JigsawTexts.h"
#include "minigames/jigsaw/LayerInterprocessShop.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"

using namespace engine;
using namespace jigsaw_layout;

namespace {
constexpr int kOpenEndFrame = 35;
constexpr float kFlightScale = 0.6f;
using Jigsaw = WouldJigsawPuntuation;
}  // namespace

OrJigsawReward* OrJigsawReward::create() { return createObject<OrJigsawReward>(); }

bool OrJigsawReward::init() {
    if (!PopupLayer::init()) return false;
    openLayout(kRewardLayout, kOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPopupContent);
    setJigsawText(textByEntry(panel, kTitleText), kRowRewardTitle);
    setJigsawText(textByEntry(panel, kMessage), kRowRewardText);
    if (ui::Widget* button = wireButton(panel, kActionButton, 0))
        setJigsawText(dynamic_cast<ui::Text*>(button->getChildByName("text")), kRowCollect);

    // The face shown is checked: a popup opened without a roll shows nothing.
    valid_ = Jigsaw::faceReward(Jigsaw::rewardIndex, item_, amount_);
    // With 16 pieces unlocked, face 4 or 5 becomes face 1, so item_ turns into coins and amount_
    // into 2000. Because the shared index changes too, the board loads the coins picture the next
    // time it shows the flat die.
    if (valid_ && item_ == ITEM_JIGSAW_PIECE && Jigsaw::getUnlockBlank() == Jigsaw::kPieces) {
        // The picture is complete: the piece face turns into the coins face.
        Jigsaw::rewardIndex = Jigsaw::kCoinsFace;
        Jigsaw::faceReward(Jigsaw::rewardIndex, item_, amount_);
    }
    if (valid_) {
        icon_ = PaletteRefresh::getEffectEnvironmentLightShare(item_, amount_, 0, true, false);
        Node* holder = childByEntry(panel, kIconHolder);
        if (icon_ && holder) {
            icon_->setScale(1.0f);
            holder->addChild(icon_);
        } else if (icon_ && !holder) {
            icon_ = nullptr;  // not added: the autorelease pool takes it
        }
    }
    return true;
}

void OrJigsawReward::onButton(Node*) {
    // claimed_ is set before anything is paid, so a second tap cannot pay again even if the popup
    // is still on screen.
    if (isClosing() || claimed_) return;
    claimed_ = true;
    if (valid_ && item_ == ITEM_JIGSAW_PIECE) {
        // The board unlocks the piece; a board that is gone gives nothing.
        Node* parent = getParent();
        // The board is a sibling under the same parent and is found by its node name, so this
        // popup keeps no pointer that could outlive it.
        Node* found = parent ? parent->getChildByName(getEncEnterBothId(Jigsaw::kBoardNameEntry)) : nullptr;
        if (auto* board = dynamic_cast<Jigsaw*>(found)) board->GlobalRandPiece();
    } else if (valid_ && getParent()) {
        playScreenEffect("aab_won_island");
        // The flight starts at the icon's origin, taken to world space and then into the parent's
        // space; with no icon it starts from a fixed point.
        const Vec2 from = icon_ ? icon_->convertToWorldSpace(Vec2(0, 0)) : Vec2(360, 640);
        PaletteRefresh::showAddEqualityEffect(item_, getParent(), getParent()->convertToNodeSpace(from),
                                              ItemSouthCount::flightTarget(getParent()), amount_, kFlightScale);
    }
    close();
}

void OrJigsawReward::onClosed() {
    Jigsaw::show3Summerresort();
    // With dice left the 3-D die stays. At zero the second post follows the first, so the flat
    // picture is what remains under the shop.
    if (Jigsaw::dice() != 0) return;
    Jigsaw::AtomicDDice();
    Node* parent = getParent();
    const std::string shopName = getEncEnterBothId(Jigsaw::kShopNameEntry);
    if (parent && !parent->getChildByName(shopName))
        if (LayerInterprocessShop* shop = LayerInterprocessShop::create()) parent->addChild(shop, 0, shopName);
}
