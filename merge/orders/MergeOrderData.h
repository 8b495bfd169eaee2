#pragma once
// One merge order: two wanted items (a higher level of one chain, a low level of
// another), the reward, and how many of each wanted item the player held at the
// last recount.
struct MergeOrderData {
    int rewardItem = 0;  // a GameItem: 0..6 boosters, 14 coins, 29..31 a magic stone of level 1..3
    int rewardCount = 0;
    int typeA = 0;
    int typeB = 0;
    int levelA = 0;
    int levelB = 0;
    int haveA = 0;
    int haveB = 0;
};
