#include "settings/settings.h"

namespace qivaro::settings {

QImage restoreBackground(QSize shownAt)
{
    const StoredBackground stored = readBackground();
    // "No background" names no file, even if one of that name lies in the
    // current directory.
    if (!stored.isText || stored.text.isEmpty() || stored.text == NoBackground)
        return {};
    return loadPicture(stored.text, shownAt);
}

} // namespace qivaro::settings
