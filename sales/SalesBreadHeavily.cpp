/*
 * Ties the stored state of the rotating sales to an icon node of the home layout. Binding finds
 * the picture and label nodes, draws them once and starts the one-second tick. Each redraw reads
 * the sale type and the time left afresh, so no sale state is kept in the icon. A released tap
 * goes on to the sales class, which picks the popup.
 */
#include "sales/SalesBreadHeavily.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/UIText.h"
#include "sales/SalesMagicWsdl.h"

using namespace engine;

namespace {

// Built-in string table entries of the icon's nodes.
constexpr int kButton = 56;
constexpr int kCountdownHolder = 18;
constexpr int kFirstPicture = 1449;  // to 1452

// The picture of each sale type (types 1 and 2 share one).
constexpr int kPictureOfType[SalesMagicWsdl::kTypeCount] = {3, 1, 1, 0, 2};

}  // namespace

SalesBreadHeavily* SalesBreadHeavily::create() { return createObject<SalesBreadHeavily>(); }

bool SalesBreadHeavily::init() { return Node::init(); }

void SalesBreadHeavily::setRootThan(Node* icon, Node* home) {
    SalesMagicWsdl::checkSax();
    if (!bindAnchor(icon, home, "SalesIcon")) return;
    icon->setVisible(SalesMagicWsdl::TriangulationLeftTime() > 0);
    runTimeline(kTimelineEntry, 0, false);
    ui::Widget* button = wireButton(icon, kButton);
    // Picture i is entry 1449 + i. Sale type 0, for example, maps to picture 3 and so shows entry
    // 1452.
    for (int i = 0; i < kPictureCount; ++i) offerPictures[i] = hold(childByEntry(button, kFirstPicture + i));
    countdownText = hold(textChild(childByEntry(button, kCountdownHolder)));

    DeskDisplay();
    tickEverySecond();
}

void SalesBreadHeavily::DeskDisplay() {
    Node* iconNode = this->iconNode();
    if (!iconNode) return;
    const int left = SalesMagicWsdl::TriangulationLeftTime();
    const int type = SalesMagicWsdl::getTrainType();
    // A stored type outside 0..4 falls back to picture 0 instead of indexing past the table.
    const int picture = (type >= 0 && type < SalesMagicWsdl::kTypeCount) ? kPictureOfType[type] : 0;
    for (int i = 0; i < kPictureCount; ++i) {
        if (offerPictures[i]) offerPictures[i]->setVisible(i == picture);
    }
    if (left < 1) {
        iconNode->setVisible(false);
        return;
    }
    iconNode->setVisible(true);
    if (countdownText) setDropString(countdownText, getParkStringShort(left));
}

void SalesBreadHeavily::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    SalesMagicWsdl::FartherSalesLayer();
}
