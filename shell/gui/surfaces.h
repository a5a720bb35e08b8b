// The editor's off-screen drawing surfaces. Every map picture is drawn into
// one of these and the toolkit shows it on any screen; they are 16-bit
// (RGB565), the depth the game's art was made for, which also gives its
// colours and its transparency rule.
#pragma once

#include <QImage>

namespace vesk {

inline constexpr QImage::Format kSurfaceFormat = QImage::Format_RGB16;

inline QImage MakeSurface(int width, int height) { return QImage(width, height, kSurfaceFormat); }

}  // namespace vesk
