/*
 * Banks a won level's tickets into their event and animates the bar from the old share of the next
 * cost to the new one. init does both in one pass, and the static counts of the level counters
 * supply the tickets. Labels keep the old numbers until the bar's callback refreshes them.
 */
#include "minigames/magicpair/PairPathWinPanel.h"

#include <string>

#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "minigames/magicpair/CliMiniButTicket.h"
#include "minigames/magicpair/NodeBottomRememberTicket.h"
#include "minigames/magicpair/TicketEventState.h"

using namespace engine;

namespace {
constexpr int kGroup = 242;

// Percent of the next cost held: 3 of 12 gives 25. A cost of 0 is replaced by 1 to avoid dividing
// by zero.
float shareOf(const Vec3& v) { return v.y / (v.z == 0 ? 1.0f : v.z) * 100.0f; }
}  // namespace

bool PairPathWinPanel::init() {
    if (!Layer::init()) return false;
    buildPanel(layoutEntry(), kGroup);
    if (title_) setDropString(title_, titleText());
    // This badge's label is its child "Text".
    badgeLabel_ = textChild(badge_);

    const TicketEventState& s = state();
    refreshLabels();
    p0_ = shareOf(s.playable());
    placeBar(p0_);
    // Must stay between the two shareOf calls, because state() reads the live balance: p0_ is the
    // share before banking and p1_ the share after.
    s.addTickets(collected());
    p1_ = shareOf(s.playable());
    animate();
    return true;
}

void PairPathWinPanel::refreshLabels() {
    const TicketEventState& s = state();
    const Vec3 v = s.playable();
    if (badge_) badge_->setVisible(badgeShown(s));
    if (badgeLabel_) badgeLabel_->setString(std::to_string(int(v.x)));
    if (countLabel_) countLabel_->setString(std::to_string(int(v.y)) + "/" + std::to_string(int(v.z)));
}

bool PairPathWinPanel::badgeShown(const TicketEventState& s) const { return s.ticket() >= s.cost(); }

void PairPathWinPanel::animate() {
    if (p0_ == p1_) return;
    if (p0_ < p1_)
        riseBar(startDelay(), p1_, [this] { refreshLabels(); });
    else
        wrapBar(startDelay(), p1_, (100.0 - p0_) / 100.0, p1_ / 100.0, [this] { refreshLabels(); });
}

void PairPathWinPanel::updateSpring() {
    if (title_) setDropString(title_, titleText());
}

LayerYouPairNiceAdd* LayerYouPairNiceAdd::create() { return createObject<LayerYouPairNiceAdd>(); }

Node* LayerYouPairNiceAdd::forWin(int) { return magicPairState().left() > 0 ? create() : nullptr; }

const TicketEventState& LayerYouPairNiceAdd::state() const { return magicPairState(); }

int LayerYouPairNiceAdd::collected() const { return NodeBottomRememberTicket::count; }

DependentMiniGameBbAdd* DependentMiniGameBbAdd::create() { return createObject<DependentMiniGameBbAdd>(); }

Node* DependentMiniGameBbAdd::forWin(int) { return monkeyRunState().left() > 0 ? create() : nullptr; }

const TicketEventState& DependentMiniGameBbAdd::state() const { return monkeyRunState(); }

int DependentMiniGameBbAdd::collected() const { return CliMiniButTicket::count; }
