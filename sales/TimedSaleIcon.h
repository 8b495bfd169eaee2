#pragma once
// What the home icons of the timed sales share (the flower sale, the magical sale,
// the treasure wheel): bound to an anchor of the home layout (the anchor's
// timeline runs, the button and its label are found in it), shown with the time
// left while the sale runs, and a tap that asks the home scene for the sale's
// layer.
#include "core/HomeIcon.h"
#include "home/ELayers.h"

class TimedSaleIcon : public HomeIcon {
public:
    // Visible with the time left while leftTime() is above 0, hidden otherwise.
    void DeskDisplay() override;
    // On release: the sale's layer through the home scene.
    void onButtonHeight(engine::Ref* sender, engine::ui::Widget::TouchEventType type) override;

    engine::ui::Text* countdownText() const { return label_; }

protected:
    // Seconds left of the sale (-1 outside its window).
    virtual int leftTime() const = 0;
    // The layer a tap asks for.
    virtual ELayers layer() const = 0;

    // Binds the anchor (HomeIcon::bindAnchor), runs the timeline of layout
    // timelineEntry on it (frames 0 to lastFrame looped, or resting on frame 0 for
    // kRestOnFirstFrame), wires the anchor's button and finds its label. False,
    // nothing bound, without an anchor or a parent.
    bool bind(engine::Node* anchor, engine::Node* parent, int timelineEntry, int lastFrame, const char* name);
    // The sound and the layer of a released tap.
    void openLayer();

private:
    // Held while bound: it belongs to the home layout.
    engine::ui::Text* label_ = nullptr;
};
