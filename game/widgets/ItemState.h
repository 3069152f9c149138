#pragma once

// The state an item shows in the picker.
enum _eItemState : int {
    ItemState_Owned = 0,
    ItemState_Priced = 3,
    ItemState_DailyGift = 4,
    ItemState_ToWin = 5,
};
