/*
 * Shows the merge help and passes control back to the board when it has closed. init opens the
 * layout, fills the title and help lines and wires the close button. onButton starts the close
 * with this popup's own frames, 154 to 175, and onClosed then lets the board go on.
 */
#include "merge/screens/LayerPopHelp.h"

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "merge/model/TargetGameMerge.h"
#include "merge/screens/MergeScreenHelpers.h"

using namespace engine;

namespace {
constexpr int kOpenEndFrame = 108;
constexpr int kCloseStart = 154;
constexpr int kCloseEnd = 175;
constexpr int kTitleEntry = 275;
constexpr int kTitleText = 409;
// The help lines: node entry, text, lines.
constexpr int kLines[3][3] = {{311, 410, 3}, {403, 411, 3}, {404, 412, 4}};
}  // namespace

LayerPopHelp* LayerPopHelp::create() { return createObject<LayerPopHelp>(); }

bool LayerPopHelp::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_par_buy");
    openLayout(kLayoutEntry, kOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPopupContent);
    showMergeTitle(panel, kTitleEntry, kPopupTitleHolder, kTitleText);
    // A row reads as node, text, line count: the first puts text 410 into node 311 with 3 lines.
    for (const auto& line : kLines)
        if (ui::Text* label = textByEntry(panel, line[0])) setDropString(label, line[1], line[2]);
    wireButton(panel, kPopupCloseButton, 0);
    return true;
}

void LayerPopHelp::onButton(Node* button) {
    if (button->getTag() != 0) return;
    if (close(kCloseStart, kCloseEnd, CloseSound::Silent)) playScreenEffect("aab_par_buy");
}

void LayerPopHelp::onClosed() {
    // The instance is null when no board is open, and then there is no step to run.
    if (TargetGameMerge* board = TargetGameMerge::instance) board->checkShowVillage();
}
