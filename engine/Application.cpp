/*
 * Keeps the current application in a file-level pointer and turns the host's launch and background
 * calls into the game's callbacks, with flags so that a repeated call does not reach the game
 * twice.
 */
#include "engine/Application.h"

#include "engine/Log.h"

namespace engine {

namespace {
Application* g_app = nullptr;
GLContextAttrs g_attrs;
}  // namespace

Application::Application() {
    if (g_app) log("Application: a second application object replaces the first");
    g_app = this;
}

Application::~Application() {
    // An application that a newer one has replaced must leave the newer one registered.
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

bool Application::launch() {
    if (launched_) return launchResult_;
    // Set before the callbacks run, so a launch() made from inside them returns false at once
    // instead of recursing.
    launched_ = true;
    initGLContextAttrs();
    launchResult_ = applicationDidFinishLaunching();
    return launchResult_;
}

void Application::enterBackground() {
    if (background_) return;
    background_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!background_) return;
    background_ = false;
    applicationWillEnterForeground();
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) { g_attrs = attrs; }
GLContextAttrs Application::getGLContextAttrs() { return g_attrs; }
void Application::resetGLContextAttrs() { g_attrs = GLContextAttrs{}; }

}  // namespace engine
