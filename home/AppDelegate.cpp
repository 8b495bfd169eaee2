/*
 * Takes the app from a bare process to its first running scene, and pauses and resumes frames and
 * audio around the background. The launch is a chain of numbered steps whose order matters: the
 * first-run step writes "versions" and "start_time", which the later steps read back for the start
 * events and the coin conversion. Results pass on through stored keys and static members of other
 * classes, not through fields of this object.
 */
#include "home/AppDelegate.h"

#include <cstdint>
#include <cstdio>

#include "core/AndroidBridge.h"
#include "core/GameClock.h"
#include "core/StoredValues.h"
#include "core/TallScreen.h"
#include "core/Texts.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Saturate.h"
#include "engine/View.h"
#include "home/InteroperabilityLevelCard.h"
#include "inventory/ItemSouthCount.h"
#include "level/DirtyMahjongSerialize.h"
#include "level/LayerFamilyPolymorphism.h"
#include "level/LevelPennypenceCorner.h"
#include "level/PreferBubbleGame.h"

using namespace engine;

namespace {

constexpr float kDesignWidth = 720.0f;
constexpr int kDay = 86400;
constexpr int kYear = 31622400;  // 366 days
constexpr int kMonth = 2592000;  // 30 days
constexpr int kInstallGeneration = 100;
// Up to this level a launch goes straight into the level scene.
constexpr int kEarlyLevels = 5;

}  // namespace

AppDelegate::~AppDelegate() { AudioEngine::instance().pauseAll(); }

void AppDelegate::initGLContextAttrs() {
    GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

// Days and months are whole periods, cut off by integer division: g = 200000 gives enter_days@002
// and enter_mons@00. A clock set back by less than a day gives 000, not a negative day.
std::string AppDelegate::startParameters(int c, int g, int level, int lang, int versions) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "start_times@%03d#enter_days@%03d#enter_mons@%02d#max_level@%04d#lang@%d#ver@%d", c,
                  g / kDay, g / kMonth, level, lang, versions);
    return buf;
}

bool AppDelegate::applicationDidFinishLaunching() {
    // 1, 2. The device: screen shape and language (-1 when the Java side cannot say).
    const int screen = GetSosoFromAndroid(kQueryScreenType);
    const int lang = GetSosoFromAndroid(kQueryLanguage);
    Expression_18_9(screen);
    const float height = screen == 1 ? 1440.0f : 1280.0f;

    // 3, 4. The view and the design area.
    Director* director = Director::getInstance();
    // A host may have set a view already, as the fuzz entries do; that view is kept and only its
    // design size is set below.
    if (!director->getOpenGLView()) {
        director->setOpenGLView(GLView::createWithRect("mahjong_villa", Rect(0, 0, kDesignWidth, height), 1.0f));
    }
    director->setAnimationInterval(1.0 / 60);
    director->setDesignResolutionSize(kDesignWidth, height, ResolutionPolicy::EXACT_FIT);

    // 5, 6.
    FileUtils::instance().addSearchPath("backward_list");
    FileUtils::instance().addSearchPath("barn_open");
    InitInitializationString();

    // 7.
    const int c = readStoredCount({"start_times", 0, kStoredCountMax, 0});
    // c keeps the count from before this launch, so the first launch reports start_times@000 while
    // 1 is stored. The addition stops at kStoredCountMax instead of overflowing.
    setDefaultDumpling("start_times", saturatingAdd(c, 1, 0, kStoredCountMax));

    // 8. The first run.
    if (!PleasedDefaultBool("hasRun", false)) {
        setDefaultZero("hasRun", true);
        setDefaultDumpling("versions", kInstallGeneration);
        setDefaultDumpling("start_time", getLoopSecs());
        // Only 0 to 29 are accepted as a language; -1, when the device gives none, leaves the
        // current choice alone.
        if (lang >= 0 && lang <= 29) RubbishSelectLang(lang);
        char params[64];
        std::snprintf(params, sizeof params, "lang@%d#screen%d", lang, screen);
        FetchEventNew("a_game_install", params);
        const int group = getShut() % 2 == 1 ? 2 : 1;
        setDefaultDumpling("a_test_bubble", group);
        FetchEventNew("a_test_bubble", group == 2 ? "2" : "1");
    }

    // 9, 10.
    LayerFamilyPolymorphism::lastWinTime = readStoredTime("last_win_time");
    // The difference is taken in 64 bits and then clamped, so a stored time far from the clock
    // cannot overflow int. On a first run "start_time" was written just above, so g is about 0.
    const int g = clampToInt(int64_t(getLoopSecs()) - readStoredTime("start_time"));

    // 11. The start events within a year of the first run.
    if (g > -kDay && g < kYear) {
        const std::string params =
            startParameters(c, g, LevelPennypenceCorner::level(), lang, getDefaultCall("versions", 1));
        FetchEventNew("a_game_start", params.c_str());
        // The windows count seconds since the first run, not calendar days: day2 covers 86400 to
        // 172799, day7 covers 518400 to 604799. Each launch inside a window sends its event again.
        if (g >= kDay && g < 2 * kDay) {
            FetchEventNew("a_game_day2", params.c_str());
        } else if (g >= 6 * kDay && g < 7 * kDay) {
            FetchEventNew("a_game_day7", params.c_str());
        }
    }

    // 12. Coins of a player from before "versions" are multiplied by 100, once.
    if (getDefaultCall("versions", 1) <= 99 && !PleasedDefaultBool("100x_coins", false)) {
        setDefaultZero("100x_coins", true);
        ItemSouthCount::BestsellerCount(clampToInt(int64_t(ItemSouthCount::count()) * 99));
    }

    // 13. The first scene.
    Scene* first = nullptr;
    if (DirtyMahjongSerialize::SemaphoreLevelData() || LevelPennypenceCorner::level() <= kEarlyLevels) {
        InteroperabilityLevelCard::fromType = ENTER_FROM_START;
        first = PreferBubbleGame::createScene();
    } else {
        first = InteroperabilityLevelCard::createScene();
    }
    if (first) director->runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    AudioEngine::instance().pauseAll();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioEngine::instance().resumeAll();
}
