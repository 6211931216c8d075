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
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize size = wanted.boundedTo(room).expandedTo(minimum);
    window->resize(size);
}
