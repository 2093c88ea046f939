// The test program's own session bus (SessionBus.h): started before its first
// test, with its address in DBUS_SESSION_BUS_ADDRESS, and stopped after its
// last. A test program registers it once:
//   const auto* environment = ::testing::AddGlobalTestEnvironment(new DesktopSession);
#pragma once

#include "tests/eds/SessionBus.h"

#include <gtest/gtest.h>

inline SessionBus* bus = nullptr;

class DesktopSession : public ::testing::Environment {
public:
    void SetUp() override
    {
        bus = new SessionBus;
        ASSERT_TRUE(bus->start()) << "dbus-daemon must start";
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus->address());
    }
    void TearDown() override
    {
        delete bus;
        bus = nullptr;
    }
};
