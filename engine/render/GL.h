#pragma once

// The GL ES 2.0 headers, in one place.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
