/*
 * Shows the canvas in an SDL window and turns mouse and key events into engine input. open builds
 * the window, renderer and texture in that order and fixes one scale, which both the picture and
 * the point conversions follow. After that the caller alternates pumpEvents, which feeds the
 * engine, with present, which uploads the canvas to the texture and draws it.
 */
#include "host/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/EventDispatcher.h"

namespace host {

namespace {

// Room left for the window's frame and the desktop's panels.
constexpr int kScreenMargin = 80;

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, const engine::Size& design,
                                                   std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->design_ = design;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The tightest of three limits wins, and 1 keeps the window from growing past the design.
        // For a 720 by 1280 design on a usable 1920 by 1080 the height decides: (1080 - 80) / 1280
        // = 0.78125, which gives a window of 563 by 1000.
        w->scale_ = std::min(
            {1.0f, float(usable.w - kScreenMargin) / design.width, float(usable.h - kScreenMargin) / design.height});
        w->scale_ = std::max(w->scale_, 0.2f);
    }
    int ww = int(std::lround(design.width * w->scale_)), wh = int(std::lround(design.height * w->scale_));
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, 0);
    if (w->window_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (w->window_ && !w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (w->renderer_) {
        // SDL reads this hint when a texture is created, so it has to be set before the next call.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // RGBA32 names the byte order R, G, B, A on either endianness, which is how Canvas lays
        // out its pixels.
        w->texture_ = SDL_CreateTexture(w->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                        int(design.width), int(design.height));
    }
    // One test covers all three steps, since the texture stays null when the window or the
    // renderer could not be made.
    if (!w->texture_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;  // the destructor closes what was opened
    }
    return w;
}

DesktopWindow::~DesktopWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

engine::Vec2 DesktopWindow::windowPoint(const engine::Vec2& world) const {
    return engine::Vec2(world.x * scale_, (design_.height - world.y) * scale_);
}

// Undoes the scale and turns y round, as windows count down and the world counts up. With scale
// 0.5 and design height 1280, window point (100, 100) is world point (200, 1080).
engine::Vec2 DesktopWindow::worldPoint(float x, float y) const {
    return engine::Vec2(x / scale_, design_.height - y / scale_);
}

bool DesktopWindow::pumpEvents() {
    SDL_Event e;
    while (!closed_ && SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: closed_ = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // pressed_ pairs each Began with one Ended; motion without a press sends nothing.
                if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
                    pressed_ = true;
                    engine::touchAt(engine::TouchPhase::Began, worldPoint(float(e.button.x), float(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (pressed_)
                    engine::touchAt(engine::TouchPhase::Moved, worldPoint(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                    pressed_ = false;
                    engine::touchAt(engine::TouchPhase::Ended, worldPoint(float(e.button.x), float(e.button.y)));
                }
                break;
            case SDL_KEYDOWN:
                // A held key repeats its down event, but the engine gets a single press.
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
                    engine::EventDispatcher::instance().dispatchKeyPressed(engine::EventKeyboard::KeyCode::KEY_BACK);
                break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    engine::EventDispatcher::instance().dispatchKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
                break;
            default: break;
        }
    }
    return !closed_;
}

void DesktopWindow::present(const Canvas& canvas) {
    // The texture has the design's size, so a canvas of another size is not shown.
    if (!texture_ || canvas.width() != int(design_.width) || canvas.height() != int(design_.height)) return;
    SDL_UpdateTexture(texture_, nullptr, canvas.pixels(), canvas.width() * 4);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

}  // namespace host
