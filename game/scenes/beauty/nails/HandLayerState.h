#pragma once

enum HandLayerState {
    HandLayerState_Overview = 0,  // whole hand, nails tappable
    HandLayerState_ZoomingIn = 1, // zooming in on a tapped nail
    HandLayerState_Color = 2,     // zoomed on one nail, colour tool
    HandLayerState_Pattern = 4,   // pattern tool
    HandLayerState_Decor = 6,     // decoration tool
    HandLayerState_ZoomingOut = 7,
};
