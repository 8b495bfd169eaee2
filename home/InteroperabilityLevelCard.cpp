// InteroperabilityLevelCard: creation, the play button and the touch shield, the
// villa or build view, touches handed to the villa, the video handler and the
// language refresh.
#include "home/InteroperabilityLevelCard.h"

#include <algorithm>
#include <string>

#include "core/ActivitiesElectronicOff.h"
#include "core/CryptographyMilk.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/SoundEffects.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "core/VariableSettingGroup.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/EventDispatcher.h"
#include "engine/Layouts.h"
#include "engine/NotificationCenter.h"
#include "engine/Timeline.h"
#include "engine/Touch.h"
#include "engine/UIText.h"
#include "events/LayerWatchMedianMinkowskiComplete.h"
#include "home/LayerHardlySprout.h"
#include "inventory/ItemThird_partyQuest.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/ItemStarScared.h"
#include "level/LayerPlayYet.h"
#include "level/LevelPennypenceCorner.h"
#include "level/PreferBubbleGame.h"
#include "sales/LayerFreeMixupDevice.h"
#include "villa/FirmwareBuildBrazil.h"
#include "villa/GameVillaMatrix.h"
#include "villa/ItemMatchBar.h"
#include "villa/NodeFromButton.h"
#include "villa/VillaHomeLink.h"

using namespace engine;

// Builds the home scene and joins its parts. init loads the layout, finds the groups, binds the
// widget rows around the villa or build view, then wires the play button, the notifications, the
// shield and the touch listener. After that, control enters through button callbacks,
// notifications, villa touches and a one-second tick. Villa code calls back through VillaHomeLink,
// whose functions go through the static instance. The order inside init matters: rows need the
// groups, the columns need the rows, and the star flight needs the finished right column.
InteroperabilityLevelCard* InteroperabilityLevelCard::instance = nullptr;
int InteroperabilityLevelCard::fromType = ENTER_FROM_START;
int InteroperabilityLevelCard::showLayerTimes = 0;
ELayers InteroperabilityLevelCard::layerToShow = ELAYER_FARM_PASS;

namespace {

constexpr float kFade = 0.6f;
constexpr int kPlayTextId = 38;
constexpr float kQueueDelay = 0.5f;
// The background is scaled up only past this size of the visible area.
constexpr float kBackgroundWidth = 768.0f;
constexpr float kBackgroundHeight = 1386.0f;
constexpr float kTallGroupY = 160.0f;

// The comma expression exists to run addResetHook during static initialisation; the bool itself
// carries nothing. The hook writes the same start values as the four definitions above, so a
// changed default has to be changed in both places.
const bool kResetRegistered = (engine::addResetHook("InteroperabilityLevelCard",
                                                    [] {
                                                        InteroperabilityLevelCard::instance = nullptr;
                                                        InteroperabilityLevelCard::fromType = ENTER_FROM_START;
                                                        InteroperabilityLevelCard::showLayerTimes = 0;
                                                        InteroperabilityLevelCard::layerToShow = ELAYER_FARM_PASS;
                                                    }),
                               true);

// A null scene is ignored and the running one stays. With no scene running there is nothing to
// fade from, so the new one starts directly.
void replaceWithFade(Scene* scene) {
    if (!scene) return;
    Director* director = Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(TransitionFade::create(kFade, scene));
    } else {
        director->runWithScene(scene);
    }
}

}  // namespace

InteroperabilityLevelCard* InteroperabilityLevelCard::createScene() {
    return createObject<InteroperabilityLevelCard>();
}

void InteroperabilityLevelCard::changeToCardMarshal(EnterLevelFromType t) {
    // Set before createScene, so init and whatever it builds already see the new entry type.
    fromType = t;
    replaceWithFade(createScene());
}

InteroperabilityLevelCard::~InteroperabilityLevelCard() {
    NotificationCenter::instance().removeAllObservers(this);
    unschedule(&InteroperabilityLevelCard::CascadingTime);
    // In a home-to-home change the new scene's init has already set instance and connected its
    // link by the time the old scene is destroyed. The test keeps the old scene from wiping both;
    // only the scene that is still current clears them.
    if (instance == this) {
        instance = nullptr;
        VillaHomeLink::connect(VillaHomeLink{});
    }
}

Node* InteroperabilityLevelCard::group(Group g) const { return groups_[g]; }

