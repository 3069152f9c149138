/*
 * Sends a named custom event, with an untyped pointer, through the director's dispatcher.
 */
#include "MVFramework/utils/KXUtils.h"

#include "engine/events/EventDispatcher.h"
#include "engine/platform/Director.h"

void KXUtils::postEvent(const std::string& name, void* userData) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(name, userData);
}
