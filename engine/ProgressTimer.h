#pragma once
// A progress timer kept as state: the sprite it reveals, its type (radial or
// bar), direction, midpoint and percentage (0..100, clamped). Progress actions
// drive it through PercentHolder.
#include "engine/Node.h"
#include "engine/Percent.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node, public PercentHolder {
public:
    enum class Type { RADIAL, BAR };

    // A null sprite gives a timer that shows nothing.
    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);
    ProgressTimer();
    ~ProgressTimer() override;
    const char* typeName() const override { return "ProgressTimer"; }

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite_; }
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setReverseDirection(bool r) { reverse_ = r; }
    bool isReverseDirection() const { return reverse_; }
    void setMidpoint(const Vec2& m) { midpoint_ = m; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& r) { barChangeRate_ = r; }
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }

    float getProgressPercent() const override { return percentage_; }
    void setProgressPercent(float percent) override { setPercentage(percent); }

    void draw(Renderer* renderer, const Affine& transform, uint32_t flags) override;

private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::RADIAL;
    bool reverse_ = false;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    float percentage_ = 0;
};

}  // namespace engine
