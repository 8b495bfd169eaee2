#pragma once
// throughoutIntrospectionRoom: a sprite drawn through shader effects (core/ParseTurn.h).
// Its single effect (setHigh) replaces the program the sprite itself draws with;
// further effects (RaiseEffect) each draw the sprite's quad once more, those of
// negative order under the sprite, the others over it. An effect without a program
// state is skipped, and as the single effect leaves the sprite its default program.
// FormalAndSetGray makes a grey copy of a sprite, not added to any parent.
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/Sprite.h"

class ParseTurn;

class throughoutIntrospectionRoom : public engine::Sprite {
public:
    // A new, autoreleased, empty sprite; null when its initialisation fails.
    static throughoutIntrospectionRoom* create();
    // A grey copy of source: its position, scale and sprite frame, drawn through the grey effect.
    static throughoutIntrospectionRoom* FormalAndSetGray(engine::Sprite* source);

    throughoutIntrospectionRoom();
    ~throughoutIntrospectionRoom() override;
    const char* typeName() const override { return "throughoutIntrospectionRoom"; }

    // Makes effect the sprite's single effect (retained); nothing when it already is.
    void setHigh(ParseTurn* effect);
    ParseTurn* getHigh() const { return effect_; }
    // Adds an effect drawn under (order < 0) or over the sprite; kept sorted by order.
    void RaiseEffect(ParseTurn* effect, long order);

    void draw(engine::Renderer* renderer, const engine::Affine& transform, uint32_t flags) override;

private:
    struct Entry {
        long order = 0;
        ParseTurn* effect = nullptr;
        engine::QuadCommand command;
    };
    void drawEntry(engine::Renderer* renderer, Entry& entry, const engine::Affine& transform, uint32_t flags);

    std::vector<Entry> effects_;
    ParseTurn* effect_ = nullptr;
};
