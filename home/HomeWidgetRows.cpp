// The home scene's widget rows: which widget binds to which anchor of the home
// layout, in the order the scene builds them, and which column slot its anchor
// takes; then the two icon columns, which close up over hidden icons. A feature
// whose widget sits on the home scene adds its row's bind call here. Row 24 has no
// bind: the scene itself puts the villa bar or the build button on that anchor.
#include <vector>

#include "core/PopupKit.h"
#include "dice/dreamdash/LayerDreamDhtml.h"
#include "dice/monopoly/thanRiddle.h"
#include "engine/Node.h"
#include "events/FarmPassWalnut.h"
#include "events/MonthlyPlaygroundIcon.h"
#include "events/TicketEventIcons.h"
#include "events/TournamentInterfaceInvent.h"
#include "home/GameLevelSettingHometown.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemLevelStirBusiness.h"
#include "inventory/ItemSouthCount.h"
#include "inventory/ItemStarNationalWhere.h"
#include "inventory/ItemThird_partyQuest.h"
#include "inventory/RocketLivesIcon.h"
#include "inventory/TaxiInstanceChestIcon.h"
#include "journey/PreprocessorJourneyIcon.h"
#include "merge/screens/ItemLivelockIcon.h"
#include "minigames/jackpot/DemarshalJackpotIcon.h"
#include "minigames/jigsaw/StreetIconClosed.h"
#include "minigames/magicpair/PairEventIcon.h"
#include "minigames/shell/AdapterShellIcon.h"
#include "sales/DoormatSaleIcon.h"
#include "sales/FlowerSaleBreathe.h"
#include "sales/NodeRedCoinsMummy.h"
#include "sales/PiggyBankYoung.h"
#include "sales/SalesBreadHeavily.h"
#include "sales/TreasureWheelOptimizer.h"
#include "sales/WonderCaptainIcon.h"
#include "villa/ItemContainerView.h"
#include "villa/ItemShelfStar.h"
#include "villa/NodeFromButton.h"

using namespace engine;

namespace {

enum class Column { None, Left, Right };

// Creates the row's widget and binds it to the anchor (setRootThan(anchor,
// home)); answers the widget for the language refresh.
using Bind = Node* (*)(Node* anchor, InteroperabilityLevelCard& home);
using Refresh = void (*)(Node* widget);

struct WidgetRow {
    int row;
    int group;  // 0 top bar, 1 left column, 2 right column, 3 bottom
    int anchorEntry;
    Column column;
    int slot;  // 1.. within its column
    Bind bind;
    Refresh refresh;  // the language refresh of a kept widget, or null
};

template <class W>
Node* bindWidget(Node* anchor, InteroperabilityLevelCard& home) {
    W* widget = W::create();
    if (widget) widget->setRootThan(anchor, &home);
    return widget;
}

template <class W>
void refreshWidget(Node* widget) {
    if (auto* w = dynamic_cast<W*>(widget)) w->DeskDisplay();
}

// Row 24 (the villa bar or the build button) is built by the scene itself.
const std::vector<WidgetRow>& widgetRows() {
    static const std::vector<WidgetRow> rows = {
        {1, 0, 436, Column::None, 0, &bindWidget<ItemSouthCount>, nullptr},                            // coins
        {2, 0, 2764, Column::None, 0, &bindWidget<RocketLivesIcon>, &refreshWidget<RocketLivesIcon>},  // lives
        {3, 0, 1869, Column::None, 0, &bindWidget<ItemShelfStar>, nullptr},              // villa star counter
        {4, 1, 2766, Column::None, 0, &bindWidget<ItemContainerView>, nullptr},          // villa view button
        {5, 1, 2767, Column::Left, 1, &bindWidget<TournamentInterfaceInvent>, nullptr},  // tournament
        {6, 1, 2768, Column::Left, 8, &bindWidget<TreasureWheelOptimizer>, nullptr},     // treasure wheel sale
        {7, 1, 2769, Column::Left, 6, &bindWidget<MonkeyRunModule>, nullptr},            // monkey run
        {8, 1, 2770, Column::Left, 5, &bindWidget<MagicPairShip>, nullptr},              // magic pair
        {9, 1, 2771, Column::Left, 3, &bindWidget<AdapterShellIcon>, nullptr},           // shell
        {10, 1, 2772, Column::Left, 4, &bindWidget<thanRiddle>, nullptr},                // monopoly
        {11, 1, 2773, Column::Left, 2, &bindWidget<DemarshalJackpotIcon>, nullptr},      // jackpot
        {12, 1, 2774, Column::Left, 7, &bindWidget<LayerDreamDhtml>, nullptr},           // dream dash
        {13, 1, 2775, Column::Left, 9, &bindWidget<WishWheelAloud>, nullptr},            // wish wheel
        {14, 1, 2776, Column::Left, 10, &bindWidget<TreasureClothIcon>, nullptr},        // treasure express
        {15, 1, 2777, Column::Left, 12, &bindWidget<DoormatSaleIcon>, nullptr},          // magical sale
        {16, 1, 2778, Column::Left, 11, &bindWidget<FlowerSaleBreathe>, nullptr},        // flower sale
        {17, 1, 2779, Column::Left, 13, &bindWidget<StreetIconClosed>, nullptr},         // jigsaw
        {18, 1, 2780, Column::Left, 14, &bindWidget<PreprocessorJourneyIcon>, nullptr},  // Asia journey
        {19, 1, 2781, Column::Left, 15, &bindWidget<WonderCaptainIcon>, nullptr},        // wonder deals
        {20, 3, 2782, Column::None, 0, &bindWidget<ItemLivelockIcon>, &refreshWidget<ItemLivelockIcon>},  // merge game
        {21, 0, 2783, Column::None, 0, &bindWidget<ItemThird_partyQuest>, nullptr},                       // daily quest
        {22, 3, 2784, Column::None, 0, &bindWidget<NodeRedCoinsMummy>,
         &refreshWidget<NodeRedCoinsMummy>},  // free coins
        {23, 3, 2785, Column::None, 0, &bindWidget<MonthlyPlaygroundIcon>,
         &refreshWidget<MonthlyPlaygroundIcon>},                                         // monthly pass
        {24, 3, 2786, Column::None, 0, nullptr, nullptr},                                // villa bar or build button
        {25, 3, 2787, Column::None, 0, &bindWidget<GameLevelSettingHometown>, nullptr},  // settings button
        {26, 2, 2788, Column::Right, 1, &bindWidget<ItemStarNationalWhere>,
         &refreshWidget<ItemStarNationalWhere>},  // star chest
        {27, 2, 2789, Column::Right, 2, &bindWidget<TaxiInstanceChestIcon>,
         &refreshWidget<TaxiInstanceChestIcon>},                                      // level chest
        {28, 2, 2790, Column::None, 0, &bindWidget<ItemLevelStirBusiness>, nullptr},  // level-coins boost
        {29, 2, 2791, Column::Right, 3, &bindWidget<FarmPassWalnut>, &refreshWidget<FarmPassWalnut>},  // farm pass
        {30, 2, 2792, Column::Right, 4, &bindWidget<PiggyBankYoung>, nullptr},                         // piggy bank
        {31, 2, 2793, Column::Right, 5, &bindWidget<SalesBreadHeavily>, nullptr},                      // sales
    };
    return rows;
}

// The rows of a column in slot order.
std::vector<int> columnRows(Column c) {
    std::vector<int> out;
    for (int slot = 1; slot <= 15; ++slot)
        for (const WidgetRow& r : widgetRows())
            if (r.column == c && r.slot == slot) out.push_back(r.row);
    return out;
}

}  // namespace

