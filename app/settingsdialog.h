#pragma once

#include <QDialog>
#include <QMap>

#include "platform/db/settings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One connection's settings that the window has no boxes for: user, password (masked, kept in
// the settings file only when asked), port, timeouts, the code page of Firebird text without a
// charset, and the encryption of the link. Opens on the values of the settings file (or the
// defaults); a value an environment variable overrides is said so beside its box. "Testar
// conexão" logs in with the values typed, to the server and database of the group box, and says
// whether it worked or why not. Saving writes the file; the caller then gives the connection the
// settings (settings()).
class SettingsDialog : public QDialog {
    Q_OBJECT

  public:
    SettingsDialog(db::Side side, QString server, QString database, QWidget* parent = nullptr);

    // The values typed, as the file would hold them (the password only when it is to be kept).
    db::FileValues fileValues() const;
    // The settings they give for this session: the environment over them, the password typed
    // even when it is not kept.
    db::SiteSettings settings() const;
    // Logs in with settings(); the result shows under the boxes. True on success.
    bool test();
    // Writes fileValues() to the settings file; an empty text, or what went wrong.
    QString save();

    QLineEdit* box(const QString& key) const { return boxes_.value(key); }
    QComboBox* choice(const QString& key) const { return choices_.value(key); }
    QCheckBox* keepPassword() const { return keepPassword_; }
    QLabel* result() const { return result_; }
    // The note beside a box whose value an environment variable overrides (null when none).
    QLabel* overrideNote(const QString& key) const { return notes_.value(key); }

  private:
    QString typed(const QString& key) const;

    db::Side side_;
    QString server_;
    QString database_;
    QMap<QString, QLineEdit*> boxes_;
    QMap<QString, QComboBox*> choices_;
    QMap<QString, QLabel*> notes_;
    QCheckBox* keepPassword_ = nullptr;
    QLabel* result_ = nullptr;
};
