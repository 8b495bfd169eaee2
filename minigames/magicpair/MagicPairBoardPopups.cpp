/*
 * Asks before a game is left and celebrates a cleared board. The quit confirmations share one
 * flow: onButton() notes a quit and calls quitPressed() at the tap, close() takes the popup away,
 * and onClosed() then calls afterQuit(). The subclasses fill in only these two steps.
 */
#include "minigames/magicpair/MagicPairBoardPopups.h"

#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "home/InteroperabilityLevelCard.h"
#include "minigames/magicpair/Built_inOverflowPairStart.h"
#include "minigames/magicpair/LayerOnewayPair.h"
#include "minigames/magicpair/SockTurningGameStart.h"

using namespace engine;

namespace {
constexpr int kQuitLayout = 1607;
constexpr int kQuitButton = 319;
constexpr const char* kStayButton = "stay_button";
constexpr int kBody = 1400;
constexpr int kWinLayout = 1560;
}  // namespace

bool PairQuitConfirmation::init() {
    if (!PopupLayer::init()) return false;
    Node* panel = openLayout(kQuitLayout, 35);
    if (ui::Text* title = popupTitle(panel)) setDropString(title, 511);
    if (ui::Text* body = textByEntry(panel, kBody)) setDropString(body, 512, 2);
    // The close button carries the stay tag, so closing the popup this way keeps the game.
    wireButton(panel, kPopupCloseButton, kTagStay);
    if (ui::Widget* quit = wireButton(panel, kQuitButton, kTagQuit))
        if (ui::Text* label = textChild(quit)) setDropString(label, 513);
    if (Node* stayNode = panel ? panel->getChildByName(kStayButton) : nullptr) {
        ui::Widget* stay =
            wirePopupButton(stayNode, kTagStay, [this](Ref* s, ui::Widget::TouchEventType t) { onPopupTouch(s, t); });
        if (ui::Text* label = textChild(stay)) setDropString(label, 514);
    }
    return true;
}

void PairQuitConfirmation::onButton(Node* button) {
    // A tap during the closing is ignored; otherwise a stay could still turn into a quit, or
    // quitPressed() could run twice.
    if (isClosing()) return;
    if (button->getTag() == kTagQuit) {
        // Kept in a member because onClosed() needs the answer after this call has ended.
        quit_ = true;
        quitPressed();
    }
    close();
}

void PairQuitConfirmation::onClosed() {
    if (quit_) afterQuit();
}

DispidMagicPairTrain* DispidMagicPairTrain::create() { return createObject<DispidMagicPairTrain>(); }

void DispidMagicPairTrain::quitPressed() {
    // Popup and board hang on the same parent, so the board is found there by its name.
    if (Node* parent = getParent()) parent->removeChildByName(getEncEnterBothId(LayerOnewayPair::kNameEntry));
}

void DispidMagicPairTrain::afterQuit() { Built_inOverflowPairStart::open(getParent()); }

LayerHonoluluGameSon* LayerHonoluluGameSon::create() { return createObject<LayerHonoluluGameSon>(); }

void LayerHonoluluGameSon::afterQuit() {
    // Set before the scene change, so that the flag is there when the new home scene comes up.
    SockTurningGameStart::isRestart = true;
    InteroperabilityLevelCard::changeToCardMarshal(ENTER_FROM_MINIGAME);
}

JourneyGrabPairWin* JourneyGrabPairWin::create() { return createObject<JourneyGrabPairWin>(); }

bool JourneyGrabPairWin::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_tur_cryptography");
    const std::string file = getEncEnterBothId(kWinLayout);
    Node* root = Layouts::createNode(file);
    if (Stick_18_9()) root->setPositionY(root->getPositionY() + kPopupTallRaise);
    addChild(root);
    Timeline* timeline = Layouts::createTimeline(file);
    root->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 180, false);
    // These 3 s match the wait in LayerOnewayPair::clearedCheck(), so celebration and board end
    // together.
    runAction(Sequence::create({DelayTime::create(3.0), RemoveSelf::create()}));
    return true;
}
