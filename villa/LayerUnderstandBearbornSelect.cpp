#include "villa/LayerUnderstandBearbornSelect.h"

#include <cstdio>
#include <string>

#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Skeleton.h"
#include "engine/Sprite.h"
#include "engine/Timeline.h"
#include "engine/UILoadingBar.h"
#include "engine/UIText.h"
#include "villa/GameVillaMatrix.h"
#include "villa/ItemMatchBar.h"
#include "villa/VillaHouses.h"
#include "villa/twentyfirstPocketPresent.h"

using namespace engine;

namespace {
// Built-in string table entries of the popup layout.
constexpr int kLayoutEntry = 2627;
constexpr int kProgressGroup = 1882;
constexpr int kProgressBar = 176;
constexpr int kProgressText = 250;
constexpr int kPiecePanel = 2638;
constexpr int kBuildButton = 1888;
constexpr int kPriceGroup = 23;
constexpr int kPicture = 131;
constexpr int kPieceNumberGroup = 1887;
constexpr int kHintLabel = 2636;
constexpr double kBuyDelay = 1.0 / 6.0;
}  // namespace

LayerUnderstandBearbornSelect* LayerUnderstandBearbornSelect::create() {
    return createObject<LayerUnderstandBearbornSelect>();
}

int LayerUnderstandBearbornSelect::progressTotal(int house, int collectCount) {
    // The table per house is (pieces, -1, 0, 0).
    if (collectCount == 0) return villa::house(house).pieces;
    return collectCount == 1 ? -1 : 0;
}

bool LayerUnderstandBearbornSelect::init() {
    if (!PopupLayer::init()) return false;
    house_ = villa::clampHouse(GameVillaMatrix::m_petIndex);
    builtCount_ = getDefaultCall(GameVillaMatrix::furnitureKey(house_).c_str(), 0);

    Node* panel = openLayout(kLayoutEntry, kPopupOpenEndFrame);
    if (ui::Text* title = popupTitle(panel))
        setDropString(title, getStringById(292) + " " + std::to_string(house_ + 1));

    Node* progress = childByEntry(panel, kProgressGroup);
    progressBar_ = dynamic_cast<ui::LoadingBar*>(childByEntry(progress, kProgressBar));
    progressText_ = textByEntry(progress, kProgressText);
    piecePanel_ = childByEntry(panel, kPiecePanel);
    if (ui::Text* number = textChild(childByEntry(piecePanel_, kPieceNumberGroup)))
        setDropString(number, getStringById(293) + " " + std::to_string(builtCount_ + 1));
    if (auto* hint = textByEntry(panel, kHintLabel)) setDropString(hint, 317);

    closeButton_ = wireButton(panel, kPopupCloseButton, 0);
    buildButton_ = wireButton(piecePanel_, kBuildButton, 1);
    priceText_ = textChild(childByEntry(buildButton_, kPriceGroup));
    picture_ = dynamic_cast<Sprite*>(childByEntry(piecePanel_, kPicture));

    DeskDisplay();
    return true;
}

void LayerUnderstandBearbornSelect::DeskDisplay() {
    const int total = progressTotal(house_, getDefaultCall(ItemMatchBar::collectKey(house_).c_str(), 0));
    if (priceText_) priceText_->setString(std::to_string(villa::piecePrice(house_)));
    if (piecePanel_) piecePanel_->setVisible(true);
    if (picture_) picture_->setSpriteFrame(villa::pieceFrameName(house_, builtCount_));
    // After the house gift the table holds no usable total: the house shows full.
    const int shownTotal = total > 0 ? total : villa::house(house_).pieces;
    const int shownBuilt = total > 0 ? builtCount_ : shownTotal;
    if (progressBar_) progressBar_->setPercent(static_cast<float>(shownBuilt * 100 / shownTotal));
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", shownBuilt, shownTotal);
    if (progressText_) progressText_->setString(text);
}

void LayerUnderstandBearbornSelect::onButton(Node* button) {
    if (isClosing()) return;
    const int tag = button->getTag();
    // A complete house has nothing to build, and a piece built meanwhile (through
    // another of these popups or the villa view) is not sold again: the build
    // button then closes as close does.
    const bool builtMeanwhile = getDefaultCall(GameVillaMatrix::furnitureKey(house_).c_str(), 0) != builtCount_;
    if (tag != 1 || builtCount_ >= villa::house(house_).pieces || builtMeanwhile) {
        close();
        return;
    }
    if (GameVillaMatrix::getTopStarFlight() < villa::piecePrice(house_)) {
        twentyfirstPocketPresent::showInsteadOf(this);
        return;
    }
    // The first accepted tap locks both buttons; the piece is paid for 1/6 s later
    // on the balance of that moment.
    if (buildButton_) buildButton_->setEnabled(false);
    if (closeButton_) closeButton_->setEnabled(false);
    close();  // removed a third of a second later, after the buy
    runAction(Sequence::create(DelayTime::create(kBuyDelay), CallFunc::create([this] { buy(); })));
}

void LayerUnderstandBearbornSelect::buy() {
    GameVillaMatrix* view = GameVillaMatrix::instance;
    if (!view || GameVillaMatrix::m_petIndex != house_) return;
    if (view->getHandHint()) view->getHandHint()->setVisible(false);
    view->buyNextPiece();
    builtCount_ = view->furnitureIndexValue();
}
