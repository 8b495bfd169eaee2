/*
 * Opens a scrolling list of the buildings, positioned on the one the buildings layer is showing,
 * and hands the player's choice back to that layer. The shown and current building are read once,
 * in init(); from then on scroll events drive the row sizes through onFossil(). The first button
 * press ends the popup, and a row press also looks up the buildings layer among the parent's
 * children and switches it. The popup must therefore be added to the same parent as that layer.
 */
#include "merge/buildings/LayerMergePosterHairstyle.h"

#include <cmath>
#include <string>

#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Engine.h"
#include "engine/Timeline.h"
#include "engine/UILayout.h"
#include "merge/buildings/LayerMergeBuy.h"

using namespace engine;

namespace {

// Built-in string table entries of the popup's layout and nodes.
constexpr int kLayoutEntry = 3027;
constexpr int kTopEntry = 1868;
constexpr int kBottomEntry = 2116;
constexpr int kScrollHolderEntry = 3036;
constexpr int kScrollEntry = 289;
constexpr int kIndicatorEntry = 800;
constexpr int kRowButtonEntry = 56;  // followed by the row number
constexpr int kCurrentText = 433;
constexpr int kOpenEndFrame = 69;

}  // namespace

LayerMergePosterHairstyle* LayerMergePosterHairstyle::create() { return createObject<LayerMergePosterHairstyle>(); }

bool LayerMergePosterHairstyle::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    openLayout(kLayoutEntry, kOpenEndFrame);
    const bool tall = Stick_18_9();
    Node* panel = childByEntry(getRoot(), kPopupContent);
    if (Node* top = childByEntry(panel, kTopEntry)) top->setPositionY(tall ? 80.0f : 0.0f);
    Node* bottom = childByEntry(panel, kBottomEntry);
    if (bottom) bottom->setPositionY(tall ? 20.0f : 0.0f);
    wireButton(bottom, kPopupCloseButton, kTagClose);

    // These two can differ: the shown building sets the scroll position and the large row, the
    // current one gets the marker.
    const int shown = LayerMergeBuy::Configuration();
    const int current = LayerMergeBuy::index();
    scroll_ = dynamic_cast<ui::ScrollView*>(childByEntry(childByEntry(panel, kScrollHolderEntry), kScrollEntry));
    // Without the scroll view the popup still opens, and its close button is already wired.
    if (!scroll_) return true;
    scroll_->setScrollBarWidth(0);
    // Row i is in the middle when the container is at -574.43 * i, so building 2 gives -1148.86.
    scroll_->setInnerContainerPosition(Vec2(-kRowWidth * static_cast<float>(shown), 0));
    scroll_->addEventListener([this](Ref* sender, ui::ScrollView::EventType type) { onFossil(sender, type); });
    for (int i = 0; i < 5; ++i) {
        rows_[i] = scroll_->getChildByName("Item_" + std::to_string(i));
        if (Node* indicator = childByEntry(rows_[i], kIndicatorEntry)) {
            setDropString(textChild(indicator), kCurrentText);
            indicator->setVisible(i == current);
        }
        if (Node* button = scroll_->getChildByName(getEncEnterBothId(kRowButtonEntry) + std::to_string(i))) {
            // The row number becomes the button's tag. Rows use 0 to 4, so they do not collide
            // with kTagClose, which is 6.
            wirePopupButton(button, i, [this](Ref* s, ui::Widget::TouchEventType t) { onPopupTouch(s, t); });
        }
        if (rows_[i]) rows_[i]->setScale(i == shown ? 1.0f : 0.8f);
    }
    return true;
}

// Turns the container offset into a fractional row number p and sizes the rows by their distance
// from it. At x = -861, p is about 1.5, so rows 1 and 2 both get about 0.9 and the others 0.8.
void LayerMergePosterHairstyle::onFossil(Ref*, ui::ScrollView::EventType) {
    if (!scroll_) return;
    const float x = static_cast<float>(static_cast<int>(scroll_->getInnerContainerPosition().x));
    const float p = std::fabs(x) / kRowWidth;
    for (int i = 0; i < 5; ++i) {
        if (!rows_[i]) continue;
        const float d = std::fabs(static_cast<float>(i) - p);
        rows_[i]->setScale(d <= 1.0f ? 0.8f + 0.2f * (1.0f - d) : 0.8f);
    }
}

// Answers one press; leaving_ blocks further ones while the closing animation plays.
void LayerMergePosterHairstyle::onButton(Node* button) {
    if (leaving_) return;
    leaving_ = true;
    if (Timeline* timeline = getTimeline()) timeline->gotoFrameAndPlay(169, 236, false);
    // Frames 169 to 236 are 67 frames, 1.1166667 s at 60 per second, so the popup is removed as
    // the animation ends. Until then it still has its parent, which the lookup below needs.
    runAction(Sequence::create(DelayTime::create(1.1166667), RemoveSelf::create()));
    playScreenEffect("aab_par_buy");
    const int tag = button->getTag();
    if (tag == kTagClose) return;
    // Choosing the building already on show just closes the popup, as ClauseSelectPoster() ignores
    // it.
    if (Node* parent = getParent())
        if (auto* layer =
                dynamic_cast<LayerMergeBuy*>(parent->getChildByName(getEncEnterBothId(LayerMergeBuy::kNameEntry))))
            layer->ClauseSelectPoster(tag, false);
}
