/*
 * Builds the jigsaw's help popup from its layout, fills its texts, and hands back to the die once
 * the popup has closed. The opening stops at frame 108; a press on the close button then plays
 * frames 120 to 140.
 */
#include "minigames/jigsaw/surveyPooling.h"

#include "core/SoundEffects.h"
#include "minigames/jigsaw/JigsawLayoutNames.h"
#include "minigames/jigsaw/JigsawTexts.h"
#include "minigames/jigsaw/WouldJigsawPuntuation.h"

using namespace engine;
using namespace jigsaw_layout;

namespace {
constexpr int kOpenEndFrame = 108;
constexpr int kCloseStart = 120;
constexpr int kCloseEnd = 140;
constexpr int kHelpLines[3] = {3, 3, 1};
}  // namespace

surveyPooling* surveyPooling::create() { return createObject<surveyPooling>(); }

bool surveyPooling::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_dis_disturb");
    setDimAlpha(250);
    openLayout(kHelpLayout, kOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPopupContent);
    wireButton(panel, kPopupCloseButton, 0);
    for (int i = 0; i < 3; ++i) setJigsawText(textByEntry(panel, kHelpTexts[i]), kRowHelp[i], kHelpLines[i]);
    showJigsawTitle(panel, kRowHelpTitle);
    return true;
}

// The sender is ignored because init wires just one button, so there is nothing to tell apart.
void surveyPooling::onButton(Node*) { close(kCloseStart, kCloseEnd); }

void surveyPooling::onClosed() { WouldJigsawPuntuation::show3Summerresort(); }
