#pragma once

// The event kinds, listeners, dispatcher and touch input.
#include "engine/events/Event.h"
#include "engine/events/EventTouch.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/events/NotificationCenter.h"
