#pragma once
// The view: the window the game draws into. Headless it only converts touches
// from view coordinates (origin top-left, y down, in frame pixels) to world
// coordinates and hands them to the event dispatcher, synchronously.
#include <cstdint>
#include <string>

#include "engine/Director.h"
#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {

class GLView : public Ref {
public:
    static GLView* createWithRect(const std::string& name, const Rect& rect, float frameZoom = 1.0f);
    GLView() = default;
    bool init(const std::string& name, const Rect& rect, float frameZoom);

    const std::string& getViewName() const { return name_; }
    float getFrameZoomFactor() const { return frameZoom_; }
    Size getFrameSize() const { return frameSize_; }
    void setFrameSize(float w, float h);

    // Exact fit scales each axis by frame / design; the other policies keep
    // one scale for both axes and centre the design area in the frame.
    void setDesignResolutionSize(float w, float h, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The design area inside the frame, in frame pixels.
    Rect getViewPortRect() const { return viewPort_; }

    // Touches in view coordinates; only the first touch that goes down counts.
    void handleTouchesBegin(int num, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int num, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int num, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int num, const intptr_t ids[], const float xs[], const float ys[]);

    // A tap at a world point: to view coordinates, then touch begin and, at
    // once, touch end with id 0.
    void doTap(const Vec2& worldPoint);
    // The world point of a view point, and back.
    Vec2 viewToWorld(float x, float y) const;
    Vec2 worldToView(const Vec2& world) const;

    bool isOpenGLReady() const { return true; }

private:
    enum class Phase { Begin, Move, End, Cancel };
    void handle(Phase phase, int num, const intptr_t ids[], const float xs[], const float ys[]);
    void updateScale();

    std::string name_;
    float frameZoom_ = 1;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::EXACT_FIT;
    float scaleX_ = 1, scaleY_ = 1;
    Rect viewPort_;
};

}  // namespace engine
