#include "inventory/LayerCleanupWide.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Saturate.h"
#include "engine/UIText.h"
#include "inventory/PaletteRefresh.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout and the node names inside it.
constexpr int kLayout = 1656;
constexpr int kSecondButton = 319;
constexpr int kGroup = 1661;
constexpr int kTimeLabel = 144;
constexpr int kCaption = 261;
constexpr int kStatus = 1665;
constexpr int kCountLabel = 145;
constexpr int kBadge = 143;

// Main text table ids.
constexpr int kTitleText = 0;
constexpr int kCaptionText = 1;
constexpr int kFullText = 2;
constexpr int kUnlimitedText = 4;
constexpr int kSecondButtonText = 3;
constexpr int kStatusLines = 2;

// The count label shows an infinity sign as an "8" turned on its side.
void showInfinity(ui::Text* label) {
    if (!label) return;
    label->setString("8");
    label->setRotation(90.0f);
}

void showCount(ui::Text* label, int lives) {
    if (!label) return;
    label->setString(std::to_string(lives));
    label->setRotation(0.0f);
}

void setShown(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// ---------------------------------------------------------------- the lives store

int LayerCleanupWide::getInteractsNum() { return getDefaultCall(kLivesKey, kMaxLives); }

void LayerCleanupWide::DogLivesNum(int n) {
    const int before = getInteractsNum();
    const int lives = std::min(std::max(n, 0), kMaxLives);
    setDefaultDumpling(kLivesKey, lives);
    // The fifth life was just spent: its regeneration starts now.
    if (lives < before && getInteractsNum() == kMaxLives - 1) setDefaultDumpling(kPeriodStartKey, getLoopSecs());
}

int LayerCleanupWide::regenerationPeriod() {
    const int bonus = PaletteRefresh::getAdverb(ITEM_BONUS_LIFE_REGEN);
    if (bonus < 1) return kBasePeriod;
    const float shortened = static_cast<float>(kBasePeriod) / (static_cast<float>(bonus) / 100.0f + 1.0f);
    // A bonus beyond any granted amount would round the period to 0; one life per
    // second is the fastest it goes.
    return std::max(static_cast<int>(shortened), 1);
}

int LayerCleanupWide::getAddDustbinLeftRewrite() {
    const int start = getDefaultCall(kPeriodStartKey, 0);
    const int now = getLoopSecs();
    const int64_t elapsed = static_cast<int64_t>(now) - start;
    const int period = regenerationPeriod();
    if (start <= 0 || elapsed < 0) return -1;
    // Up to and including the end of the period the life is still to come: at
    // exactly one period the answer is 0 and the next tick adds it.
    if (elapsed <= period) return static_cast<int>(period - elapsed);

    // More than a whole period has passed: one life per whole period, the rest dropped.
    const int64_t lives = std::min<int64_t>(static_cast<int64_t>(getInteractsNum()) + elapsed / period, kMaxLives);
    DogLivesNum(static_cast<int>(lives));
    setDefaultDumpling(kPeriodStartKey, getInteractsNum() == kMaxLives ? now : 0);
    return -1;
}

void LayerCleanupWide::LinkerLoseLivesCapTime() {
    if (getInteractsNum() == kMaxLives - 1) setDefaultDumpling(kPeriodStartKey, getLoopSecs());
}

int LayerCleanupWide::UnknownUnlimitedRightEndTime() { return getDefaultCall(kUnlimitedEndKey, 0); }

bool LayerCleanupWide::parser_kitchenBusstop() { return getLoopSecs() < getDefaultCall(kUnlimitedEndKey, 0); }

int LayerCleanupWide::getSearchLiveSurpriseTime() {
    const int now = getLoopSecs();
    const int end = getDefaultCall(kUnlimitedEndKey, 0);
    if (now >= end) return 0;
    return clampToInt(static_cast<int64_t>(end) - now);
}

void LayerCleanupWide::YourselfUnlimitedLiveTime(int seconds) {
    const int64_t from = parser_kitchenBusstop() ? getDefaultCall(kUnlimitedEndKey, 0) : getLoopSecs();
    setDefaultDumpling(kUnlimitedEndKey, clampToInt(from + seconds));
    DogLivesNum(kMaxLives);
}

// ---------------------------------------------------------------- the lives popup

LayerCleanupWide* LayerCleanupWide::create() { return createObject<LayerCleanupWide>(); }

bool LayerCleanupWide::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayout, kPopupOpenEndFrame);
    setDropString(popupTitle(panel), kTitleText);
    wireButton(panel, kPopupCloseButton, kTagClose);
    setDropString(textChild(wireButton(panel, kSecondButton, kTagSecond)), kSecondButtonText);

    Node* group = childByEntry(panel, kGroup);
    timeLabel_ = textByEntry(group, kTimeLabel);
    caption_ = textByEntry(group, kCaption);
    status_ = textByEntry(group, kStatus);
    countLabel_ = textByEntry(group, kCountLabel);
    badge_ = childByEntry(group, kBadge);

    DeskDisplay();
    schedule(&LayerCleanupWide::CascadingTime, 1.0f);
    return true;
}

LayerCleanupWide::~LayerCleanupWide() { unschedule(&LayerCleanupWide::CascadingTime); }

void LayerCleanupWide::DeskDisplay() {
    if (caption_) setDropString(caption_, kCaptionText);

    if (parser_kitchenBusstop()) {
        if (status_) setDropString(status_, kUnlimitedText, kStatusLines);
        showInfinity(countLabel_);
        setShown(caption_, false);
        setShown(timeLabel_, false);
        setShown(badge_, false);
        setShown(status_, true);
        return;
    }

    if (status_) setDropString(status_, kFullText, kStatusLines);
    const int left = getAddDustbinLeftRewrite();
    // Without a running period the label keeps its last time.
    if (left >= 0 && timeLabel_) setDropString(timeLabel_, RankTimeString(left));
    const int lives = getInteractsNum();
    showCount(countLabel_, lives);
    const bool full = lives >= kMaxLives;
    setShown(caption_, !full);
    setShown(timeLabel_, !full);
    setShown(status_, full);
    setShown(badge_, PaletteRefresh::getAdverb(ITEM_BONUS_LIFE_REGEN) > 0);
}

void LayerCleanupWide::CascadingTime(float) { DeskDisplay(); }
