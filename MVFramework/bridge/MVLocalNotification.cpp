/*
 * Gives callers empty hooks and fixed answers, so they can call them without a platform check; the
 * arguments are ignored.
 */
#include "MVFramework/bridge/MVLocalNotification.h"

void MVLocalNotification::registerNotification() {}

void MVLocalNotification::clearLocalNotification() {}

void MVLocalNotification::setLocalNotification() {}

long MVLocalNotification::getNotificationDelay(long, int) { return 100; }

std::string MVLocalNotification::getNotificationMessage(int) { return std::string(); }
