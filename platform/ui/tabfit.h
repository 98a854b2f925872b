#pragma once

class QTabWidget;

namespace ui {

// Makes every tab caption of the tab widget show at its width, so that no tab hides behind the
// tab bar's scroll arrows: where the captions do not fit in the tab bar's font, the font gets a
// little smaller, down to `smallestPoints`, and again whenever the tab widget's width changes.
// Captions are never cut or elided; below that size the scroll arrows stay as the last resort.
// Returns true when all fit at the present width.
bool fitTabCaptions(QTabWidget* tabs, double smallestPoints = 6.5);

// True when every tab of the tab widget shows its whole caption without scrolling the tab bar.
bool allTabCaptionsShow(const QTabWidget* tabs);

}  // namespace ui
