#include "dice/dreamdash/YellowDreamLeadJourneySale.h"

#include <cstdio>
#include <string>

#include "core/AndroidBridge.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "dice/dreamdash/DreamDashNodes.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"

using namespace engine;
using namespace dream_dash;

namespace {
constexpr int kPanel = 597;
constexpr int kCloseButton = 605;
constexpr int kLabels[3] = {2388, 2526, 2527};
constexpr int kBuyButton = 2530;
constexpr int kFourthReward = 2532;
constexpr int kFourthLabel = 2534;
constexpr int kTitlePicture = 2535;
constexpr int kSaleText = 550;

// What each pack's bubble shows: dice and two booster counts; pack 3 a fourth count.
constexpr int kShown[3][3] = {{6, 5, 9}, {12, 9, 9}, {20, 15, 11}};
constexpr int kFourthCount = 11;
constexpr float kPrices[3] = {3.99f, 7.99f, 11.99f};

std::string priceText(float price) {
    char text[32];
    std::snprintf(text, sizeof text, "$ %.2f", static_cast<double>(price));
    return text;
}
}  // namespace

bool YellowDreamLeadJourneySale::init() {
    // The sale's own opening sound, not the popup kit's.
    if (!Layer::init()) return false;
    playScreenEffect("aab_del_league");
    // Layout: the dim holder and the content node, holding the panel.
    Node* panel = openLayout(kLayoutEntry, 35, 0.0f, kPanel);
    wireButton(panel, kCloseButton, kTagClose);
    for (int i = 0; i < 3; ++i) {
        Node* bubble = panel ? panel->getChildByName(numberedKey("bubble_%d", i + 1)) : nullptr;
        for (int j = 0; j < 3; ++j) setNodeText(childByEntry(bubble, kLabels[j]), "X" + std::to_string(kShown[i][j]));
        if (ui::Widget* buy = wireButton(bubble, kBuyButton, i))
            setNodeText(buy->getChildByName("mub_1"), priceText(kPrices[i]));
        if (Node* reward = bubble ? bubble->getChildByName(numberedKey("collect_tool_%d", i + 1)) : nullptr)
            reward->setVisible(false);
        if (i == 2) setNodeText(childByEntry(bubble, kFourthLabel), "X" + std::to_string(kFourthCount));
    }
    if (Node* fourth = childByEntry(panel, kFourthReward)) fourth->setVisible(false);
    showTitle(panel, kSaleText, kTitlePicture);
    return true;
}

void YellowDreamLeadJourneySale::onButton(Node* button) {
    playScreenEffect("aab_oth_follow");
    if (isClosing()) return;
    const int tag = button->getTag();
    if (tag >= 0 && tag <= 2) {
        sendDelegateToAndroid(kFirstCode + tag);
        return;
    }
    if (tag != kTagClose) return;
    if (auto* b = dynamic_cast<ui::Widget*>(button)) b->setEnabled(false);
    playScreenEffect("aab_del_league");
    close(182, 204, 0.3667, CloseSound::Silent);
}
