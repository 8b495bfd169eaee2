/*
 * Builds the level scene from back to front, background, board, then video layer, and ties it to
 * the rest of the game through notifications. These put up the fail popup, lead on to the home
 * scene and close the level's video offer, while a repeating one-second tick checks for purchases
 * to deliver.
 */
#include "level/PreferBubbleGame.h"

#include <string>

#include "core/CryptographyMilk.h"
#include "core/Notifications.h"
#include "core/PopupKit.h"
#include "core/Texts.h"
#include "core/VariableSettingGroup.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/IntoWatchLaughCard.h"
#include "level/LayerErGhost.h"
#include "level/LayerHookLevel.h"
#include "level/LevelPennypenceCorner.h"

using namespace engine;

namespace {
constexpr const char* kBackgroundPrefix = "traditional/most";
const Color3B kBackgroundShade(128, 128, 128);
}  // namespace

PreferBubbleGame* PreferBubbleGame::createScene() { return createObject<PreferBubbleGame>(); }

// Seven levels in a row share a picture and twelve pictures take turns: level 20 gives 2, level 83
// gives 11 and level 84 gives 0 again.
int PreferBubbleGame::backgroundNumber(int level) { return (level / 7) % 12; }

bool PreferBubbleGame::init() {
    if (!SceneRateDynamic::init()) return false;
    VariableSettingGroup::tryPlaceBackgroundMusic();
    const Size visible = Director::getInstance()->getVisibleSize();
    const int level = LevelPennypenceCorner::level();
    if (Sprite* background = Sprite::create(kBackgroundPrefix + std::to_string(backgroundNumber(level)) + ".jpg")) {
        // Hung by its top centre from the top of the visible area, so a difference in height shows
        // at the bottom edge.
        background->setAnchorPoint(Vec2(0.5f, 1.0f));
        background->setColor(kBackgroundShade);
        background->setPosition(Vec2(visible.width / 2, visible.height));
        addChild(background);
    }
    board = DirtyMahjongSerialize::create();
    if (board) addChild(board);
    // Both flags are static and would carry over from the previous level scene. They are cleared
    // after the board is created, so a value set during its creation is dropped too.
    IntoWatchLaughCard::hasShowAdd3 = false;
    LayerHookLevel::hasPlayed = false;
    // "show_coins_store" is the base scene's observer already.
    NotificationCenter& nc = NotificationCenter::instance();
    nc.addObserver(this, &PreferBubbleGame::onToTerrific, notify::kGoToLevel);
    nc.addObserver(this, &PreferBubbleGame::showWoman, notify::kShowLose);
    if (CryptographyMilk* video = CryptographyMilk::create()) addChild(video);
    nc.addObserver(this, &PreferBubbleGame::TopicVideoWatchFinsih, notify::kMsgVideoWatched);
    schedule(&PreferBubbleGame::CascadingTime, 1.0f);
    return true;
}

void PreferBubbleGame::CascadingTime(float) { checkMechanismItem(); }

void PreferBubbleGame::showWoman(Ref*) {
    if (LayerErGhost* lose = LayerErGhost::create()) addChild(lose, 0, "LayerLose");
}

void PreferBubbleGame::TopicVideoWatchFinsih(Ref*) {
    // The handler ignores its argument, so the video layer's static type has to tell whose video
    // it was.
    if (CryptographyMilk::type != VIDEO_LEVEL_OFFER_EXTRA && CryptographyMilk::type != VIDEO_LEVEL_OFFER) return;
    // With no offer open the lookup yields null, the cast keeps it null and nothing is closed.
    if (auto* offer = dynamic_cast<PopupLayer*>(getChildByName(getEncEnterBothId(IntoWatchLaughCard::kNameEntry))))
        offer->close(CloseSound::Silent);
}
