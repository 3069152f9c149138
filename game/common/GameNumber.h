#pragma once

// Scene numbers of the registry and the scene names.
enum GameNumber : int {
    GameNumber_None = 0,
    GameNumber_PrincessDress = 1,
    GameNumber_GuestSelect = 2,
    GameNumber_Makeup = 3,
    GameNumber_Nail = 4,
    GameNumber_GuitarChoice = 5,
    GameNumber_MusicStage = 6,
    GameNumber_Title = 7,
    GameNumber_Unused8 = 8,
    GameNumber_Hub = 9,
    GameNumber_GuestDress = 10,
    GameNumber_GuitarDecorate = 11,
};
