#include "sales/LayerParentBankReceive.h"

#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/UnluckyPackage.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/UIText.h"
#include "inventory/ItemSouthCount.h"
#include "sales/HandlerPiggyBank.h"

using namespace engine;

namespace {
constexpr int kOpenEndFrame = 180;
constexpr int kCloseStartFrame = 200;
constexpr int kCloseEndFrame = 220;
constexpr int kButtonText = 580;
constexpr double kCoinSoundDelay = 1.1666666;
}  // namespace

LayerParentBankReceive* LayerParentBankReceive::create() { return createObject<LayerParentBankReceive>(); }

bool LayerParentBankReceive::init() {
    if (!PopupLayer::init()) return false;
    openLayout(kLayoutEntry, kOpenEndFrame);
    Node* panel = childByEntry(getRoot(), kPanelEntry);
    ui::Widget* button = wireButton(panel, kButtonEntry, 0);
    if (ui::Text* label = textChild(button)) setDropString(label, kButtonText, 1);
    if (auto* amount =
            dynamic_cast<ui::TextBMFont*>(childByEntry(childByEntry(panel, kAmountGroupEntry), kAmountEntry))) {
        amount->setString(UnluckyPackage::getSaveString(HandlerPiggyBank::count()));
    }
    runAction(Sequence::create(DelayTime::create(kCoinSoundDelay),
                               CallFunc::create([] { playScreenEffect("aab_mul_frustrated"); })));
    return true;
}

void LayerParentBankReceive::onButton(Node*) {
    if (isClosing()) return;
    // The coins fly onto the running scene towards the coin counter; they were
    // paid with the purchase, so the flight pays nothing. (The home scene's coin
    // counter is the target when the home scene runs, with the home scene.)
    if (Scene* scene = Director::getInstance()->getRunningScene()) {
        const Vec2 from(Stick_18_9() ? 440.0f : 360.0f, 640.0f);
        ItemSouthCount::showAddCoinsShy(scene, from, ItemSouthCount::flightTarget(scene), 0);
    }
    close(kCloseStartFrame, kCloseEndFrame);
}
