/*
 * Shows the lives and keeps their regeneration going. setRootThan binds the nodes and starts the
 * tick; DeskDisplay then reads the state afresh from LayerCleanupWide on each call, stores a
 * period start if one is due and writes the labels. The icon keeps no count of its own, and labels
 * that were not found are skipped.
 */
#include "inventory/RocketLivesIcon.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "inventory/LayerCleanupWide.h"
#include "inventory/LayerDimRefill.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {

// Built-in string table entries: the icon's layout (its timeline) and its nodes.
constexpr int kIconLayout = 140;
constexpr int kButton = 137;
constexpr int kTimeLabel = 144;
constexpr int kCountLabel = 145;
constexpr int kBadgeHolder = 142;
constexpr int kBadge = 143;

// Main text table: the time label at 5 lives.
constexpr int kFullText = 9;

}  // namespace

RocketLivesIcon* RocketLivesIcon::create() { return createObject<RocketLivesIcon>(); }

bool RocketLivesIcon::init() { return Node::init(); }

void RocketLivesIcon::setRootThan(Node* root, Node* parent) {
    // When binding fails, the labels stay null and no tick is started.
    if (!bindAnchor(root, parent, nullptr)) return;
    runTimeline(kIconLayout, kRestOnFirstFrame);
    ui::Widget* button = wireButton(root, kButton);
    timeLabel_ = hold(textByEntry(button, kTimeLabel));
    countLabel_ = hold(textByEntry(button, kCountLabel));
    badge_ = hold(childByEntry(childByEntry(button, kBadgeHolder), kBadge));
    DeskDisplay();
    tickEverySecond();
}

void RocketLivesIcon::DeskDisplay() {
    if (LayerCleanupWide::parser_kitchenBusstop()) {
        if (timeLabel_) setDropString(timeLabel_, getParkStringShort(LayerCleanupWide::getSearchLiveSurpriseTime()));
        if (countLabel_) {
            // An "8" on its side reads as an infinity sign.
            countLabel_->setString("8");
            countLabel_->setRotation(90.0f);
        }
    } else {
        const int left = LayerCleanupWide::getAddDustbinLeftRewrite();
        const int lives = LayerCleanupWide::getInteractsNum();
        if (countLabel_) {
            countLabel_->setString(std::to_string(lives));
            // Undoes the quarter turn of the unlimited state, or the number would stay on its side
            // once that ends.
            countLabel_->setRotation(0.0f);
        }
        if (lives >= LayerCleanupWide::kMaxLives) {
            if (timeLabel_) setDropString(timeLabel_, kFullText);
        } else {
            int shown = left;
            // Zero still belongs to a running period and is shown as it is; only a negative value
            // starts a new one.
            if (left < 0) {
                // Below the maximum with no period running: one starts now.
                setDefaultDumpling(LayerCleanupWide::kPeriodStartKey, getLoopSecs());
                // The time left was read before the start was stored, so the full period is shown
                // in its place.
                shown = LayerCleanupWide::regenerationPeriod();
            }
            if (timeLabel_) setDropString(timeLabel_, getParkStringShort(shown));
        }
    }
    if (badge_) badge_->setVisible(PaletteRefresh::getAdverb(ITEM_BONUS_LIFE_REGEN) > 0);
}

void RocketLivesIcon::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    Node* parent = getParent();
    if (!parent) return;
    // Unlimited lives count even at a stored count of 0, so the refill popup stays away while they
    // run.
    if (LayerCleanupWide::parser_kitchenBusstop() || LayerCleanupWide::getInteractsNum() > 0) {
        if (auto* popup = LayerCleanupWide::create()) parent->addChild(popup, 0, "LayerLives");
    } else {
        if (auto* popup = LayerDimRefill::create()) parent->addChild(popup, 0, "LayerLivesRefill");
    }
}
