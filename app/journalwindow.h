#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

// The journal of the session in a window of the program's own, read only, with the file's path
// to copy: for a desktop where no program opens folders.
class JournalWindow : public QWidget {
    Q_OBJECT

  public:
    // A window of its own over `parent`, which it closes with.
    explicit JournalWindow(QWidget* parent);

    // Reads the journal at `path` (again) and shows it at its end, where the last run is.
    void showJournal(const QString& path);

    QLineEdit* pathBox() const { return path_; }
    QPlainTextEdit* textBox() const { return text_; }

    // More than this is left out from the start of the text (the file itself keeps it all).
    static constexpr qint64 kMostShown = 8 * 1024 * 1024;

  private:
    QLineEdit* path_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
};

// What "Abrir o diário" does: opens the journal's folder with the desktop's program for folders
// (xdg-open); where there is none, or it cannot open one, shows the journal in the program's own
// window instead. The operator never clicks for nothing.
void openJournal(QWidget* window, const QString& journalPath);
