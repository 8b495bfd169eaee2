#pragma once
// The item routes: for every item whose count another feature keeps, where a grant
// of it goes, where its count is read and what its icon shows of that feature's
// state. This is the one inventory file that reaches into feature folders; a
// feature whose item the inventory hands on adds its row here, as a call.
#include <optional>

#include "inventory/GameItem.h"

namespace ItemRoutes {

// Hands a grant of n (negative n spends) to the item's owner: coins, unlimited
// lives (n minutes), monopoly dice, dream dice, jackpot free drops, Asia dice; the
// dream dash's gold stars are taken and dropped (the event keeps them itself).
// False for an item the inventory counts itself.
bool grant(GameItem item, int n);

// The count of an item its owner keeps (coins, monopoly dice); nothing for an
// item the inventory counts itself.
std::optional<int> ownedCount(GameItem item);

// Whether the item's icon shows its owner's other picture: the Asia dice while
// the journey plays with super dice.
bool showsOwnerPicture(GameItem item);

}  // namespace ItemRoutes
