#pragma once
// The settings file keeps one text: the background picture's path, or
// "自考成功！" for none, as a stored text value at byte position 64.

#include <QImage>
#include <QString>

namespace qivaro::settings {

inline const QString SettingsDirectory = QStringLiteral("配置文件");
inline const QString SettingsFile = QStringLiteral("配置文件/软件环境设置.dat");
inline const QString NoBackground = QStringLiteral("自考成功！");
constexpr qint64 BackgroundOffset = 63; // byte position 64

// Creates the settings directory under the current directory (fine if it exists).
bool createSettingsDirectory();

struct StoredBackground {
    bool isText = false; // false for the empty value and for anything that is no text
    QString text;
};

// Reads the value at byte position 64, creating the file empty when absent.
StoredBackground readBackground();

// Writes text at byte position 64; the file is never shortened. False on failure.
bool writeBackground(const QString &text);

// Loads a bitmap or JPEG picture to be shown stretched over shownAt (in
// device pixels): a picture larger than that either way comes back already
// stretched to it, read at that size where the decoder can (a JPEG), so that
// a photo of 100 Mpx is no more work than the window needs; a smaller one
// comes back at its own size. A null image for anything else, for a missing
// file or one that is no regular file (a FIFO is never waited for), and for a
// picture that would take too much memory or time to decode, and when
// shownAt is empty.
QImage loadPicture(const QString &path, QSize shownAt);

// The picture to lay behind the main window at start-up, for shownAt as
// loadPicture takes it; null for none.
QImage restoreBackground(QSize shownAt);

} // namespace qivaro::settings
