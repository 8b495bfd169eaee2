#pragma once
// What the level benchmarks share: the asset tree and a fresh engine with a
// 720 x 1280 view and a running scene.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/View.h"

namespace benchsupport {

// <folder of this program>/assets, or $MJ_ASSETS.
inline std::string assetRoot() {
    if (const char* env = std::getenv("MJ_ASSETS")) return env;
    std::vector<char> buf(4096);
    const ssize_t len = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (len <= 0) return "assets";
    std::string exe(buf.data(), size_t(len));
    return exe.substr(0, exe.rfind('/')) + "/assets";
}

inline void freshEngine() {
    using namespace engine;
    resetEngine({"", assetRoot()});
    Director* dir = Director::getInstance();
    dir->setOpenGLView(GLView::createWithRect("bench", Rect(0, 0, 720, 1280), 1.0f));
    dir->setDesignResolutionSize(720, 1280, ResolutionPolicy::EXACT_FIT);
    dir->runWithScene(Scene::create());
    drainPool();
}

}  // namespace benchsupport
