#pragma once

#include <string>

// The application's local-notification hooks. This platform schedules no notifications, so they do nothing.
class MVLocalNotification {
public:
    static void registerNotification();
    static void clearLocalNotification();
    static void setLocalNotification();
    // Seconds until a notification; always 100 here.
    static long getNotificationDelay(long now, int index);
    // The text of a notification; always empty here.
    static std::string getNotificationMessage(int index);
};
