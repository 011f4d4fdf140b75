#pragma once
// Checks for test helpers that return whether they succeeded. Each records a
// failing check as a test failure, as QVERIFY and QCOMPARE do, and returns
// false from the helper. So a helper that returns false has always said why,
// and its caller writes QVERIFY(helper(...)): the test function ends there
// instead of running on into steps that fail only because this one did.

#include <QTest>

#define HELPER_VERIFY2(statement, description)                                                     \
    do {                                                                                           \
        if (!QTest::qVerify(static_cast<bool>(statement), #statement, description, __FILE__,      \
                            __LINE__))                                                             \
            return false;                                                                          \
    } while (false)

#define HELPER_VERIFY(statement) HELPER_VERIFY2(statement, "")

#define HELPER_COMPARE(actual, expected)                                                           \
    do {                                                                                           \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))            \
            return false;                                                                          \
    } while (false)
