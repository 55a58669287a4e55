#pragma once
// Window geometry is laid out in twips (1440 to the inch); the screen works in pixels.
// This is the one place the two meet.
#include <QRect>

namespace orbisk::ui {

constexpr int kTwipsPerPixel = 15;  // 96 pixels to the inch

constexpr int px(int twips) { return (twips + (twips >= 0 ? kTwipsPerPixel / 2 : -kTwipsPerPixel / 2)) / kTwipsPerPixel; }
constexpr int twips(int pixels) { return pixels * kTwipsPerPixel; }
inline QRect rect_twips(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

}  // namespace orbisk::ui
