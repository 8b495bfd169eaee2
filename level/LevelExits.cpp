#include "level/LevelExits.h"

#include "engine/NotificationCenter.h"
#include "home/InteroperabilityLevelCard.h"

void setHomeEntry(LevelExit how) {
    InteroperabilityLevelCard::fromType = how == LevelExit::Won ? ENTER_FROM_WIN : ENTER_FROM_LEFT;
}

void goHomeFromLevel(LevelExit how) {
    setHomeEntry(how);
    engine::NotificationCenter::instance().postNotification("go_to_level");
}
