#pragma once

class QApplication;

// What the program sets up before its window: title, regional settings, translations.
void prepareApplication(QApplication& app);

// Loads Qt's own Brazilian Portuguese texts, so standard buttons read "Sim", "Não", "OK".
// False when the translation files are not installed (the buttons then stay in English).
bool installQtTranslations(QApplication& app);
