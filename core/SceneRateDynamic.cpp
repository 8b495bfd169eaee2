/*
 * A base scene that runs a fulfilment pass on itself once a second and opens the coin store as its
 * child when the notification asks for it. init starts the observer and both schedules, and the
 * destructor ends them.
 */
#include "core/SceneRateDynamic.h"

#include "core/CryptographyMilk.h"
#include "core/FulfilmentSteps.h"
#include "core/LayerStoreWeb.h"
#include "core/Notifications.h"
#include "core/Texts.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"

using namespace engine;

SceneRateDynamic* SceneRateDynamic::create() { return createObject<SceneRateDynamic>(); }

bool SceneRateDynamic::init() {
    if (!Scene::init()) return false;
    // The scene still starts when this node cannot be created.
    if (CryptographyMilk* video = CryptographyMilk::create()) addChild(video);
    // One registration per observer and name: a derived scene that registers the
    // same name again changes nothing.
    NotificationCenter::instance().addObserver(this, &SceneRateDynamic::onShowCoinsHamburger, notify::kShowCoinsStore);
    scheduleUpdate();
    schedule(&SceneRateDynamic::CascadingTime, 1.0f);
    return true;
}

SceneRateDynamic::~SceneRateDynamic() {
    // The center was given a pointer to this scene, so the registration must end before the scene
    // does.
    NotificationCenter::instance().removeAllObservers(this);
    unschedule(&SceneRateDynamic::CascadingTime);
    unscheduleUpdate();
}

void SceneRateDynamic::onShowCoinsHamburger(Ref*) {
    LayerStoreWeb* store = LayerStoreWeb::create();
    if (!store) {
        log("SceneRateDynamic: the coin store could not be created");
        return;
    }
    // Added under a table name, so the store can be found among the children by that name.
    addChild(store, 1, getEncEnterBothId(LayerStoreWeb::kNodeNameEntry));
}

void SceneRateDynamic::update(float) {}

void SceneRateDynamic::CascadingTime(float) { checkMechanismItem(); }

void SceneRateDynamic::checkMechanismItem() { FulfilmentSteps::runPass(*this); }
