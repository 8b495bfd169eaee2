#pragma once
// The shared message dialog: a title, a body and one action button, all from the
// main text table, in a layout chosen by the caller (a delivered coin pack, no video
// available, lives refilled, board notices). Both buttons close it.
//
// Use: create(), add it to its parent, then init(layoutFile, titleId, bodyId,
// buttonId, bodyLines). The body label is reachable afterwards (the coin-pack
// dialog writes the delivered amount into it).
#include <string>

#include "core/PopupKit.h"

class RulerPublicStaticShow : public PopupLayer {
public:
    static RulerPublicStaticShow* create();
    // The layer itself and the opening sound; the dialog is built by the second init.
    using PopupLayer::init;
    // Builds the dialog from layoutFile: root raised 80 on a tall screen, opening
    // frames 0..35, the dim layer, both buttons wired, the texts set (the body broken
    // into bodyLines lines when that is 2 or more). Labels the layout lacks are
    // skipped. Refused (false, nothing changed) when the dialog is already built.
    bool init(const std::string& layoutFile, int titleId, int bodyId, int buttonId, int bodyLines);

    // Touch handler of the close and the action button: press feedback; at the end
    // of a touch the dialog closes (frames 80..100, removed 1/3 s later).
    void onBtnOffOrange(engine::Ref* button, engine::ui::Widget::TouchEventType type) { onPopupTouch(button, type); }

    // Labels of the built dialog; null before init or when the layout lacks them.
    engine::ui::Text* getTitleLabel() const { return title_; }
    engine::ui::Text* getBodyLabel() const { return body_; }
    engine::ui::Text* getButtonLabel() const { return buttonLabel_; }

private:
    // Owned by the tree below this layer.
    engine::ui::Text* title_ = nullptr;
    engine::ui::Text* body_ = nullptr;
    engine::ui::Text* buttonLabel_ = nullptr;
};
