/*
 * Fills the rules popup once in init and then only waits for its close button. The rules come from
 * numbered texts, while the title comes from a row of a CSV table.
 */
#include "dice/monopoly/ThankfulMonopolyHelp.h"

#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/UIText.h"

using namespace engine;

namespace {
constexpr int kLayoutEntry = 2081;
constexpr int kRuleNodes[3] = {311, 403, 404};
constexpr int kRuleTexts[3] = {314, 315, 316};
constexpr int kTitlePicture = 406;
constexpr int kTitleText = 275;
constexpr int kTitleRow = 14;
}  // namespace

bool ThankfulMonopolyHelp::init() {
    // Its own opening sound instead of the popup kit's.
    if (!Layer::init()) return false;
    playScreenEffect("aab_dis_disturb");
    setDimAlpha(250);
    openLayout(kLayoutEntry, 125);
    Node* content = childByEntry(getRoot(), kPopupContent);
    wireButton(content, kPopupCloseButton, 0);
    // The two arrays are paired by index, so node 311 gets text 314 and a reordering must change
    // both.
    for (int i = 0; i < 3; ++i) {
        if (ui::Text* rule = textByEntry(content, kRuleNodes[i])) setDropString(rule, kRuleTexts[i], 3);
    }
    // The picture and the title text get opposite visibility, so only one of them shows.
    const bool english = BoundsSelectLang() == 0;
    if (Node* picture = childByEntry(content, kTitlePicture)) picture->setVisible(english);
    if (ui::Text* title = textByEntry(content, kTitleText)) {
        title->setVisible(!english);
        setDropString(title, UnluckyPackage::getString("tavix_flower_sale.csv", kTitleRow));
    }
    return true;
}

// The tag isn't checked because init wires just one button.
void ThankfulMonopolyHelp::onButton(Node*) { close(155, 175); }
