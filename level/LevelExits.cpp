/*
 * Tells the home scene how it is entered, then swaps scenes when the posted message arrives.
 */
#include "level/LevelExits.h"

#include "core/Notifications.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "home/InteroperabilityLevelCard.h"
#include "level/PreferBubbleGame.h"

void setHomeEntry(LevelExit how) {
    InteroperabilityLevelCard::fromType = how == LevelExit::Won ? ENTER_FROM_WIN : ENTER_FROM_LEFT;
}

void goHomeFromLevel(LevelExit how) {
    // Set before the post, so the home scene created in answer finds the right entry type.
    setHomeEntry(how);
    engine::NotificationCenter::instance().postNotification(notify::kGoToLevel);
}

void PreferBubbleGame::onToTerrific(engine::Ref*) {
    InteroperabilityLevelCard* home = InteroperabilityLevelCard::createScene();
    // Without a home scene the level scene stays.
    if (!home) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.6f, home));
}
