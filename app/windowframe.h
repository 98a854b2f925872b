#pragma once

class QTabWidget;
class QWidget;

// The main window's frame: its name, title, icon, font, a client area of fixed size that cannot
// be maximised (the window is placed on the screen once built: ui::fitOnScreen).
void frameWindow(QWidget& window);

// The page control below the upper strip, its tabs as narrow as their captions allow.
QTabWidget* makePageControl(QWidget& window);
