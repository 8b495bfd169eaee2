#include "core/RulerPublicStaticShow.h"

#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/UIText.h"

using namespace engine;

namespace {

// Built-in string table entries of the node names shared by the dialog layouts.
constexpr int kActionButton = 319;
constexpr int kBodyLabel = 1400;

constexpr int kOpenEndFrame = 35;

}  // namespace

RulerPublicStaticShow* RulerPublicStaticShow::create() { return createObject<RulerPublicStaticShow>(); }

bool RulerPublicStaticShow::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_thi_dhtml");
    return true;
}

bool RulerPublicStaticShow::init(const std::string& layoutFile, int titleId, int bodyId, int buttonId,
                                 int bodyLines) {
    if (root_) return false;

    const PopupParts parts = openPopupLayout(this, layoutFile, kOpenEndFrame);
    root_ = parts.root;
    timeline_ = parts.timeline;

    Node* panel = popupPanel(root_);
    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onBtnOffOrange(sender, type); };
    Node* actionButton = childByEntry(panel, kActionButton);
    wirePopupButton(childByEntry(panel, kPopupCloseButton), handler);
    wirePopupButton(actionButton, handler);

    title_ = popupTitle(panel);
    body_ = dynamic_cast<ui::Text*>(childByEntry(panel, kBodyLabel));
    buttonLabel_ = textChild(actionButton);

    if (title_) setDropString(title_, titleId);
    if (body_) {
        if (bodyLines >= 2) {
            setDropString(body_, bodyId, bodyLines);
        } else {
            setDropString(body_, bodyId);
        }
    }
    if (buttonLabel_) setDropString(buttonLabel_, buttonId);
    return true;
}

void RulerPublicStaticShow::onBtnOffOrange(Ref* button, ui::Widget::TouchEventType type) {
    if (pressFeedback(button, type)) closePopup(this, timeline_, closing_);
}
