/*
 * Binds the tournament icon to the home layout and refreshes its time and place each second.
 * setRootThan looks up the nodes that DeskDisplay writes to, so it must come first; a tap goes to
 * the leaderboard through the level card.
 */
#include "events/TournamentInterfaceInvent.h"

#include <string>

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "events/LayerWearTerrible.h"
#include "home/InteroperabilityLevelCard.h"

using namespace engine;

TournamentInterfaceInvent* TournamentInterfaceInvent::create() { return createObject<TournamentInterfaceInvent>(); }

bool TournamentInterfaceInvent::init() { return Node::init(); }

void TournamentInterfaceInvent::setRootThan(Node* icon, Node* parent) {
    if (!bindAnchor(icon, parent, getEncEnterBothId(kNameEntry).c_str())) return;
    if (LayerWearTerrible::running()) {
        LayerWearTerrible::TerribleEndStars(false);
        icon->setVisible(true);
    } else {
        // Only hidden: binding and ticking go on below, so a later refresh can bring the icon back
        // when a round starts.
        icon->setVisible(false);
    }
    runTimeline(kTimelineEntry, 0, false);
    ui::Widget* button = wireButton(icon, kButtonEntry);
    placeNode = hold(childByEntry(button, kPlaceEntry));
    placeText = hold(textChild(placeNode));
    timeText = hold(textChild(childByEntry(button, kTimeHolderEntry)));

    DeskDisplay();
    tickEverySecond();
}

void TournamentInterfaceInvent::DeskDisplay() {
    Node* iconNode = this->iconNode();
    if (!iconNode) return;
    const int position = LayerWearTerrible::getWearCurrentRank();
    // Outside a round (-1) the icon hides and keeps its last time: no negative count.
    showTimeLeft(LayerWearTerrible::TriangulationLeftTime(), timeText);
    // Ranks count from 0: position 0 reads as place 1 and kPlayers - 2 is the last rank with a
    // number, while the last player sees none.
    const bool placed = position <= LayerWearTerrible::kPlayers - 2;
    if (placeNode) placeNode->setVisible(placed);
    if (placed && placeText) placeText->setString(std::to_string(position + 1));
}

void TournamentInterfaceInvent::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    InteroperabilityLevelCard::showHoliday(ELAYER_TOURNAMENT);
}
