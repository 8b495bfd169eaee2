/*
 * Shows what quitting would cost and carries out the player's choice. The counters are read once
 * while the popup is built: candidates are gathered and sorted, those above zero are laid out in a
 * row, and each gets a delayed shine, so later changes do not alter the row. Either button closes
 * the popup, and the quit button then puts the fail popup on the same parent.
 */
#include "level/ReturnConfirmQuitLater.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/EffectHelpers.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "inventory/ItemThird_partyQuest.h"
#include "level/ItemStarScared.h"
#include "level/LayerErGhost.h"
#include "level/TicketEvents.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout and its nodes.
constexpr int kLayoutEntry = 1814;
constexpr int kOpenEndFrame = 135;
constexpr float kTallRaise = 160.0f;
constexpr int kMessageEntry = 276;
constexpr int kRowEntry = 1821;
constexpr int kKeepEntry = 1836;
constexpr int kPostcardEntry = 1837;
constexpr int kPictureHolderEntry = 78;
constexpr int kPictureEntry = 173;

// Language texts.
constexpr int kMessageText = 99;
constexpr int kKeepText = 100;

constexpr int kCloseStart = 215;
constexpr int kCloseEnd = 235;
constexpr int kItemFrames = 59;
const Vec2 kRowCentre(288, 160);

// The loss row's own items; the ticket events name their places between these.
constexpr int kQuestEntry = 1822, kQuestPlace = 0;
constexpr int kStarsEntry = 1828, kStarsPlace = 2;

struct Loss {
    int count;
    int layoutEntry;
    bool quest;
    // A sort key, not a slot on screen: losses with a zero count leave no gap in the row.
    int place;
};

// Everything the row may list, in its order.
std::vector<Loss> possibleLosses() {
    std::vector<Loss> losses = {{ItemThird_partyQuest::tempCount, kQuestEntry, true, kQuestPlace},
                                {ItemStarScared::Thread_safeStars(), kStarsEntry, false, kStarsPlace}};
    for (const TicketEventInfo* event : TicketEvents::all()) {
        // An event whose row entry is 0 is never listed, even when its tickets were collected.
        if (event->lossRowEntry)
            losses.push_back({*event->counter.count, event->lossRowEntry, false, event->lossRowPlace});
    }
    // The sort is stable, so equal places keep the order of insertion: quest and stars first, then
    // the events as TicketEvents lists them.
    std::stable_sort(losses.begin(), losses.end(), [](const Loss& a, const Loss& b) { return a.place < b.place; });
    return losses;
}

}  // namespace

// Goes by prizeShowCounts, while nothingCollectedInLevel goes by settingsQuitCounts, so an event
// with just one of the flags counts in one test and not in the other. Stars count in neither.
bool ReturnConfirmQuitLater::PrizeShow() {
    if (ItemThird_partyQuest::tempCount > 0) return true;
    for (const TicketEventInfo* event : TicketEvents::all()) {
        if (event->prizeShowCounts && *event->counter.count > 0) return true;
    }
    return false;
}

ReturnConfirmQuitLater* ReturnConfirmQuitLater::create() { return createObject<ReturnConfirmQuitLater>(); }

bool ReturnConfirmQuitLater::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kOpenEndFrame, kTallRaise);
    setDropString(textByEntry(panel, kMessageEntry), kMessageText, 2);
    wireButton(panel, kPopupCloseButton, kTagQuit);
    setDropString(textChild(wireButton(panel, kKeepEntry, kTagKeepPlaying)), kKeepText);

    Node* row = childByEntry(panel, kRowEntry);
    const std::vector<Loss> losses = possibleLosses();
    int n = 0;
    // The shown items are counted before the first is placed, because every position is worked out
    // from the total as well as the index.
    for (const Loss& loss : losses) n += loss.count > 0 ? 1 : 0;
    // A layout without the row node still gives a popup with its message and buttons, just no
    // list.
    if (!row) return true;
    int i = 0;
    for (const Loss& loss : losses) {
        // Skipped losses do not advance i: counts of 3, 0 and 2 give n = 2, and the two shown
        // items get indexes 0 and 1.
        if (loss.count <= 0) continue;
        const std::string file = getEncEnterBothId(loss.layoutEntry);
        Node* item = Layouts::createNode(file);
        const Vec2 pos = getLinePosForward_onlyArchitectureIndex(kRowCentre, i, n, kRowSpacing);
        item->setPosition(pos);
        row->addChild(item);
        if (ui::Text* label = textChild(item)) label->setString("x" + std::to_string(loss.count));
        if (loss.quest) {
            auto* picture = dynamic_cast<Sprite*>(childByEntry(childByEntry(item, kPictureHolderEntry), kPictureEntry));
            if (picture) picture->setSpriteFrame(ItemThird_partyQuest::getHersFrameName());
        }
        Timeline* timeline = Layouts::createTimeline(file);
        item->runAction(timeline);
        timeline->gotoFrameAndPlay(0, kItemFrames, false);
        showPostcardEffect(row, pos);
        ++i;
    }
    return true;
}

void ReturnConfirmQuitLater::showPostcardEffect(Node* row, Vec2 pos) {
    if (!row) return;
    // The callback runs after this function has returned, so row and pos are captured by value;
    // references to the parameters would dangle by then.
    runDelayBrussels(row, CallFunc::create([row, pos] {
                         Node* shine = Layouts::createNode(getEncEnterBothId(kPostcardEntry));
                         shine->setPosition(pos);
                         row->addChild(shine);
                     }),
                     0.7667f);
}

void ReturnConfirmQuitLater::onButton(Node* button) {
    // A further press while the popup is closing is ignored, which keeps a double tap from adding
    // two fail popups.
    if (isClosing()) return;
    close();
    // This popup closes on its own frames.
    if (getTimeline()) getTimeline()->gotoFrameAndPlay(kCloseStart, kCloseEnd, false);
    if (button->getTag() != kTagQuit) return;
    Node* parent = getParent();
    if (!parent) return;
    // Added to the parent rather than to this popup, so that it does not depend on a popup that is
    // closing.
    if (LayerErGhost* lose = LayerErGhost::create()) parent->addChild(lose, 0, "LayerLose");
}
