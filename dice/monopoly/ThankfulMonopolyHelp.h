#pragma once
// The rules popup of the monopoly board: three rule texts, a title picture in
// language 0 and a title text in the others, and a close button.
#include "core/PopupKit.h"

class ThankfulMonopolyHelp : public PopupLayer {
public:
    static ThankfulMonopolyHelp* create() { return engine::createObject<ThankfulMonopolyHelp>(); }
    const char* typeName() const override { return "ThankfulMonopolyHelp"; }
    bool init() override;

protected:
    // The close button (tag 0): closing frames 155..175, removed a third of a second later.
    void onButton(engine::Node* button) override;
};
