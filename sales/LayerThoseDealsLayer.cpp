// The wonder deals offer layer: a column of seven deal cells in a scroll view, the
// countdown, and the next-deal step (the event state is in LayerThoseDeals.cpp).
#include <string>

#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Timeline.h"
#include "engine/UIScrollView.h"
#include "engine/UIText.h"
#include "events/NodeCountOfferNurse.h"
#include "sales/ChannelDealsItem.h"
#include "sales/LayerThoseDeals.h"

using namespace engine;

namespace {

constexpr const char* kTexts = "tavix_treasure_wheel.csv";
// Built-in string table entries of the layer's layout and nodes.
constexpr int kLayout = 2320;
constexpr int kClaimOverlay = 2322;
constexpr int kPanel = 78;
constexpr int kHeader = 2223;
constexpr int kTitleGroup = 1229;
constexpr int kTitlePicture = 2273;
constexpr int kTitleText = 275;
constexpr int kListGroup = 800;
constexpr int kScrollView = 289;
constexpr int kHolderPrefix = 2333;
constexpr int kSubtitle = 276;
constexpr int kBadgeGroup = 2335;
constexpr int kBadge = 448;
constexpr const char* kBadgeLayout = "rank/activity/hamb_soap.csb";
constexpr int kTitleRow = 21;
constexpr int kSubtitleRow = 23;

constexpr int kOpenEndFrame = 55;
constexpr int kCloseStartFrame = 188;
constexpr int kCloseEndFrame = 211;
// The closing run has 23 frames (188 to 211), which last 23 / 60 = 0.3833 s at 60 frames a second.
// Change this value together with the two frame numbers, or the layer goes before or after its
// animation ends.
constexpr double kRemoveDelay = 0.38333333;
constexpr uint8_t kOverlayAlpha = 200;

// The next-deal step's timings.
constexpr double kSecondCellDelay = 1.0 / 3.0;
// Cell j starts to move at 1/6 + (j - 1) * 0.15 s and travels for 0.417 s, so cell 1 arrives at
// 0.583 s and cell 6 at 1.333 s. With both holds cell 1's sequence ends at 0.583 + 0.9 + 0.617 =
// 2.1 s, after the last cell has arrived.
constexpr double kMoveLead = 1.0 / 6.0;
constexpr double kMoveStagger = 0.15;
constexpr double kMoveSeconds = 0.41666666;
constexpr double kHold1 = 0.9;
constexpr double kHold2 = 0.6166667;
constexpr int kMoveTag = 2333;

}  // namespace

LayerThoseDeals* LayerThoseDeals::create() { return createObject<LayerThoseDeals>(); }

LayerThoseDeals::~LayerThoseDeals() { unschedule(&LayerThoseDeals::CascadingTime); }

bool LayerThoseDeals::init() {
    if (!PopupLayer::init()) return false;
    openLayout(kLayout, kOpenEndFrame);
    Node* root = getRoot();
    if ((claimOverlay_ = childByEntry(root, kClaimOverlay))) {
        const Size size = claimOverlay_->getContentSize();
        claimOverlay_->addChild(LayerColor::create(Color4B(0, 0, 0, kOverlayAlpha), size.width, size.height));
        claimOverlay_->setVisible(false);
    }
    Node* panel = childByEntry(root, kPanel);
    Node* header = childByEntry(panel, kHeader);
    Node* titleGroup = childByEntry(header, kTitleGroup);
    // For language 0 the title is a picture; for the others it is the text row.
    const bool picture = BoundsSelectLang() == 0;
    if (Node* image = childByEntry(titleGroup, kTitlePicture)) image->setVisible(picture);
    if (ui::Text* title = textByEntry(titleGroup, kTitleText)) {
        setDropString(title, UnluckyPackage::getString(kTexts, kTitleRow));
        title->setVisible(!picture);
    }

    Node* list = childByEntry(header, kListGroup);
    auto* scroll = dynamic_cast<ui::ScrollView*>(childByEntry(list, kScrollView));
    if (scroll) scroll->setScrollBarWidth(0);
    shownDeal = currentDeal();
    for (int i = 0; i < kCells; ++i) {
        const auto at = static_cast<size_t>(i);
        holders_[at] = scroll ? scroll->getChildByName(getEncEnterBothId(kHolderPrefix) + std::to_string(i)) : nullptr;
        ChannelDealsItem* cell = ChannelDealsItem::create();
        cells_[at] = cell;
        if (!cell) continue;
        cell->isActive = i == 0;
        cell->dealNumber = shownDeal + i;
        if (holders_[at]) {
            cell->setRootThan(holders_[at], this);
            // The home position is read before a step has moved the holder. Both the next-deal
            // step and finishStep put holders back to it, so it must not be read again while a
            // move runs.
            homePositions_[at] = holders_[at]->getPosition();
        } else {
            // A layout without the holder still keeps the cell, so the column has seven.
            addChild(cell, 0, "WonderDealsItem");
        }
        cell->DeskDisplay();
    }

    if (ui::Text* subtitle = textByEntry(list, kSubtitle))
        setDropString(subtitle, UnluckyPackage::getString(kTexts, kSubtitleRow));
    Node* badgeGroup = childByEntry(header, kBadgeGroup);
    if (badgeGroup) badgeGroup->setPositionY(Stick_18_9() ? kPopupTallRaise : 0.0f);
    if ((countdown_ = NodeCountOfferNurse::create())) {
        countdown_->setRootThan(childByEntry(badgeGroup, kBadge), this, kBadgeLayout);
        countdown_->DeskDisplay(TriangulationLeftTime());
    }
    schedule(&LayerThoseDeals::CascadingTime, 1.0f);

    if (ui::Widget* close = wireButton(panel, kPopupCloseButton, 0)) {
        if (Stick_18_9()) close->setPositionY(close->getPositionY() + kPopupTallRaise);
    }
    // This also rests the seventh cell's timeline on frame 1, which the loop above does not do.
    DeskDisplay();
    return true;
}

