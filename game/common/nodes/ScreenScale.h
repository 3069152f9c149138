#pragma once

// The visible size over the design size, per axis; the application sets both once at launch.
extern float TO_SCALE_WIDTH;
extern float TO_SCALE_HEIGHT;
