#pragma once

#include "tests/support/EngineFixture.h"

// A fresh store and language setting for each test; the device answers English unless a test says else.
class ConfigFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Stores the code and switches the interface language.
    static void useLanguage(int code);
};
