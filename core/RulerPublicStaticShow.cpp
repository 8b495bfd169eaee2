/*
 * Fills a message dialog on top of PopupLayer: the layout is opened first, because the buttons and
 * labels are looked up in the panel it returns, and the texts are set last. Closing is inherited.
 */
#include "core/RulerPublicStaticShow.h"

#include "core/PopupKit.h"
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

bool RulerPublicStaticShow::init(const std::string& layoutFile, int titleId, int bodyId, int buttonId, int bodyLines) {
    // The root is null until openLayout has run, so it doubles as the mark of a built dialog.
    if (getRoot()) return false;

    Node* panel = openLayout(layoutFile, kOpenEndFrame);
    wireButton(panel, kPopupCloseButton);
    wireButton(panel, kActionButton);

    title_ = popupTitle(panel);
    body_ = textByEntry(panel, kBodyLabel);
    buttonLabel_ = textChild(childByEntry(panel, kActionButton));

    if (title_) setDropString(title_, titleId);
    if (body_) {
        // A bodyLines of 1, 0 or less sets the text without a line count.
        if (bodyLines >= 2) {
            setDropString(body_, bodyId, bodyLines);
        } else {
            setDropString(body_, bodyId);
        }
    }
    if (buttonLabel_) setDropString(buttonLabel_, buttonId);
    return true;
}
