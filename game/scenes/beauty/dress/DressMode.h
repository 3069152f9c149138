#pragma once

// The category set of a dress-up picker.
enum eDressMode {
    eDressMode_Princess = 0,
    eDressMode_FemaleGuest = 1,
    eDressMode_MaleGuest = 2,
    eDressMode_Bella = 3,
};
