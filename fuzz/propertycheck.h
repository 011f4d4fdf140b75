#pragma once
// A property a harness checks on every input: when it does not hold, the
// harness reports it and aborts, which libFuzzer (or the replay) records as a
// crash with the input that caused it.

#include <QString>

void checkProperty(bool holds, const char *property, const QString &detail = {});
