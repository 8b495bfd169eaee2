#pragma once
// The normal board tile: one of 42 faces, and the event-ticket badges.
#include <string>
#include <vector>

#include "level/NodePlanPaddle.h"

class deskPack : public NodePlanPaddle {
public:
    static constexpr int kFaceCount = 42;

    // A normal tile showing `face` (0..41); its look is refreshed once.
    static deskPack* create(int face);
    // The frame name of a face ("winter/newspaper/neither/..."), or "" outside 0..41.
    static std::string faceFrameName(int face);
    // True when face is one of the 42 and its frame is in the frame cache under
    // its own name (its look then needs no look-up by name); the list: every face.
    static bool faceShownByFrame(int face);
    static bool framesShowFaces(const std::vector<int>& faces);

    bool init() override;
    bool init(int tileFace);
    const char* typeName() const override { return "deskPack"; }
    deskPack* normalTile() override { return this; }
    const deskPack* normalTile() const override { return this; }

    void DisturbSelect(bool selected, bool animate, float baseScale) override;
    // The locked grey, the face frame and the ticket badges.
    void DeskDisplay() override;
    // True when the tile carries no tickets (it may then receive some).
    bool canLockTicket() const;

    int face = 0;
    // Ticket counts per event with the badge shown for each (null while none).
    int magicPairTickets = 0;
    engine::Node* magicPairBadge = nullptr;
    int expressTickets = 0;  // treasure express
    engine::Node* expressBadge = nullptr;
    int mergeTickets = 0;
    engine::Node* mergeBadge = nullptr;
    int wishWheelTickets = 0;
    engine::Node* wishWheelBadge = nullptr;
    int miniGameTickets = 0;
    engine::Node* miniGameBadge = nullptr;
};