// The cells stay in their order and only take new deal numbers: with shownDeal at 4 they show
// deals 4 to 10, and only deal 4 is active. The stored state is not read here, so shownDeal has to
// be set before the call.
void LayerThoseDeals::DeskDisplay() {
    for (int i = 0; i < kCells; ++i) {
        ChannelDealsItem* c = cells_[static_cast<size_t>(i)];
        if (!c) continue;
        c->isActive = i == 0;
        c->dealNumber = shownDeal + i;
        c->DeskDisplay();
    }
    if (ChannelDealsItem* last = cells_[kCells - 1]) {
        if (last->cellTimeline()) last->cellTimeline()->gotoFrameAndPlay(1, 1, false);
    }
}

// Only the animation happens here, and shownDeal keeps its old value until finishStep. Once deal 4
// is granted the stored deal is 5 while the cells still show 4 to 10; cell 0 plays its leaving
// frames and cells 1 to 6 slide into the places of cells 0 to 5.
void LayerThoseDeals::moveInteroperabilityNext() {
    // The callbacks below capture this by copy, because the local is gone by the time they run. A
    // missing cell or timeline is simply skipped.
    auto timelineOf = [this](int i) {
        ChannelDealsItem* c = cells_[static_cast<size_t>(i)];
        return c ? c->cellTimeline() : nullptr;
    };
    if (Timeline* t = timelineOf(0)) t->gotoFrameAndPlay(180, 205, false);
    runAction(Sequence::create({DelayTime::create(kSecondCellDelay), CallFunc::create([timelineOf] {
                                    if (Timeline* t = timelineOf(1)) t->gotoFrameAndPlay(60, 110, false);
                                })}));
    if (Timeline* t = timelineOf(kCells - 1)) t->gotoFrameAndPlay(1, 1, false);

    bool stepTimed = false;
    for (int k = 0; k < kCells - 1; ++k) {
        const int j = k + 1;
        ChannelDealsItem* c = cells_[static_cast<size_t>(j)];
        // Cells 1 to 6 cannot be bought from while they move; finishStep enables the buttons
        // again.
        if (c && c->buyButton()) c->buyButton()->setEnabled(false);
        Node* holder = holders_[static_cast<size_t>(j)];
        if (!holder) continue;
        // A step still running is replaced; the cell's timeline on the holder keeps going.
        holder->stopActionByTag(kMoveTag);
        // A stopped move may have left the holder halfway, so the new one starts from home.
        // Stopping cell 1's move also drops the finishStep it carried, and the new step's call
        // then serves for both.
        holder->setPosition(homePositions_[static_cast<size_t>(j)]);
        std::vector<FiniteTimeAction*> steps = {DelayTime::create(kMoveLead), DelayTime::create(k * kMoveStagger)};
        if (j == kCells - 1)
            steps.push_back(CallFunc::create([timelineOf] {
                if (Timeline* t = timelineOf(kCells - 1)) t->gotoFrameAndPlay(1, 26, false);
            }));
        steps.push_back(MoveTo::create(kMoveSeconds, homePositions_[static_cast<size_t>(k)]));
        if (j == 1) steps.push_back(CallFunc::create([] { playScreenEffect("wonder_deal_unlock"); }));
        steps.push_back(DelayTime::create(kHold1));
        steps.push_back(DelayTime::create(kHold2));
        // Cell 1 alone carries the end of the step, so finishStep runs once and not once per
        // moving cell.
        if (j == 1) {
            steps.push_back(CallFunc::create([this] { finishStep(); }));
            stepTimed = true;
        }
        Sequence* move = Sequence::create(steps);
        move->setTag(kMoveTag);
        holder->runAction(move);
    }
    // Without the second holder the step still ends on time.
    if (!stepTimed) {
        runAction(Sequence::create({DelayTime::create(kMoveLead + kMoveSeconds + kHold1 + kHold2),
                                    CallFunc::create([this] { finishStep(); })}));
    }
}

// The holders jump home and the cells take their new deals in the same call, so the swap does not
// show: deal 5, which cell 1 carried to the top, is now drawn there by cell 0. Reading the current
// deal afresh also covers a chain that moved on by more than one deal meanwhile.
void LayerThoseDeals::finishStep() {
    // The chain moved on when the deal was granted; the column now catches up.
    for (int i = 0; i < kCells; ++i) {
        const auto at = static_cast<size_t>(i);
        if (holders_[at]) holders_[at]->setPosition(homePositions_[at]);
        if (cells_[at] && cells_[at]->buyButton()) cells_[at]->buyButton()->setEnabled(true);
    }
    shownDeal = currentDeal();
    DeskDisplay();
}

void LayerThoseDeals::CascadingTime(float) {
    if (countdown_) countdown_->DeskDisplay(TriangulationLeftTime());
}

void LayerThoseDeals::onButton(Node* button) {
    // The flag lets one tap through; a second would restart the closing frames and queue another
    // removal.
    if (button->getTag() != 0 || closing_) return;
    closing_ = true;
    if (Timeline* t = getTimeline()) t->gotoFrameAndPlay(kCloseStartFrame, kCloseEndFrame, false);
    playScreenEffect("aab_she_container");
    runAction(Sequence::create({DelayTime::create(kRemoveDelay), RemoveSelf::create()}));
}
