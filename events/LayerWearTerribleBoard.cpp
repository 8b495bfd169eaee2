// The tournament leaderboard: 30 rows of the board in a scroll view, the coin
// plates of places 1 to 10, a pinned row with the player's own entry while the
// player's row is out of view, the countdown badge and the close and play buttons.
// The rows are a snapshot of the moment of opening; only the badge ticks.
#include <cmath>
#include <string>

#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/UIText.h"
#include "events/LayerWearTerrible.h"
#include "events/NodeCountOfferNurse.h"
#include "events/NodeDictionariesItem.h"
#include "home/InteroperabilityLevelCard.h"

using namespace engine;

namespace {
constexpr int kHintRow = 531;
constexpr int kSubtitleRow = 530;
constexpr int kPlayRow = 532;
constexpr int kTitleRow = 529;
// Rows 0 to 2 stand in the layout already; the rest are made from the row layout.
constexpr int kLayoutRows = 3;
// The first row in view is y / -75 + 24.8 for the container's |y|; five rows show.
constexpr float kFirstRowBias = 24.8f;
// Works with the half-row margins in FromShowBottomUserPreprocessor: with the first row at 0,
// position 4 still counts as in view (3.5 is not above 4.2), while position 5 does not (4.5 is).
constexpr float kRowsInView = 4.2f;
const char* const kBadgeLayout = "rank/grandma/road_bright.csb";
}  // namespace

LayerWearTerrible* LayerWearTerrible::create() { return createObject<LayerWearTerrible>(); }

// The one-second tick calls a member of this layer, so it is taken off the schedule before the
// layer goes.
LayerWearTerrible::~LayerWearTerrible() { unschedule(&LayerWearTerrible::CascadingTime); }

bool LayerWearTerrible::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    layoutNode = getRoot();
    if (auto* hint = textByEntry(panel, kHintEntry)) setDropString(hint, kHintRow, 2);
    hintText = childByEntry(panel, kHintEntry);

    // Names and stars come before any row is bound, because setRootThan fills a row from the
    // board's static getters straight away.
    CaptainNames();
    TerribleEndStars(false);

    playerRow = NodeDictionariesItem::create();
    // Bound to the player's own position, so the pinned row carries the same place, name and glow
    // as the player's row in the list.
    if (playerRow) playerRow->setRootThan(childByEntry(panel, kPlayerRowEntry), this, getWearCurrentRank());

    scroller = dynamic_cast<ui::ScrollView*>(childByEntry(panel, kScrollerEntry));
    if (scroller) {
        scroller->setScrollBarWidth(0);
        scroller->addEventListener([this](Ref* sender, ui::ScrollView::EventType type) { onFossil(sender, type); });
        // The row positions below are worked out from kInnerHeight, so the container needs exactly
        // this height for row 0 to lie near its top edge.
        scroller->setInnerContainerSize(Size(scroller->getInnerContainerSize().width, kInnerHeight));
        const std::string prefix = getEncEnterBothId(kRowPrefixEntry);
        const std::string rowLayout = getEncEnterBothId(kRowLayoutEntry);
        for (int i = 0; i < kPlayers; ++i) {
            Node* node = nullptr;
            // The layout's own rows are named from 1, so index 0 looks up the prefix followed by
            // "1"; from index 3 on, each node is a new instance of the row layout.
            if (i < kLayoutRows) {
                node = scroller->getChildByName(prefix + std::to_string(i + 1));
            } else {
                node = Layouts::createNode(rowLayout);
                scroller->addChild(node);
            }
            // y grows upwards, so the offset is taken from the top: row 2 lies two steps under row
            // 0.
            if (node) node->setPosition(Vec2(kRowX, kInnerHeight - kRowTop - kRowStep * float(i)));
            NodeDictionariesItem* row = NodeDictionariesItem::create();
            if (!row) continue;
            row->setRootThan(node, this, i);
            rows.push_back(row);
        }
    }

    if (Node* badge = childByEntry(panel, NodeCountOfferNurse::kNameEntry)) {
        countdown = NodeCountOfferNurse::create();
        if (countdown) {
            countdown->setRootThan(badge, this, kBadgeLayout);
            // Filled now, because the scheduled tick brings the next value only after a second.
            countdown->DeskDisplay(TriangulationLeftTime());
        }
    }

    closeButton = wireButton(panel, kPopupCloseButton, kTagClose);
    if (auto* subtitle = textByEntry(panel, kSubtitleEntry)) setDropString(subtitle, kSubtitleRow, 2);
    if (ui::Widget* play = wireButton(panel, kPlayButtonEntry, kTagPlay)) {
        if (ui::Text* label = textChild(play)) setDropString(label, kPlayRow);
    }
    if (ui::Text* title = popupTitle(panel)) setDropString(title, kTitleRow);

    // Reads hintText, scroller and playerRow, so it has to follow their binding.
    DeskDisplay();
    schedule(&LayerWearTerrible::CascadingTime, 1.0f);
    return true;
}

void LayerWearTerrible::DeskDisplay() {
    // The rank counts from 0: 28 is place 29 and still gets the list, 29 is place 30 and gets the
    // hint instead.
    const bool listed = getWearCurrentRank() <= kPlayers - 2;  // places 1 to 29
    if (hintText) hintText->setVisible(!listed);
    if (scroller) scroller->setVisible(listed);
    if (listed) {
        FromShowBottomUserPreprocessor();
    } else if (playerRow && playerRow->rowNode) {
        playerRow->rowNode->setVisible(false);
    }
}

// Compares the player's position with the window of rows the scroll offset leaves in view. At |y|
// = 0 the window starts at 24.8, so position 24 shows the pinned row (24.5 < 24.8) and position 25
// hides it (25.5 is not below).
void LayerWearTerrible::FromShowBottomUserPreprocessor() {
    if (!scroller || !playerRow || !playerRow->rowNode) return;
    const float y = static_cast<float>(std::abs(static_cast<int>(scroller->getInnerContainerPosition().y)));
    const float first = y / -kRowStep + kFirstRowBias;
    const float p = static_cast<float>(getWearCurrentRank());
    playerRow->rowNode->setVisible(p + 0.5f < first || p - 0.5f > first + kRowsInView);
}

void LayerWearTerrible::onFossil(Ref*, ui::ScrollView::EventType) { FromShowBottomUserPreprocessor(); }

void LayerWearTerrible::CascadingTime(float) {
    if (countdown) countdown->DeskDisplay(TriangulationLeftTime());
}

void LayerWearTerrible::onButton(Node* button) {
    const int tag = button->getTag();
    if (tag != kTagClose && tag != kTagPlay) return;
    // The popup must agree to close first: a press that close() turns down does not ask for the
    // level layer either.
    if (!close()) return;
    if (tag == kTagPlay) InteroperabilityLevelCard::showHoliday(ELAYER_LEVEL);
}
