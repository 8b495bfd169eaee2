/*
 * Holds the dream dash's fixed numbers: path positions, tool cells, item lists and money per
 * board. Including the header matters, because its extern declarations give these const tables
 * external linkage; without them they would be local to this file.
 */
#include "dice/dreamdash/DreamDashTables.h"

#include "dice/dreamdash/GameDreamHat.h"

namespace dream_dash {

namespace {
// Every board uses the same path.
#define DREAM_ARROW_ROW                                                                                     \
    {241.42f, 918.25f}, {295.45f, 881.34f}, {348.81f, 923.14f}, {400.06f, 884.23f}, {453.42f, 843.32f},     \
        {503.89f, 803.74f}, {555.03f, 763.49f}, {606.61f, 725.69f}, {555.02f, 679.22f}, {606.38f, 636.53f}, \
        {659.08f, 598.51f}, {608.27f, 551.82f}, {557.79f, 507.35f}, {506.87f, 463.55f}, {454.17f, 421.3f},  \
        {401.47f, 459.32f}, {349.66f, 415.52f}, {299.19f, 372.38f}, {245.38f, 413.74f}, {194.02f, 453.54f}, \
        {144.88f, 494.45f}, {191.46f, 541.8f}, {143.21f, 577.15f}, {90.29f, 618.28f}, {138.98f, 662.97f},   \
        {88.51f, 699.21f}, {140.32f, 745.68f}, {90.96f, 790.15f}, {139.88f, 832.84f}, {                     \
        190.13f, 876.2f                                                                                     \
    }
// Thirty positions in cell order, matching the arrow row above entry for entry.
#define DREAM_TOOL_ROW                                                                                      \
    {294.26f, 812.14f}, {347.55f, 854.48f}, {400.03f, 815.84f}, {452.6f, 776.48f}, {502.82f, 736.12f},      \
        {554.04f, 695.01f}, {607.37f, 654.15f}, {553.79f, 610.78f}, {605.37f, 568.42f}, {658.19f, 527.05f}, \
        {607.85f, 483.19f}, {557.76f, 438.33f}, {506.42f, 392.72f}, {453.59f, 349.61f}, {401.01f, 388.23f}, \
        {349.42f, 344.12f}, {298.33f, 301.5f}, {245.5f, 344.35f}, {193.67f, 384.47f}, {143.08f, 426.33f},   \
        {190.93f, 469.44f}, {141.34f, 510.3f}, {89.76f, 549.92f}, {140.6f, 594.03f}, {87.02f, 632.65f},     \
        {139.1f, 676.5f}, {90.26f, 719.86f}, {141.34f, 764.21f}, {191.18f, 806.57f}, {                      \
        241.02f, 848.43f                                                                                    \
    }
}  // namespace

// Each count must equal the number of cells filled in that board's row below: 10, 10, 11, 11 and
// 12.
const int toolCountData[kBoards] = {10, 10, 11, 11, 12};
// A row has 19 slots and the language zeroes the unlisted ones, so board 0 has 10 cells followed
// by 9 zeros.
const int toolCellData[kBoards][kToolCellSlots] = {
    {2, 6, 9, 12, 14, 19, 22, 25, 27, 29},        {2, 6, 9, 12, 14, 19, 22, 24, 27, 29},
    {2, 4, 6, 9, 12, 14, 17, 19, 22, 26, 29},     {2, 4, 6, 9, 12, 14, 17, 19, 22, 25, 29},
    {2, 4, 6, 9, 12, 14, 17, 19, 22, 25, 27, 29},
};
const int toolFirstData[5] = {25, 27, 14, 24, 22};
// Item 27 takes two of the eleven entries and is among the five fixed items as well.
const int toolPoolData[11] = {0, 2, 3, 4, 5, 1, 6, 21, 23, 27, 27};
// Ten items, as many as the first board has tool cells. All five of toolFirstData are among them.
const int toolFirstLayoutData[10] = {2, 25, 22, 4, 14, 26, 0, 3, 27, 24};
const int moneyData[kBoards] = {800, 900, 1000, 1200, 1500};
const int moneyTotalData[kBoards] = {12000, 15000, 18000, 21000, 25000};
const int stageItemData[13] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 23};
// The thirteen stage items in the same order, followed by 22 and 21.
const int giftItemData[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 23, 22, 21};
// The cells that are no tool cell on any board, less 0 and 1. A change to toolCellData has to be
// checked against this list.
const int giftCellData[14] = {3, 5, 7, 8, 10, 11, 13, 15, 16, 18, 20, 21, 23, 28};

// Items not listed show 1.
int toolIconAmount(int item) {
    switch (item) {
        case 14: return 4000;
        case 22: return 1500;
        case 24: return 2000;
        case 25: return 200;
        case 26: return 400;
        default: return 1;
    }
}

}  // namespace dream_dash

// One flat array of 150 entries: cell c of board b is at b * kCells + c, so cell 3 of board 2 is
// entry 63.
const engine::Vec2 GameDreamHat::m_arrowPos[dream_dash::kBoards * dream_dash::kCells] = {
    DREAM_ARROW_ROW, DREAM_ARROW_ROW, DREAM_ARROW_ROW, DREAM_ARROW_ROW, DREAM_ARROW_ROW};
const engine::Vec2 GameDreamHat::dash_tool_item_pos[dream_dash::kBoards * dream_dash::kCells] = {
    DREAM_TOOL_ROW, DREAM_TOOL_ROW, DREAM_TOOL_ROW, DREAM_TOOL_ROW, DREAM_TOOL_ROW};
#undef DREAM_ARROW_ROW
#undef DREAM_TOOL_ROW