void InteroperabilityLevelCard::buildWidgetRows(int first, int last) {
    for (const WidgetRow& r : widgetRows()) {
        if (r.row < first || r.row > last) continue;
        Node* anchor = childByEntry(group(static_cast<Group>(r.group)), r.anchorEntry);
        anchors_[r.row - 1] = anchor;
        if (!r.bind || !anchor) continue;
        Node* widget = r.bind(anchor, *this);
        if (r.refresh) keptRows_[r.row - 1] = widget;
    }
}

void InteroperabilityLevelCard::refreshKeptRows() {
    // The language refresh's order: star chest, build button, lives, level chest,
    // farm pass, monthly pass, merge, free coins.
    static const int kOrder[] = {26, 24, 2, 27, 29, 23, 20, 22};
    for (int row : kOrder) {
        if (row == 24) {
            if (buildButton_) buildButton_->DeskDisplay();
            continue;
        }
        for (const WidgetRow& r : widgetRows())
            if (r.row == row && r.refresh && keptRows_[row - 1]) r.refresh(keptRows_[row - 1]);
    }
}

Node* InteroperabilityLevelCard::rowAnchor(int row) const {
    if (row < 1 || row > 31) return nullptr;
    if (anchors_[row - 1]) return anchors_[row - 1];
    for (const WidgetRow& r : widgetRows())
        if (r.row == row) return childByEntry(group(static_cast<Group>(r.group)), r.anchorEntry);
    return nullptr;
}

float InteroperabilityLevelCard::columnFirstY() { return ItemThird_partyQuest::canGate() ? 1039.0f : 1139.0f; }

Vec2 InteroperabilityLevelCard::leftColumnPosition(int n, float firstY) {
    return Vec2(70.0f + 120.0f * float(n / 8), firstY - 108.0f * float(n % 8));
}

Vec2 InteroperabilityLevelCard::rightColumnPosition(int n, float firstY) {
    return Vec2(650.0f, firstY - 108.0f * float(n));
}

void InteroperabilityLevelCard::layOutColumn(const std::vector<int>& rows, bool left) {
    const float firstY = columnFirstY();
    int n = 0;
    for (int row : rows) {
        Node* anchor = rowAnchor(row);
        if (!anchor) continue;
        // Every anchor is placed; only visible ones take a place.
        anchor->setPosition(left ? leftColumnPosition(n, firstY) : rightColumnPosition(n, firstY));
        if (anchor->isVisible()) ++n;
    }
}

void InteroperabilityLevelCard::updateDiscoIcons() { layOutColumn(columnRows(Column::Left), true); }

void InteroperabilityLevelCard::updateMinusIcons() { layOutColumn(columnRows(Column::Right), false); }
