/*
 * Checks that nested LogCaptures each get the lines logged while they are the innermost, the outer
 * one taking over again afterwards.
 */
#include <gtest/gtest.h>

#include "host/Log.h"

TEST(Log, CaptureRecordsLevelsAndRestoresPreviousSink) {
    host::LogCapture outer;
    {
        host::LogCapture inner;
        host::Log::Warning("Tried to load unknown room Garden9");
        EXPECT_TRUE(inner.Contains(host::LogLevel::Warning, "unknown room"));
        EXPECT_FALSE(inner.Contains(host::LogLevel::Error, "unknown room"));
    }
    host::Log::Error("after");
    // The warning stayed with inner.
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].text, "after");
}
