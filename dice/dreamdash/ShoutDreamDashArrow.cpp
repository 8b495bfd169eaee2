/*
 * Fills the dream dash help popup with its title and three rule lines, then closes it when its one
 * wired button is tapped. init opens the layout and wires the button; the tap comes back through
 * onButton, which disables the button before it starts the closing animation.
 */
#include "dice/dreamdash/ShoutDreamDashArrow.h"

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "engine/UIText.h"

using namespace engine;
using namespace dream_dash;

namespace {
constexpr int kTitlePicture = 406;
constexpr int kTitleLabel = 275;
// Paired by index with kLineTexts: entry 311 gets text 558, 403 gets 559 and 404 gets 560.
constexpr int kLines[3] = {311, 403, 404};
constexpr int kTitleText = 328;
constexpr int kLineTexts[3] = {558, 559, 560};
}  // namespace

bool ShoutDreamDashArrow::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_del_league");
    setDimAlpha(250);
    openLayout(kLayoutEntry, 108);
    Node* panel = childByEntry(getRoot(), kPopupContent);
    wireButton(panel, kPopupCloseButton);
    // This popup's title label is entry 275, not the shared 640.
    const bool picture = BoundsSelectLang() == 0;
    if (Node* p = childByEntry(panel, kTitlePicture)) p->setVisible(picture);
    if (ui::Text* title = textByEntry(panel, kTitleLabel)) {
        title->setVisible(!picture);
        setLabel(title, kTitleText);
    }
    for (int i = 0; i < 3; ++i) setLabel(textByEntry(panel, kLines[i]), kLineTexts[i], 3);
    return true;
}

void ShoutDreamDashArrow::onButton(Node* button) {
    playScreenEffect("aab_oth_follow");
    playScreenEffect("aab_del_league");
    if (auto* b = dynamic_cast<ui::Widget*>(button)) b->setEnabled(false);
    // Silent, because the closing sound has already been played above.
    close(120, 140, CloseSound::Silent);
}
