#pragma once
// The messages that reject a typed number. The leading spaces centre them in
// the message box and are part of the text.

#include <QString>

namespace qivaro::ui {

inline const QString NonDigitMessage = QStringLiteral("             号码中有非数字！");
inline const QString BirthdayMessage = QStringLiteral("             该号码生日有误！");
inline const QString Need15Message = QStringLiteral("            请输入15位的号码！");
inline const QString Need15Or18Message = QStringLiteral("            请输入15/18位的号码！");

} // namespace qivaro::ui
