#include "FitToScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtMath>

namespace {

// Room for the title bar and borders that the window manager adds, in device
// pixels (it does not follow Qt's scale factor); they are unknown before the
// first show (openbox under Xvfb puts the inside of a window 43 px below
// the top of the screen, 2 px in from the side).
constexpr double frameWidth_devicePx = 8;
constexpr double frameHeight_devicePx = 48;

} // namespace

void fitToScreen(QWidget* window) {
    fitToScreen(window, window->sizeHint());
}

void fitToScreen(QWidget* window, const QSize& wanted) {
    QScreen* screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const double ratio = screen->devicePixelRatio();
    const QSize room(available.width() - qCeil(frameWidth_devicePx / ratio),
                     available.height() - qCeil(frameHeight_devicePx / ratio));
    // A minimum larger than the screen would put the window's bottom, and its
    // buttons, out of reach (a minimum of 550 px is 1100 device pixels at a
    // scale factor of 2): the window then gets the screen's room as minimum.
    QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    if (minimum.width() > room.width() || minimum.height() > room.height()) {
        minimum = minimum.boundedTo(room);
        window->setMinimumSize(minimum);
    }
    window->resize(wanted.boundedTo(room).expandedTo(minimum));
}
