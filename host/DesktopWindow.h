#pragma once
// The desktop window (SDL2): shows the picture buffer scaled to fit the screen
// and hands the window's input to the engine as the phone's would arrive: mouse
// presses, drags and releases as touches through the view, Escape as the back
// key. Tests run it under SDL's dummy video driver (SDL_VIDEODRIVER=dummy).
#include <memory>
#include <string>

#include "engine/Types.h"
#include "host/Canvas.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host {

class DesktopWindow {
public:
    // Opens a window for a design area of that size, scaled down to fit the
    // screen. Null, with error set, when there is no display or SDL fails.
    static std::unique_ptr<DesktopWindow> open(const std::string& title, const engine::Size& design,
                                               std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Handles every waiting input event. Answers false once the window was closed.
    bool pumpEvents();
    // Shows the canvas (of the design size) in the window.
    void present(const Canvas& canvas);

    // The window point of a world point, and back.
    engine::Vec2 windowPoint(const engine::Vec2& world) const;
    engine::Vec2 worldPoint(float windowX, float windowY) const;

private:
    DesktopWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    engine::Size design_;
    float scale_ = 1;  // window pixels per design point
    bool pressed_ = false;
    bool closed_ = false;
};

}  // namespace host
