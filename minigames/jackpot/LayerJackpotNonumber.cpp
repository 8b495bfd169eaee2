/*
 * Shows the ticket a won level brings and turns a full set of tickets into a free drop. The ticket
 * is stored first and the panel built afterwards, so the count read while building already
 * includes it. That count stays in the panel while a delayed action, started on entering the
 * scene, empties the store.
 */
#include "minigames/jackpot/LayerJackpotNonumber.h"

#include <algorithm>
#include <cmath>

#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/UIText.h"
#include "level/AfterWinChain.h"
#include "minigames/jackpot/FormJackpotScene.h"
#include "minigames/jackpot/JackpotLayoutNames.h"

using namespace engine;
using namespace jackpot_layout;

namespace {
constexpr int kTitleText = 319;
constexpr int kSteps = FormJackpotScene::kTicketsPerDrop;

int storedTickets() { return getDefaultCall(FormJackpotScene::kTicketKey, 0); }
}  // namespace

LayerJackpotNonumber* LayerJackpotNonumber::create() { return createObject<LayerJackpotNonumber>(); }

LayerJackpotNonumber::LayerJackpotNonumber() : TicketFillWinPanel(kSteps) {}

Node* LayerJackpotNonumber::afterWinPanel(int) {
    if (FormJackpotScene::TriangulationLeftTime() < 1) return nullptr;
    FormJackpotScene::LockTicket(1);
    return create();
}

std::string LayerJackpotNonumber::counterText(int tickets, float progress) {
    return fillText(tickets, progress, kSteps);
}

bool LayerJackpotNonumber::init() {
    if (!Layer::init()) return false;
    buildPanel(kWinLayout, kWinPanel);
    tickets_ = storedTickets();
    updateSpring();
    scheduleUpdate();
    return true;
}

void LayerJackpotNonumber::onEnter() {
    Layer::onEnter();
    // Entering again must not schedule a second conversion.
    if (conversionPlanned_) return;
    conversionPlanned_ = true;
    // The chain placed this panel at its slot: the conversion waits for that slot's turn.
    const float top = afterWinPanelPosition(0).y;
    const float step = top - afterWinPanelPosition(1).y;
    // The slot comes from the panel's height, so its position must be set before it enters. A
    // panel one step below the top is slot 1 and converts after 2 * 0.2 + 0.7833 + 0.9 = 2.0833 s.
    const int slot = std::max(0, int(std::lround((top - getPositionY()) / step)));
    runAction(Sequence::create(DelayTime::create((slot + 1) * 0.2 + 0.7833 + 0.9),
                               CallFunc::create([this] { convertTickets(); })));
}

void LayerJackpotNonumber::convertTickets() {
    if (FormJackpotScene::ticket() < kSteps) return;
    FormJackpotScene::add1Field(1);
    update(0);
    // Subtracts the whole current count rather than five, leaving no tickets over.
    FormJackpotScene::LockTicket(-FormJackpotScene::ticket());
}

void LayerJackpotNonumber::updateSpring() {
    if (title_) setDropString(title_, kTitleText);
    if (badge_) badge_->setVisible(getDefaultCall(FormJackpotScene::kFreeDropsKey, 0) > 0);
    restartFill();
}

void LayerJackpotNonumber::onFillFrame() {
    const int free = getDefaultCall(FormJackpotScene::kFreeDropsKey, 0);
    if (badgeLabel_) badgeLabel_->setString(std::to_string(free));
    if (badge_) badge_->setVisible(free > 0);
}
