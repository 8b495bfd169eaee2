/*
 * Lays a two-step guide over the house view and drives that view through
 * GameVillaMatrix::instance. init() builds the nodes, and show() must follow to set the text, the
 * hand and the timeline frame. The next button moves to step 2 and opens the build panel; the
 * build button closes the panel and, if the stars suffice, closes the guide and buys the piece.
 * Once closing_ is set, touches are ignored until the layer removes itself.
 */
#include "villa/GameVillaCompetition.h"

#include "core/SoundEffects.h"
#include "core/StoredValues.h"
#include "core/Texts.h"
#include "engine/Actions.h"
#include "engine/Layouts.h"
#include "engine/Skeleton.h"
#include "engine/Timeline.h"
#include "engine/UIText.h"
#include "villa/GameVillaMatrix.h"
#include "villa/VillaHomeLink.h"
#include "villa/VillaHouses.h"

using namespace engine;

namespace {
// Built-in string table entries of the guide layout.
constexpr int kLayoutEntry = 42;
constexpr int kNextButton = 44;
constexpr int kBuildButton = 45;
constexpr int kCloseButton = 48;
constexpr int kCloseLabel = 49;
constexpr int kPetHolder = 50;
constexpr int kTextEntry = 51;
constexpr int kNextTag = 16;
constexpr int kBuildTag = 17;
constexpr float kShieldSecs = 0.75f;
// About 4.03 seconds in all, during which the closing layer still exists.
constexpr double kRemoveDelay = 1.0 / 3.0 + 3.7;
}  // namespace

GameVillaCompetition* GameVillaCompetition::create() { return createObject<GameVillaCompetition>(); }

bool GameVillaCompetition::init() {
    if (!Layer::init()) return false;
    playScreenEffect("aab_thi_dhtml");
    const std::string layout = getEncEnterBothId(kLayoutEntry);
    guideRoot_ = Layouts::createNode(layout);
    addChild(guideRoot_);
    guideTimeline_ = Layouts::createTimeline(layout);
    guideRoot_->runAction(guideTimeline_);

    auto handler = [this](Ref* sender, ui::Widget::TouchEventType type) { onBtnDrawingYippeeTouch(sender, type); };
    wirePopupButton(childByEntry(guideRoot_, kNextButton), kNextTag, handler);
    wirePopupButton(childByEntry(guideRoot_, kBuildButton), kBuildTag, handler);
    Node* guide = guideRoot_->getChildByName("guide");
    Node* close = wirePopupButton(childByEntry(guide, kCloseButton), 3, handler);
    if (auto* label = textByEntry(close, kCloseLabel)) {
        setDropString(label, 149);
        CarelessManifestScaleToRect(label, Vec2(150, 36));
        // The arrows are appended after the scaling call, so the 150 by 36 box is applied to the
        // text without them.
        label->setString(label->getString() + " >>");
    }

    Node* holder = childByEntry(guide, kPetHolder);
    if (holder) {
        Skeleton* pet =
            Skeleton::create("con_purpose/con_median/panda_pet.skel", "con_purpose/con_median/panda_pet.atlas", 0.8f);
        pet->setAnimation(0, "idle1", true);
        pet->setPosition(20, 95);
        holder->addChild(pet);
    }
    guideHand_ = Skeleton::create("con_purpose/con_yellow/dq_doily_floord.skel",
                                  "con_purpose/con_yellow/dq_doily_floord.atlas", 1.2f);
    guideHand_->setAnimation(0, "animation", true);
    guideHand_->setPosition(357, -148);
    guideHand_->setRotation(-30);
    (holder ? holder : guideRoot_)->addChild(guideHand_);
    guideText_ = textByEntry(guide, kTextEntry);
    return true;
}

// Step 1 holds frame 5; any other value is treated as step 2 and plays on from that same frame, so
// the change has no jump. The flag is stored on the first call, so the guide counts as shown even
// if the player leaves halfway.
void GameVillaCompetition::show(int step) {
    setDefaultZero("firstClearHouse", true);
    guideRoot_->setPosition(360, 640);
    guideHand_->setPosition(295, -178);
    if (step == 1) {
        guideHand_->setPosition(365, -348);
        if (guideTimeline_) guideTimeline_->gotoFrameAndPause(5);
        if (guideText_) setDropString(guideText_, 237);
        return;
    }
    guideRoot_->setPosition(360, 640);
    guideHand_->setPosition(362, -442);
    if (guideTimeline_) guideTimeline_->gotoFrameAndPlay(5, 40, false);
    if (guideText_) setDropString(guideText_, 238);
}

void GameVillaCompetition::onBtnDrawingYippeeTouch(Ref* sender, ui::Widget::TouchEventType type) {
    if (type != ui::Widget::TouchEventType::ENDED || !villahome::SilentlyTouchable() || closing_) return;
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    playScreenEffect("aab_oth_follow");
    GameVillaMatrix* villa = GameVillaMatrix::instance;
    switch (button->getTag()) {
        case kNextTag: {
            show(2);
            if (villa) {
                // Only a house without any piece gets this text, and it is set before the panel
                // opens.
                if (villa->furnitureIndexValue() == 0 && villa->getPanelText())
                    setDropString(villa->getPanelText(), 304);
                villa->openBuildPanel();
            }
            villahome::setFor(false);
            // Restores the setting after 0.75 seconds. A close in the meantime does not cut this
            // off, since the layer stays for about 4 seconds.
            Node* timer = Node::create();
            addChild(timer);
            timer->runAction(Sequence::create(DelayTime::create(kShieldSecs),
                                              CallFunc::create([] { villahome::setFor(true); }), RemoveSelf::create()));
            break;
        }
        case kBuildTag:
            if (!villa) return;
            // The panel closes before the balance check, so it is closed even when the purchase
            // does not go ahead.
            villa->closeBuildPanel();
            // The balance is read now: the guide stays open when it falls short.
            if (GameVillaMatrix::getTopStarFlight() < villa::piecePrice(GameVillaMatrix::m_petIndex)) return;
            closeVillaBand();
            villa->buyNextPiece();
            break;
        case 2:
        case 3: closeVillaBand(); break;
        default: break;
    }
}

// The first call schedules the removal and later calls do nothing, so the removal is scheduled
// once.
void GameVillaCompetition::closeVillaBand() {
    if (closing_) return;
    closing_ = true;
    if (guideTimeline_) guideTimeline_->gotoFrameAndPause(0);
    runAction(Sequence::create(DelayTime::create(kRemoveDelay), RemoveSelf::create()));
}
