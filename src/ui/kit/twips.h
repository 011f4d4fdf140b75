#pragma once
// Window layouts are measured in twips: 1440 to the inch, 15 to a pixel at
// 96 dots per inch. Qt scales pixels for high-density screens itself.

#include <QRect>
#include <QSize>

namespace qivaro::ui {

constexpr int px(int twips) { return (twips + 7) / 15; }

struct Twips {
    int left, top, width, height;
    QRect rect() const { return {px(left), px(top), px(width), px(height)}; }
};

inline QSize twipsSize(int width, int height) { return {px(width), px(height)}; }

} // namespace qivaro::ui