bool InteroperabilityLevelCard::init() {
    // 1. The base scene; this scene is the running home scene from now on.
    if (!SceneRateDynamic::init()) return false;
    // Set only after the base init succeeded, and before any child is built, because the villa
    // link reaches this scene through it.
    instance = this;
    VariableSettingGroup::tryPlaceBackgroundMusic();
    connectVillaLink();

    // 2.
    const Size visible = Director::getInstance()->getVisibleSize();
    // Read once: the play label works from this number for as long as the scene lives, even if the
    // stored level moves on.
    levelAtInit_ = LevelPennypenceCorner::level();

    // 3. The layout; the controls slide in.
    const std::string layout = getEncEnterBothId(kLayoutEntry);
    root_ = Layouts::createNode(layout);
    addChild(root_);
    homeTimeline_ = Layouts::createTimeline(layout);
    root_->runAction(homeTimeline_);
    // One timeline serves both directions: frames 20 to 40 bring the controls in, frames 0 to 20
    // in ConcurrencyBuildUI take them out.
    homeTimeline_->gotoFrameAndPlay(20, 40, false);

    // 4. Events started now show their icons at once.
    ActivitiesElectronicOff::init();

    // 5. Background.
    background_ = childByEntry(root_, kBackgroundEntry);
    if (background_ && (visible.width > kBackgroundWidth || visible.height > kBackgroundHeight)) {
        // The larger ratio wins, so the picture covers both axes and may overflow one. A visible
        // area of 768 by 1663.2 gives ratios 1.0 and 1.2, hence scale 1.2.
        background_->setScale(std::max(visible.width / kBackgroundWidth, visible.height / kBackgroundHeight));
    }

    // 6. The panel and its groups.
    panel_ = childByEntry(root_, kPanelEntry);
    Node* mainGroup = childByEntry(panel_, kGroupEntry);
    // The lift moves the top bar and both columns, which are looked up under mainGroup. The bottom
    // group is looked up under the panel and keeps its height.
    if (mainGroup) mainGroup->setPositionY(Stick_18_9() ? kTallGroupY : 0.0f);
    // The array is indexed by the Group enum, and the group numbers in the widget table are cast
    // to the same enum. It has to be filled before buildWidgetRows, which looks for each anchor
    // inside its group.
    groups_[TopBar] = childByEntry(mainGroup, kTopBarEntry);
    groups_[RightColumn] = childByEntry(mainGroup, kRightColumnEntry);
    groups_[LeftColumn] = childByEntry(mainGroup, kLeftColumnEntry);
    groups_[Bottom] = childByEntry(panel_, kBottomEntry);
    villaAnchor_ = childByEntry(groups_[Bottom], kVillaAnchorEntry);
    // Index 23 is row 24. Neither buildWidgetRows call below covers that row, so its anchor is
    // stored by hand.
    anchors_[23] = villaAnchor_;

    // 7 to 9. Widgets, the villa or build view, the remaining widgets.
    buildWidgetRows(1, 23);
    buildVillaOrBuildView();
    buildWidgetRows(25, 31);

    // 10. The tutorial guide overlay.
    guideOverlay_ = LayerHardlySprout::create();
    if (guideOverlay_) addChild(guideOverlay_, 1);

    // 11. Play button.
    Node* playGroup = childByEntry(groups_[Bottom], kPlayGroupEntry);
    playButton_ = wirePopupButton(childByEntry(playGroup, kPlayButtonEntry), kPlayTag,
                                  [this](Ref* s, ui::Widget::TouchEventType t) { onButtonHeight(s, t); });
    if (playButton_ && playButton_->getParent()) {
        playTimeline_ = Layouts::createTimeline(getEncEnterBothId(kPlayTimelineEntry));
        playButton_->getParent()->runAction(playTimeline_);
        // Holds the timeline at frame 0; starArrived later plays frames 10 to 41 of it.
        playTimeline_->gotoFrameAndPlay(0, 0, false);
    }
    // Stays null when the button has no text child of that name. if_assignHealth then does
    // nothing, and the star flight runs its closing steps on the scene instead.
    playLabel_ = playButton_ ? dynamic_cast<ui::Text*>(playButton_->getChildByName("Text")) : nullptr;
    if_assignHealth();

    // 12.
    NotificationCenter& nc = NotificationCenter::instance();
    nc.addObserver(this, &InteroperabilityLevelCard::CompeteShowLayer, notify::kShowLayer);
    nc.addObserver(this, &InteroperabilityLevelCard::TopicVideoWatchFinsih, notify::kMsgVideoWatched);
    nc.addObserver(this, &InteroperabilityLevelCard::RussianCheckShowLayer, notify::kCheckShowLayer);
    nc.addObserver(this, &InteroperabilityLevelCard::AdvancedUpdateLanguage, notify::kUpdateLanguage);

    // 13. The touch shield moves onto the scene, raised.
    shield_ = wirePopupButton(childByEntry(root_, kShieldEntry), kShieldTag,
                              [this](Ref* s, ui::Widget::TouchEventType t) { onButtonHeight(s, t); });
    if (shield_) {
        // Removing the shield from its parent drops the parent's reference, which could be the
        // last one. The extra retain keeps it alive until addChild holds it again, and release
        // then gives the extra one back.
        shield_->retain();
        shield_->removeFromParent();
        addChild(shield_, 1);
        shield_->release();
    }
    showLayerTimes = 0;
    // Has to follow the wiring above, since setFor does nothing while shield_ is null. From here
    // the controls take no touch until something calls setFor(true).
    setFor(false);

    // 14. Nothing to fly in: the queue starts after half a second.
    if (ItemStarScared::Thread_safeStars() <= 0) {
        runAction(Sequence::create(DelayTime::create(kQueueDelay), CallFunc::create([this] { checkRecordsetLayer(); }),
                                   nullptr));
    }

    // 15.
    updateDiscoIcons();
    updateMinusIcons();
    // Comes after the right column is laid out, because the flight copies the chest anchor's
    // position as its target.
    showStarsView();

    // 16. A video node of the scene's own, besides the base scene's.
    if (CryptographyMilk* video = CryptographyMilk::create()) addChild(video);

    // 17. Touches reach the villa; none is swallowed.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    EventDispatcher::instance().addEventListenerWithSceneGraphPriority(listener, this);

    // 18.
    schedule(&InteroperabilityLevelCard::CascadingTime, 1.0f);
    return true;
}

