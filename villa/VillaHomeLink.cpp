/*
 * Keeps one process-wide set of callbacks and forwards the villahome calls to it. The set is
 * looked up at call time, so connect() takes effect from the next call on. Each callback is tested
 * first, because calling an empty std::function throws.
 */
#include "villa/VillaHomeLink.h"

#include <utility>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Scene.h"

namespace {

constexpr float kHomeFade = 0.6f;

VillaHomeLink& link() {
    // Created on first use together with its reset hook, which assigns an empty link instead of
    // deleting the object, so references to it stay valid.
    static VillaHomeLink* held = [] {
        engine::addResetHook("VillaHomeLink", [] { VillaHomeLink::connect(VillaHomeLink{}); });
        return new VillaHomeLink();
    }();
    return *held;
}

}  // namespace

void VillaHomeLink::connect(VillaHomeLink l) { link() = std::move(l); }

const VillaHomeLink& VillaHomeLink::current() { return link(); }

namespace villahome {

void setFor(bool touchable) {
    if (link().setFor) link().setFor(touchable);
}

bool SilentlyTouchable() { return link().SilentlyTouchable ? link().SilentlyTouchable() : true; }

void showPlayLevelIde() {
    if (link().showPlayLevelIde) link().showPlayLevelIde();
}

void showWrongUI() {
    if (link().showWrongUI) link().showWrongUI();
}

void ConcurrencyBuildUI() {
    if (link().ConcurrencyBuildUI) link().ConcurrencyBuildUI();
}

void reloadHome() {
    if (!link().createScene) return;
    engine::Scene* next = link().createScene();
    if (!next) return;
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kHomeFade, next));
}

bool tryShowFindEditFeature(engine::Node* target) {
    return link().tryShowFindEditFeature ? link().tryShowFindEditFeature(target) : false;
}

}  // namespace villahome
