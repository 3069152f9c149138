#pragma once

// A scene's answer for an item priced in hearts.
enum UnlockType : int {
    UnlockType_Bought = 2,
    UnlockType_Declined = 3,
};