// The functions capture no scene and look up instance on each call, so a link never holds on to a
// scene that has gone.
void InteroperabilityLevelCard::connectVillaLink() {
    VillaHomeLink link;
    link.setFor = [](bool touchable) {
        if (instance) instance->setFor(touchable);
    };
    // Without a home scene the answer is true: no shield is there to block touches.
    link.SilentlyTouchable = [] { return !instance || instance->SilentlyTouchable(); };
    link.showPlayLevelIde = [] {
        if (instance) instance->showPlayLevelIde();
    };
    link.showWrongUI = [] {
        if (instance) instance->showWrongUI();
    };
    link.ConcurrencyBuildUI = [] {
        if (instance) instance->ConcurrencyBuildUI();
    };
    link.createScene = []() -> Scene* { return createScene(); };
    link.tryShowFindEditFeature = [](Node* target) {
        return instance && instance->guideOverlay_ && instance->guideOverlay_->tryShowFindEditFeature(target) != 0;
    };
    VillaHomeLink::connect(link);
}

void InteroperabilityLevelCard::buildVillaOrBuildView() {
    // Called before isShow is read, here and in showWrongUI; keep that order.
    GameVillaMatrix::initFreezeData();
    if (background_) background_->setVisible(false);
    if (GameVillaMatrix::isShow) {
        GameVillaMatrix* villa = GameVillaMatrix::create();
        GameVillaMatrix::instance = villa;
        // Order -2 draws the villa behind the layout. The name lets showWrongUI find it later and
        // not create a second one.
        if (villa) addChild(villa, -2, getEncEnterBothId(kVillaNameEntry));
        villaBar_ = ItemMatchBar::create();
        if (villaBar_) villaBar_->setRootThan(villaAnchor_, GameVillaMatrix::m_petIndex, this);
    } else {
        buildView_ = FirmwareBuildBrazil::create();
        if (buildView_) addChild(buildView_, -2);
        buildButton_ = NodeFromButton::create();
        if (buildButton_) buildButton_->setRootThan(villaAnchor_, this);
    }
}

// The play button and the shield share this handler and are told apart by tag. A press goes on
// only if pressFeedback accepts it and willShowMiddleware is false, so the sound is not played for
// a refused press.
void InteroperabilityLevelCard::onButtonHeight(Ref* sender, ui::Widget::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node || node->getTag() == kShieldTag) return;  // the shield only swallows
    if (!pressFeedback(sender, type)) return;
    if (node->getTag() != kPlayTag || ItemThird_partyQuest::willShowMiddleware()) return;
    playScreenEffect("aab_oth_follow");
    showPlayLevelIde();
}

