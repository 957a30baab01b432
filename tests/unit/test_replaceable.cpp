// SPDX-FileCopyrightText: 2026 The Fudena developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/replaceable.h"

namespace {

int real(int x) {
    return x + 1;
}

// Stand-ins nest and each end restores exactly the one before it, also when a test unwinds
// through an exception: a stand-in left behind would answer for the next test.
TEST(Replaceable, StandInsNestAndRestoreInReverseOrder) {
    fudena::Replaceable<int(int)> seam(real);
    EXPECT_EQ(seam(1), 2);
    {
        auto outer = seam.replace([](int x) { return x * 10; });
        EXPECT_EQ(seam(2), 20);
        {
            auto inner = seam.replace([](int) { return -1; });
            EXPECT_EQ(seam(2), -1);
        }
        EXPECT_EQ(seam(2), 20);
        try {
            auto thrown = seam.replace([](int) { return 0; });
            throw std::runtime_error("unwind");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(seam(3), 30);
    }
    EXPECT_EQ(seam(1), 2);
}

}  // namespace
