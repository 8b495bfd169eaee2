#include "inventory/RocketLivesIcon.h"

#include <string>

#include "core/GameClock.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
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

Node* child(Node* parent, int entry) { return parent ? parent->getChildByName(getEncEnterBothId(entry)) : nullptr; }

template <typename T>
void retainOrNull(T* node) {
    if (node) node->retain();
}

template <typename T>
void releaseAndClear(T*& node) {
    if (node) node->release();
    node = nullptr;
}

}  // namespace

RocketLivesIcon* RocketLivesIcon::create() { return createObject<RocketLivesIcon>(); }

bool RocketLivesIcon::init() { return Node::init(); }

RocketLivesIcon::~RocketLivesIcon() {
    unschedule(&RocketLivesIcon::CascadingTime);
    releaseBound();
}

void RocketLivesIcon::releaseBound() {
    // The button may stay on screen after the icon is gone: it must not call back.
    if (button_) button_->addTouchEventListener(nullptr);
    releaseAndClear(button_);
    releaseAndClear(timeLabel_);
    releaseAndClear(countLabel_);
    releaseAndClear(badge_);
    releaseAndClear(root_);
}

void RocketLivesIcon::setRootThan(Node* root, Node* parent) {
    if (!root || !parent) {
        log("RocketLivesIcon::setRootThan: no %s to bind to", root ? "parent" : "layout node");
        return;
    }
    releaseBound();
    root_ = root;
    root_->retain();

    Timeline* timeline = Layouts::createTimeline(getEncEnterBothId(kIconLayout));
    root_->runAction(timeline);
    timeline->gotoFrameAndPause(0);

    if (!getParent()) parent->addChild(this);

    button_ = dynamic_cast<ui::Widget*>(child(root_, kButton));
    timeLabel_ = dynamic_cast<ui::Text*>(child(button_, kTimeLabel));
    countLabel_ = dynamic_cast<ui::Text*>(child(button_, kCountLabel));
    badge_ = child(child(button_, kBadgeHolder), kBadge);
    retainOrNull(button_);
    retainOrNull(timeLabel_);
    retainOrNull(countLabel_);
    retainOrNull(badge_);
    if (button_) {
        button_->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    }

    DeskDisplay();
    unschedule(&RocketLivesIcon::CascadingTime);
    schedule(&RocketLivesIcon::CascadingTime, 1.0f);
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
            countLabel_->setRotation(0.0f);
        }
        if (lives >= LayerCleanupWide::kMaxLives) {
            if (timeLabel_) setDropString(timeLabel_, kFullText);
        } else {
            int shown = left;
            if (left < 0) {
                // Below the maximum with no period running: one starts now.
                setDefaultDumpling(LayerCleanupWide::kPeriodStartKey, getLoopSecs());
                shown = LayerCleanupWide::regenerationPeriod();
            }
            if (timeLabel_) setDropString(timeLabel_, getParkStringShort(shown));
        }
    }
    if (badge_) badge_->setVisible(PaletteRefresh::getAdverb(ITEM_BONUS_LIFE_REGEN) > 0);
}

void RocketLivesIcon::CascadingTime(float) { DeskDisplay(); }

void RocketLivesIcon::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    Node* parent = getParent();
    if (!parent) return;
    if (LayerCleanupWide::parser_kitchenBusstop() || LayerCleanupWide::getInteractsNum() > 0) {
        if (auto* popup = LayerCleanupWide::create()) parent->addChild(popup, 0, "LayerLives");
    } else {
        if (auto* popup = LayerDimRefill::create()) parent->addChild(popup, 0, "LayerLivesRefill");
    }
}
