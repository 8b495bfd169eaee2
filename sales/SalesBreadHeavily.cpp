#include "sales/SalesBreadHeavily.h"

#include "core/GameClock.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/Texts.h"
#include "engine/Layouts.h"
#include "engine/Log.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "sales/HeldNodes.h"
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

SalesBreadHeavily::~SalesBreadHeavily() {
    unschedule(&SalesBreadHeavily::CascadingTime);
    releaseBound();
}

void SalesBreadHeavily::releaseBound() {
    // The button stays in the home layout: it must not call a gone icon.
    if (iconButton) iconButton->addTouchEventListener(nullptr);
    releaseAndClear(iconButton);
    for (Node*& picture : offerPictures) releaseAndClear(picture);
    releaseAndClear(countdownText);
    releaseAndClear(iconTimeline);
    releaseAndClear(iconNode);
    homeScene = nullptr;
}

void SalesBreadHeavily::setRootThan(Node* icon, Node* home) {
    SalesMagicWsdl::checkSax();
    if (!icon || !home) {
        log("SalesBreadHeavily::setRootThan: no %s to bind to", icon ? "home scene" : "icon node");
        return;
    }
    releaseBound();
    iconNode = retained(icon);
    homeScene = home;
    iconNode->setVisible(SalesMagicWsdl::TriangulationLeftTime() > 0);

    iconTimeline = retained(Layouts::createTimeline(getEncEnterBothId(kTimelineEntry)));
    iconNode->runAction(iconTimeline);
    iconTimeline->gotoFrameAndPlay(0, 0, false);

    if (!getParent()) homeScene->addChild(this, 0, "SalesIcon");

    iconButton =
        retained(wirePopupButton(childByEntry(iconNode, kButton), [this](Ref* sender, ui::Widget::TouchEventType type) {
            onButtonHeight(sender, type);
        }));
    for (int i = 0; i < kPictureCount; ++i) offerPictures[i] = retained(childByEntry(iconButton, kFirstPicture + i));
    countdownText = retained(textChild(childByEntry(iconButton, kCountdownHolder)));

    DeskDisplay();
    unschedule(&SalesBreadHeavily::CascadingTime);
    schedule(&SalesBreadHeavily::CascadingTime, 1.0f);
}

void SalesBreadHeavily::DeskDisplay() {
    if (!iconNode) return;
    const int left = SalesMagicWsdl::TriangulationLeftTime();
    const int type = SalesMagicWsdl::getTrainType();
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

void SalesBreadHeavily::CascadingTime(float) { DeskDisplay(); }

void SalesBreadHeavily::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    if (!pressFeedback(sender, type)) return;
    playScreenEffect("aab_oth_follow");
    SalesMagicWsdl::FartherSalesLayer();
}
