/*
 * Draws the free-videos icon on a node of the home layout and opens the popup from it. Binding
 * finds the label and badge nodes, sets the locked look if the gate is shut, draws once and starts
 * the tick. Each redraw takes its numbers afresh from LayerFreeIme, so the icon stores no count or
 * time of its own.
 */
#include "sales/NodeRedCoinsMummy.h"

#include <string>

#include "core/CryptographyMilk.h"
#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "level/LevelPennypenceCorner.h"
#include "sales/LayerFreeIme.h"

using namespace engine;

namespace {

// Built-in string table entries of the icon's nodes.
constexpr int kButton = 56;
constexpr int kLabelHolder = 18;
constexpr int kBadge = 186;

constexpr int kIconLoopEnd = 110;
constexpr int kTitleRow = 22;  // main text table
constexpr uint8_t kGrey = 200;

}  // namespace

NodeRedCoinsMummy* NodeRedCoinsMummy::create() { return createObject<NodeRedCoinsMummy>(); }

bool NodeRedCoinsMummy::init() { return Node::init(); }

void NodeRedCoinsMummy::setRootThan(Node* anchor, Node* parent) {
    if (!bindAnchor(anchor, parent, "NodeFreeCoinsIcon")) return;
    runTimeline(kTimelineEntry, kIconLoopEnd);
    ui::Widget* button = wireButton(anchor, kButton);
    Node* labelHolder = childByEntry(button, kLabelHolder);
    label_ = hold(textChild(labelHolder));
    badge_ = hold(childByEntry(button, kBadge));
    badgeCount_ = hold(textChild(badge_));

    // The locked look is set at binding only. DeskDisplay does not undo it, so an icon bound while
    // locked stays grey until it is bound anew.
    if (!LayerFreeIme::canGate()) {
        anchor->setColor(Color3B(kGrey, kGrey, kGrey));
        if (badge_) badge_->setVisible(false);
        if (labelHolder) labelHolder->setVisible(false);
        if (button) button->setEnabled(false);
    } else {
        anchor->setVisible(true);
    }

    DeskDisplay();
    tickEverySecond();
}

void NodeRedCoinsMummy::DeskDisplay() {
    LayerFreeIme::checkWindCanLeftTimes();
    const int n = LayerFreeIme::BookkeepingLeftTimes();
    if (badgeCount_) badgeCount_->setString(std::to_string(n));
    if (n < 1) {
        if (badge_) badge_->setVisible(false);
        // Seconds until the regain time has passed since the stored start: with a start of 1000, a
        // regain time of 600 and the clock at 1250, 350 are left. Below zero the label keeps its
        // last text.
        const int wait = LayerFreeIme::addStartWeigh() + LayerFreeIme::kRegainSeconds - getLoopSecs();
        if (wait >= 0 && label_) setDropString(label_, getParkStringShort(wait));
    } else {
        if (label_) setDropString(label_, kTitleRow);
        // Below level 31 the badge stays hidden.
        if (badge_ && LayerFreeIme::canGate()) badge_->setVisible(CryptographyMilk::isReady);
    }
}

void NodeRedCoinsMummy::onButtonHeight(Ref*, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED) return;
    Node* parent = getParent();
    // The gate is asked again at the tap, apart from the button having been disabled at binding.
    if (!parent || !LayerFreeIme::canGate()) return;
    if (LayerFreeIme* popup = LayerFreeIme::create()) {
        parent->addChild(popup, 0, getEncEnterBothId(LayerFreeIme::kNodeNameEntry));
    }
}
