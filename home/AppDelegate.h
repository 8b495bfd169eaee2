#pragma once
// The application object: the engine's start hook (on the desktop, the host)
// creates it once. Launching fixes the screen geometry, the asset search paths
// and the text tables, keeps the start counters and first-run values, sends the
// start analytics events, migrates old coin balances once and runs the first
// scene: the level scene while a board is saved or the level is 5 or lower, else
// the home scene. Background and foreground stop and start the frame loop and
// the audio.
#include <string>

#include "engine/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The parameters of "a_game_start" (and of the day events) for a launch with
    // c launches before it, g seconds after the first, at that level, in that
    // language and install generation.
    static std::string startParameters(int c, int g, int level, int lang, int versions);
};
