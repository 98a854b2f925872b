#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QScreen;
class QScrollArea;
class QWidget;

namespace ui {

// The screen a window is on, or will open on: its own once it has one, else its parent's, else
// the primary screen. Never null while the application has a screen.
QScreen* screenFor(const QWidget* window);

// What the window manager adds around a top-level window: the real frame once the window has
// one, before that a generous estimate of a title bar and borders (none where windows have no
// frames at all, as offscreen).
QMargins frameAllowance(const QWidget* window);

// The largest client area a top-level window can have with its frame inside the screen's
// available area (the screen less panels and docks).
QSize clientRoom(const QWidget* window);

// Gives a top-level window the wanted client size, made smaller where the room is smaller, and
// puts its frame in the middle of the available area. Returns the client size given.
QSize placeOnScreen(QWidget* window, QSize wanted);

// For a window laid out at one fixed size: where its frame fits the available area it is only
// centred; where it does not (a small screen, a high scale factor), its contents move into a
// scroll area and the window takes the room there is, so every control can still be reached.
// Returns true when the contents scroll. The controls keep their parents' coordinates and sizes.
bool fitOnScreen(QWidget* window);

// The scroll area fitOnScreen put the window's contents in, or null when it did not.
QScrollArea* screenFitScroll(const QWidget* window);

}  // namespace ui
