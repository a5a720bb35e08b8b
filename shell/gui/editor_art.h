// The editor's own pictures, drawn in code: the splash picture of the
// progress window and the program icon (the same drawing as help/vesk-editor.svg).
#pragma once

#include <QIcon>
#include <QImage>

namespace vesk {

// 320 x 212.
QImage SplashPicture();
// The icon, side x side pixels.
QImage EditorIconImage(int side);
QIcon EditorIcon();

}  // namespace vesk
