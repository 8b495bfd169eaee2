#include "events/TicketWinPanels.h"

#include <algorithm>
#include <string>

#include "core/PopupKit.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"
#include "events/BenefitJumperTreasureExpress.h"
#include "events/LayerInnerWheel.h"
#include "events/PullTreasureExpressArm.h"
#include "events/WishWheelCotton.h"

using namespace engine;

namespace {

constexpr double kLead = 0.78333;
constexpr int kPerSpin = 10;

int expressTickets() { return BenefitJumperTreasureExpress::tickets(); }
void bankExpress(int t, int n) {
    BenefitJumperTreasureExpress::setConfig(BenefitJumperTreasureExpress::kTickets, std::max(0, t + n));
}
int expressCount() { return PullTreasureExpressArm::count; }

int wheelTickets() { return LayerInnerWheel::ticket(); }
void bankWheel(int t, int n) { setDefaultDumpling(LayerInnerWheel::kTicketsKey, t + n); }
int wheelCount() { return WishWheelCotton::count; }

const TicketWinPanel::Kind kExpressKind{409,
                                        "tavix_treasure_express.csv",
                                        0,
                                        &expressTickets,
                                        &bankExpress,
                                        &expressCount,
                                        &LevelTicketCounter::takeBank<PullTreasureExpressArm>,
                                        true};
const TicketWinPanel::Kind kWheelKind{
    2299, "tavix_sales.csv", 13, &wheelTickets, &bankWheel, &wheelCount, &LevelTicketCounter::takeBank<WishWheelCotton>,
    false};

}  // namespace

TicketWinPanel::Animation TicketWinPanel::choose(const Kind& kind, int n, int h, int o) {
    if (kind.wrapUnlessRising) return (n <= 9 && h < o) ? Animation::Simple : Animation::Wrap;
    if (h < o) return Animation::Simple;
    return h > o ? Animation::Wrap : Animation::None;
}

bool TicketWinPanel::init() {
    if (!Layer::init()) return false;
    buildPanel(kind_.layoutEntry, kPopupPanel);

    // The old state.
    const int t = kind_.tickets();
    showProgress(t);
    const int h = (t % kPerSpin) * 10;
    placeBar(float(h));

    // Banked here, once per won level, before any animation.
    const int n = kind_.takeBank() ? kind_.levelCount() : 0;
    kind_.bank(t, n);
    after_ = kind_.tickets();
    const int o = (after_ % kPerSpin) * 10;
    if (countLabel_) countLabel_->setTag(0);

    animation_ = choose(kind_, n, h, o);
    if (animation_ == Animation::None) {
        finalStep();
    } else {
        const bool wrap = animation_ == Animation::Wrap;
        const int top = wrap ? 100 : o;
        countSteps(kLead, [this, h, top](int k) {
            countLabel_->setTag(k);
            const float tenths = (float(h) / 100.0f + float(top - h) / 100.0f * float(k) / 20.0f) * 10.0f;
            showCount(int(tenths));
        });
        if (wrap) {
            const double total = double(100 - h + o);
            wrapBar(kLead, float(o), double(100 - h) / total, double(o) / total, [this] { finalStep(); });
        } else {
            riseBar(kLead, float(o), [this] { finalStep(); });
        }
    }

    if (title_) setDropString(title_, UnluckyPackage::getString(kind_.titleFile, kind_.titleRow));
    return true;
}

void TicketWinPanel::showCount(int tenths) {
    if (countLabel_) setDropString(countLabel_, std::to_string(tenths) + "/" + "10");
}

void TicketWinPanel::showProgress(int tickets) {
    if (badge_) badge_->setVisible(tickets >= kPerSpin);
    if (badgeLabel_) setDropString(badgeLabel_, std::to_string(tickets / kPerSpin));
    showCount(tickets % kPerSpin);
}

void TicketWinPanel::finalStep() { showProgress(after_); }

LayerSaleInfrastructureExpressTrip* LayerSaleInfrastructureExpressTrip::create() {
    return createObject<LayerSaleInfrastructureExpressTrip>();
}
LayerSaleInfrastructureExpressTrip::LayerSaleInfrastructureExpressTrip() : TicketWinPanel(kExpressKind) {}

LayerWishDislikeEnemy* LayerWishDislikeEnemy::create() { return createObject<LayerWishDislikeEnemy>(); }
LayerWishDislikeEnemy::LayerWishDislikeEnemy() : TicketWinPanel(kWheelKind) {}

engine::Node* wishWheelWinPanel(int) { return LayerInnerWheel::running() ? LayerWishDislikeEnemy::create() : nullptr; }

engine::Node* treasureExpressWinPanel(int) {
    return BenefitJumperTreasureExpress::running() ? LayerSaleInfrastructureExpressTrip::create() : nullptr;
}
