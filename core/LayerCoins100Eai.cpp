#include "core/LayerCoins100Eai.h"

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/UIButton.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

// Built-in string table entries: the layout and the node names inside it.
constexpr int kLayout = 1922;
constexpr int kOkButton = 319;
constexpr int kBodyLabel = 1400;

// Main text table ids.
constexpr int kTitleText = 41;
constexpr int kBodyText = 42;
constexpr int kBodyLines = 2;
constexpr int kOkText = 3;

constexpr int kOpenEndFrame = 20;

}  // namespace

LayerCoins100Eai* LayerCoins100Eai::create() { return createObject<LayerCoins100Eai>(); }

bool LayerCoins100Eai::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_thi_dhtml");

    const PopupParts parts = openPopupLayout(this, getEncEnterBothId(kLayout), kOpenEndFrame);
    root_ = parts.root;
    timeline_ = parts.timeline;

    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonHeight(sender, type); };
    Node* panel = popupPanel(root_);
    closeButton_ = dynamic_cast<ui::Button*>(childByEntry(panel, kPopupCloseButton));
    wirePopupButton(closeButton_, kTagClose, handler);
    if (auto* body = dynamic_cast<ui::Text*>(childByEntry(panel, kBodyLabel))) {
        setDropString(body, kBodyText, kBodyLines);
    }
    ui::Widget* ok = wirePopupButton(childByEntry(panel, kOkButton), kTagOk, handler);
    if (ui::Text* label = textChild(ok)) setDropString(label, kOkText);
    if (ui::Text* title = popupTitle(panel)) setDropString(title, kTitleText);
    return true;
}

void LayerCoins100Eai::onButtonHeight(Ref* button, ui::Widget::TouchEventType type) {
    if (pressFeedback(button, type)) closePopup(this, timeline_, closing_);
}
