// The first size and place of a window: what its layout asks for, but no more
// than the screen it opens on has room for (the program also runs on small
// screens and with a scale factor of 2), and never below its minimum size
// where the screen has room for it.
#pragma once

class QSize;
class QWidget;

// Resizes `window` (not yet shown, its layout set) to its size hint bounded by
// the available geometry of its screen less room for the window frame; the
// window manager (or, for a dialog, Qt over its parent) then places it on the
// screen. A minimum size larger than that room is lowered to it.
void fitToScreen(QWidget* window);

// The same with the size `wanted` in place of the size hint (a window whose
// layout underrates what its content needs).
void fitToScreen(QWidget* window, const QSize& wanted);
