#include "settings/settings.h"

namespace qivaro::settings {

QImage restoreBackground()
{
    const StoredBackground stored = readBackground();
    // "No background" names no file, even if one of that name lies in the
    // current directory.
    if (!stored.isText || stored.text.isEmpty() || stored.text == NoBackground)
        return {};
    return loadPicture(stored.text);
}

} // namespace qivaro::settings
