// Window utilities shared by the editor's windows.
#pragma once

class QWidget;

namespace vesk {

// Centres a top-level window on its screen, or a child window on its parent.
void CentreForm(QWidget* window);

// Keeps the window above its siblings (topmost true) or not, without moving
// or resizing it; a shown window stays shown and is not activated.
void SetTopmost(QWidget* window, bool topmost);
void SetFormTopmost(QWidget* window, bool topmost);

// The height of a window caption (SM_CYCAPTION) and the width of a child
// window's border, in pixels, as the style draws them.
int CaptionHeight(const QWidget* window);
int SubWindowFrameWidth(const QWidget* window);

}  // namespace vesk
