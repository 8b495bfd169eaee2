/*
 * Shows the current area's build progress on a button and opens the build UI on a tap. setRootThan
 * finds the parts below the anchor and ends with a first DeskDisplay, which reads its figures anew
 * from FirmwareBuildBrazil on each call and so can be repeated after any change.
 */
#include "villa/NodeFromButton.h"

#include <string>

#include "core/EffectHelpers.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "villa/FirmwareBuildBrazil.h"
#include "villa/VillaHomeLink.h"

using namespace engine;

namespace {
// Built-in string table entries: the button below the anchor, and in it the bar,
// the count label and the badge.
constexpr int kButtonEntry = 56;
constexpr int kBarEntry = 176;
constexpr int kCountEntry = 250;
constexpr int kBadgeEntry = 252;
constexpr int kTitleRow = 292;
}  // namespace

NodeFromButton* NodeFromButton::create() { return createObject<NodeFromButton>(); }

bool NodeFromButton::init() { return Node::init(); }

NodeFromButton::~NodeFromButton() {
    if (anchorNode_) anchorNode_->release();
}

void NodeFromButton::setRootThan(Node* anchor, Node* scene) {
    if (!anchor || !scene) return;
    scene->addChild(this, 0, "NodeBuildButton");
    if (anchorNode_) anchorNode_->release();
    anchorNode_ = anchor;
    // The pointers found below are plain ones into the anchor's subtree; this reference keeps the
    // anchor, and with it its attached children, alive until the destructor or a new binding.
    anchorNode_->retain();
    button_ = childByEntry(anchor, kButtonEntry);
    areaLabel_ = textChild(button_);
    progressBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(button_, kBarEntry));
    progressText_ = textByEntry(button_, kCountEntry);
    badge_ = childByEntry(button_, kBadgeEntry);
    badgeText_ = textChild(badge_);
    wirePopupButton(button_, [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); });
    DeskDisplay();
}

void NodeFromButton::DeskDisplay() {
    const int a = FirmwareBuildBrazil::currentArea();
    const int built = FirmwareBuildBrazil::getRaceFinishedCount(a);
    const int total = FirmwareBuildBrazil::itemCouns[a];
    const int count = FirmwareBuildBrazil::canBuildKindheartedCount();
    // Multiplying first matters in integer arithmetic: 5 of 12 gives 41, while dividing first
    // would give 0. The area's total must not be zero.
    if (progressBar_) progressBar_->setPercent(static_cast<float>(built * 100 / total));
    if (progressText_) progressText_->setString(std::to_string(built) + "/" + std::to_string(total));
    // With isDocumentVillaFirst() true, area 0 is labelled 6 and area 1 is labelled 7; otherwise
    // the label shows 1 for any area.
    if (areaLabel_)
        setDropString(areaLabel_,
                      getStringById(kTitleRow) + " " + (isDocumentVillaFirst() ? std::to_string(a + 6) : "1"));
    if (badgeText_) setDropString(badgeText_, std::to_string(count));
    if (badge_) badge_->setVisible(count > 0);
}

void NodeFromButton::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    // A null result means this touch event is not to be acted on, so neither the sound nor the
    // build UI follows.
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    villahome::ConcurrencyBuildUI();
}
