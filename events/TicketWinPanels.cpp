/*
 * Plays the tickets won in a level into an event's bar on the win popup. init shows the old count,
 * banks the level's tickets, reads the new count back and lets choose compare the two bar
 * percents; a rising or wrapping animation, or none, then ends in finalStep with the exact new
 * count. The tickets are stored before anything moves, so a panel closed halfway loses none. The
 * two panel classes add only their Kind.
 */
#include "events/TicketWinPanels.h"

#include <string>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"
#include "level/TicketEvents.h"

using namespace engine;

namespace {

constexpr double kLead = 0.78333;

const TicketWinPanel::Kind kExpressKind{409, "tavix_treasure_express.csv", 0, &treasureExpressTicketEvent, true};
const TicketWinPanel::Kind kWheelKind{2299, "tavix_sales.csv", 13, &wishWheelTicketEvent, false};

// The bar's percent towards the next spin.
int barPercent(int tickets, int spinCost) { return tickets % spinCost * 100 / spinCost; }

}  // namespace

TicketWinPanel::Animation TicketWinPanel::choose(const Kind& kind, int n, int h, int o) {
    // The express wraps as well once the level brought a spin's worth or more.
    if (kind.wrapUnlessRising) return (n < kind.event().spinCost && h < o) ? Animation::Simple : Animation::Wrap;
    // A rise is enough here whatever n is: at a cost of 20, going from 5 to 30 tickets moves the
    // bar straight from 25 to 50 percent, where the express wraps.
    if (h < o) return Animation::Simple;
    return h > o ? Animation::Wrap : Animation::None;
}

bool TicketWinPanel::init() {
    if (!Layer::init()) return false;
    buildPanel(kind_.layoutEntry, kPopupPanel);

    const TicketEventInfo& event = kind_.event();
    // The old state.
    const int t = event.tickets();
    showProgress(t);
    const int h = barPercent(t, event.spinCost);
    placeBar(float(h));

    // Banked here, once per won level, before any animation.
    const int n = event.takeBank() ? *event.counter.count : 0;
    event.bank(t, n);
    // Read back instead of adding t and n, so the panel shows what the event really stored; the
    // express, for one, clamps at 0.
    after_ = event.tickets();
    const int o = barPercent(after_, event.spinCost);
    if (countLabel_) countLabel_->setTag(0);

    animation_ = choose(kind_, n, h, o);
    if (animation_ == Animation::None) {
        finalStep();
    } else {
        const bool wrap = animation_ == Animation::Wrap;
        const int top = wrap ? 100 : o;
        const float cost = float(event.spinCost);
        countSteps(kLead, [this, h, top, cost](int k) {
            countLabel_->setTag(k);
            // The count follows the bar in twentieths: with h 75, top 100 and cost 20, step 10
            // gives 17.5 and shows 17.
            const float tickets = (float(h) / 100.0f + float(top - h) / 100.0f * float(k) / 20.0f) * cost;
            showCount(int(tickets));
        });
        if (wrap) {
            // h stays below 100, so total is above 0; h 75 and o 25 give each leg half.
            const double total = double(100 - h + o);
            wrapBar(kLead, float(o), double(100 - h) / total, double(o) / total, [this] { finalStep(); });
        } else {
            riseBar(kLead, float(o), [this] { finalStep(); });
        }
    }

    if (title_) setDropString(title_, UnluckyPackage::getString(kind_.titleFile, kind_.titleRow));
    return true;
}

void TicketWinPanel::showCount(int tickets) {
    if (countLabel_) setDropString(countLabel_, std::to_string(tickets) + "/" + std::to_string(kind_.event().spinCost));
}

void TicketWinPanel::showProgress(int tickets) {
    const int cost = kind_.event().spinCost;
    if (badge_) badge_->setVisible(tickets >= cost);
    if (badgeLabel_) setDropString(badgeLabel_, std::to_string(tickets / cost));
    showCount(tickets % cost);
}

void TicketWinPanel::finalStep() { showProgress(after_); }

LayerSaleInfrastructureExpressTrip* LayerSaleInfrastructureExpressTrip::create() {
    return createObject<LayerSaleInfrastructureExpressTrip>();
}
LayerSaleInfrastructureExpressTrip::LayerSaleInfrastructureExpressTrip() : TicketWinPanel(kExpressKind) {}

LayerWishDislikeEnemy* LayerWishDislikeEnemy::create() { return createObject<LayerWishDislikeEnemy>(); }
LayerWishDislikeEnemy::LayerWishDislikeEnemy() : TicketWinPanel(kWheelKind) {}

engine::Node* wishWheelWinPanel(int) {
    // The window is tested before create, so a closed event's panel never reaches the banking in
    // init.
    return wishWheelTicketEvent().leftTime() > 0 ? LayerWishDislikeEnemy::create() : nullptr;
}

engine::Node* treasureExpressWinPanel(int) {
    return treasureExpressTicketEvent().leftTime() > 0 ? LayerSaleInfrastructureExpressTrip::create() : nullptr;
}
