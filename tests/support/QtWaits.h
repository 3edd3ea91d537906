#pragma once

#include <QTest>

#include <gtest/gtest.h>

// Qt's QTRY macros report a failure to Qt's own test runner, which these tests do not run: a wait that
// never came to pass would end the test silently, as if it had. These wait alike and fail the test. A
// comparison that came true while waited for holds: reading both sides again afterwards could meet a
// clock that has moved on since.

#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)                                                              \
    ASSERT_TRUE(QTest::qWaitFor([&]() { return bool(expr); }, timeout)) << "waited for " #expr

#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 5000)

#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)                                                   \
    do {                                                                                                     \
        if (!QTest::qWaitFor([&]() { return bool((expr) == (expected)); }, timeout)) {                       \
            ASSERT_EQ(expr, expected) << "waited for " #expr;                                                \
        }                                                                                                    \
    } while (false)

#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 5000)
