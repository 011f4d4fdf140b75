#pragma once
// File permissions stop neither reads nor writes of root, and the tests may
// run as root. A test program about unreadable and unwritable files therefore
// starts with runUnprivilegedWhenRoot(): as root it runs itself again as the
// user nobody and returns that run's exit code; otherwise, or when nobody
// cannot run it from where it lies, it returns nothing and the caller runs the
// tests itself (permissionsAreEnforced() then tells whether they can work).

#include <QString>
#include <optional>

std::optional<int> runUnprivilegedWhenRoot(char *argv[]);

// Whether this process is really kept out of a folder without write
// permission; false for root. why receives the reason when not.
bool permissionsAreEnforced(QString *why);
