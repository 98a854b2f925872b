#pragma once

#include <QVector>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace db {
class Connection;
}

// "CONFIGURAÇÕES": a group box per connection, with the button that connects it to the database
// and server typed below, the "X" that disconnects it, and the label saying whether it is
// connected, whatever opened or closed it.
class SettingsPage : public QWidget {
    Q_OBJECT

  public:
    enum Side { Source, Destination };

    // The page adds itself to the page control as its next tab.
    SettingsPage(db::Connection& source, db::Connection& destination, QTabWidget* pages);
    ~SettingsPage() override;

    QPushButton* connectButton(Side side) const { return boxes_[side].connect; }
    QPushButton* disconnectButton(Side side) const { return boxes_[side].disconnect; }
    // "OPÇÕES", beside the boxes: the connection's settings dialog.
    QPushButton* optionsButton(Side side) const { return boxes_[side].options; }

    // Connects anew to what the boxes name; a failure shows a warning and ends the handler
    // silently (ui::SilentAbort).
    void connectSource();
    void connectDestination();
    // The connection's settings dialog, on the server and database the boxes name; what is
    // saved is the connection's for its next login (it is closed when open).
    void openOptions(Side side);

    // The three labels the phone pass shows the phones of its row in, for as long as it runs.
    QVector<QLabel*> phoneLabels() const;

    // The server and the database the boxes name (the destination's "padrão" is "beleza").
    QString serverName(Side side) const;
    QString databaseName(Side side) const;
    // Whether the connection has logged in during this session, explicitly or implicitly.
    bool hasConnected(Side side) const { return boxes_[side].everConnected; }

  signals:
    // A connection has just logged in, explicitly or implicitly.
    void connectionOpened();

  private:
    struct Box {
        db::Connection* connection = nullptr;
        QGroupBox* group = nullptr;
        QPushButton* connect = nullptr;
        QPushButton* disconnect = nullptr;
        QLabel* status = nullptr;
        QLabel* databaseCaption = nullptr;
        QLineEdit* database = nullptr;
        QLabel* serverCaption = nullptr;
        QLineEdit* server = nullptr;
        QPushButton* options = nullptr;
        bool everConnected = false;
    };
    void build(Side side);
    // Says once, under the boxes and on stderr, what of the settings file this program does not
    // use (lines it cannot read, keys it does not know), as the window first logs in.
    void noteSettingsFile();

    Box boxes_[2];
    QLabel* settingsNotice_ = nullptr;
};
