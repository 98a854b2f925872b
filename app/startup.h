#pragma once

#include <memory>

class QApplication;
class QIcon;
class StopSignals;
class MainWindow;

// What the program sets up before its window: its name, regional settings, translations.
void prepareApplication(QApplication& app);

// The program's icon at every size it carries (the one its desktop entry names).
QIcon programIcon();

// Loads Qt's own Brazilian Portuguese texts, so standard buttons read "Sim", "Não", "OK".
// False when the translation files are not installed (the buttons then stay in English).
bool installQtTranslations(QApplication& app);

// SIGINT, SIGTERM and SIGHUP end the program through the window (MainWindow::stopAndQuit); the
// handlers are put back after every connect, as the Firebird client library replaces them when it
// attaches.
std::unique_ptr<StopSignals> watchStopSignals(MainWindow& form);
