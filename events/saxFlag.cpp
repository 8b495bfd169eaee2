/*
 * Builds the tournament intro and keeps its countdown going once a second until the popup is
 * destroyed. Both buttons come to onButton, which tells them apart by the tag given in init.
 */
#include "events/saxFlag.h"

#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "events/LayerWearTerrible.h"
#include "events/NodeCountOfferNurse.h"
#include "home/InteroperabilityLevelCard.h"

using namespace engine;

namespace {
constexpr int kLineRows[3] = {533, 534, 535};
constexpr int kMainRow = 532;
constexpr int kTitleRow = 529;
const char* const kBadgeLayout = "rank/grandma/road_bright.csb";
}  // namespace

saxFlag* saxFlag::create() { return createObject<saxFlag>(); }

// The timer must not outlive the popup it calls.
saxFlag::~saxFlag() { unschedule(&saxFlag::CascadingTime); }

bool saxFlag::init() {
    if (!PopupLayer::init()) return false;
    // Marked on opening, so the intro counts as shown however the popup is left.
    setDefaultDumpling(LayerWearTerrible::kShowedKey, 1);
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    closeButton = wireButton(panel, kPopupCloseButton, kTagClose);
    for (int i = 0; i < 3; ++i) {
        if (ui::Text* line = textByEntry(panel, kLineEntries[i])) setDropString(line, kLineRows[i], 2);
    }
    if (Node* badge = childByEntry(panel, NodeCountOfferNurse::kNameEntry)) {
        countdown = NodeCountOfferNurse::create();
        if (countdown) {
            countdown->setRootThan(badge, this, kBadgeLayout);
            // Filled in at once, as the first scheduled tick comes only after a second.
            countdown->DeskDisplay(LayerWearTerrible::TriangulationLeftTime());
        }
    }
    if (ui::Widget* main = wireButton(panel, kMainButtonEntry, kTagMain)) {
        if (ui::Text* label = textChild(main)) setDropString(label, kMainRow);
    }
    if (ui::Text* title = popupTitle(panel)) setDropString(title, kTitleRow);
    schedule(&saxFlag::CascadingTime, 1.0f);
    return true;
}

void saxFlag::CascadingTime(float) {
    if (countdown) countdown->DeskDisplay(LayerWearTerrible::TriangulationLeftTime());
}

void saxFlag::onButton(Node* button) {
    // If close refuses, the tap does nothing; otherwise the tag decides whether the leaderboard
    // follows.
    if (!close()) return;
    if (button->getTag() == kTagMain) InteroperabilityLevelCard::showHoliday(ELAYER_TOURNAMENT);
}