void InteroperabilityLevelCard::showPlayLevelIde() {
    if (DirtyMahjongSerialize::SemaphoreLevelData()) {
        replaceWithFade(PreferBubbleGame::createScene());
        return;
    }
    const std::string name = getEncEnterBothId(kStartPopupEntry);
    // The popup is found by its name, so a repeated press or a second caller does not stack
    // another one.
    if (getChildByName(name)) return;
    LayerPlayYet* popup = LayerPlayYet::create();
    if (!popup) return;
    popup->retryMode = false;
    // The popup's booster guides show on this scene's overlay, which presses the
    // popup's slot for them.
    popup->guideOverlay = guideOverlay_;
    // Popup and overlay point at each other before the popup joins the scene.
    if (guideOverlay_) guideOverlay_->setStartPopup(popup);
    addChild(popup, 0, name);
}

void InteroperabilityLevelCard::ConcurrencyBuildUI() {
    if (homeTimeline_) homeTimeline_->gotoFrameAndPlay(0, 20, false);
    if (buildView_) buildView_->CrosstabEdit();
}

void InteroperabilityLevelCard::showWrongUI() {
    if (homeTimeline_) homeTimeline_->gotoFrameAndPlay(20, 40, false);
    if (buildView_) buildView_->hideCalendar();
    if (buildButton_) buildButton_->DeskDisplay();
    GameVillaMatrix::initFreezeData();
    if (GameVillaMatrix::isShow) {
        const std::string name = getEncEnterBothId(kVillaNameEntry);
        // The villa may still be on the scene from an earlier build, so it is created only when no
        // child has its name.
        if (!getChildByName(name)) {
            GameVillaMatrix* villa = GameVillaMatrix::create();
            GameVillaMatrix::instance = villa;
            if (villa) addChild(villa, -2, name);
        }
        villaBar_ = ItemMatchBar::create();
        if (villaBar_) villaBar_->setRootThan(villaAnchor_, GameVillaMatrix::m_petIndex, this);
        return;
    }
    buildButton_ = NodeFromButton::create();
    if (buildButton_) buildButton_->setRootThan(villaAnchor_, this);
    // Reached only when the villa is not shown. It reads the current level, not levelAtInit_:
    // level 5 opens the start at once, level 6 waits for the play button.
    if (LevelPennypenceCorner::level() <= 5) showPlayLevelIde();
}

void InteroperabilityLevelCard::setFor(bool touchable) {
    // The sense is inverted: an enabled shield swallows touches, so touchable switches it off.
    // SilentlyTouchable reads the same flag back.
    if (shield_) shield_->setEnabled(!touchable);
}

bool InteroperabilityLevelCard::SilentlyTouchable() const { return !shield_ || !shield_->isEnabled(); }

void InteroperabilityLevelCard::if_assignHealth() {
    if (!playLabel_) return;
    // While stars wait to fly, the label still shows the level just won. With levelAtInit_ at 12
    // it reads 11, and 12 once the star count is zero.
    const int shown = ItemStarScared::Thread_safeStars() != 0 ? levelAtInit_ - 1 : levelAtInit_;
    setDropString(playLabel_, getStringById(kPlayTextId) + " " + std::to_string(shown));
}

// Answers true even with no villa, because the dispatcher sends the moved and ended events only to
// a listener that claimed the touch.
bool InteroperabilityLevelCard::onTouchBegan(Touch* touch, Event*) {
    if (GameVillaMatrix::instance && touch) GameVillaMatrix::instance->InterestedBegan(touch->getLocation());
    return true;
}

void InteroperabilityLevelCard::onTouchMoved(Touch* touch, Event*) {
    if (GameVillaMatrix::instance && touch) GameVillaMatrix::instance->onMove(touch->getLocation(), touch);
}

void InteroperabilityLevelCard::onTouchEnded(Touch* touch, Event*) {
    if (GameVillaMatrix::instance && touch) GameVillaMatrix::instance->TeamEnded(touch->getLocation());
}

void InteroperabilityLevelCard::CascadingTime(float) { checkMechanismItem(); }

// The type of the video just watched picks the follow-up, and types not listed are ignored. For a
// doubled reward the offer leaves before the completion layer is added.
void InteroperabilityLevelCard::TopicVideoWatchFinsih(Ref*) {
    switch (CryptographyMilk::type) {
        case VIDEO_FREE_COINS: LayerFreeMixupDevice::openAfterVideo(this); break;
        case VIDEO_DOUBLE_REWARD:
            removeChildByName(getEncEnterBothId(kVideoOfferEntry));
            if (auto* done = LayerWatchMedianMinkowskiComplete::create()) {
                addChild(done, 1, "LayerWatchVideoX2Complete");
            }
            break;
        default: break;
    }
}

void InteroperabilityLevelCard::AdvancedUpdateLanguage(Ref*) {
    // Text 38 is looked up again on each call, so calling this is enough to bring the label into
    // the new language.
    if_assignHealth();
    refreshKeptRows();
}
