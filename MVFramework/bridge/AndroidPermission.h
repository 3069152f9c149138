#pragma once

// Android permissions the game may ask for. The codes are shared with the Java side; lists of them travel
// as the decimal codes joined by ",".
enum AndroidPermission : int {
    ANDROID_PERMISSION_CAMERA = 1,
    ANDROID_PERMISSION_RECORD_AUDIO = 2,
    ANDROID_PERMISSION_READ_EXTERNAL_STORAGE = 3,
    ANDROID_PERMISSION_WRITE_EXTERNAL_STORAGE = 4,
    ANDROID_PERMISSION_READ_PHONE_STATE = 5,
};
