#pragma once
// The dream dash's fixed tables: where the arrow stands and where the tools lie on
// each of the 30 cells of the five boards, each board's tool cells, the items its
// layouts are drawn from, its meter and prize, and the items of the stage rewards
// and gifts. Positions are in the 720 x 1280 design space.
#include "engine/Types.h"

namespace dream_dash {

constexpr int kBoards = 5;
constexpr int kCells = 30;
constexpr int kToolCellSlots = 19;

// Where the arrow stands and where the tools lie are GameDreamHat::m_arrowPos and
// GameDreamHat::dash_tool_item_pos.
// Tools per board.
extern const int toolCountData[kBoards];
// The tool cells of each board in slot order, the rest 0.
extern const int toolCellData[kBoards][kToolCellSlots];
// The five items every layout holds, and the pool the rest is drawn from.
extern const int toolFirstData[5];
extern const int toolPoolData[11];
// The layout of the first board until the first roll ever.
extern const int toolFirstLayoutData[10];
// Money per meter stage, and the coin prize of a completed board.
extern const int moneyData[kBoards];
extern const int moneyTotalData[kBoards];
// The third item of a stage reward.
extern const int stageItemData[13];
// The items of the gift box (a random entry) and of the timed gift (in turn).
extern const int giftItemData[15];
// The cells the timed gift may take (never a tool cell).
extern const int giftCellData[14];

// The amount a tool's icon shows.
int toolIconAmount(int item);

}  // namespace dream_dash
