#pragma once
// The tournament intro: announces a running tournament once per round (opening
// it marks the round's intro as shown) with the time left; its main button leads
// to the leaderboard, its close button opens nothing.
#include "core/PopupKit.h"

class NodeCountOfferNurse;

class saxFlag : public PopupLayer {
public:
    // Built-in string table entries of the layout and its nodes.
    static constexpr int kLayoutEntry = 1766;
    static constexpr int kLineEntries[3] = {311, 403, 404};
    static constexpr int kMainButtonEntry = 319;
    static constexpr int kTagClose = 0;
    static constexpr int kTagMain = 1;

    static saxFlag* create();
    bool init() override;
    ~saxFlag() override;
    const char* typeName() const override { return "saxFlag"; }

    // The badge shows the round's seconds left (-1 outside it).
    void CascadingTime(float dt);

    engine::Node* closeButton = nullptr;
    NodeCountOfferNurse* countdown = nullptr;

protected:
    void onButton(engine::Node* button) override;
};
