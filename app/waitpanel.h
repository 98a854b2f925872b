#pragma once

#include <QFrame>
#include <functional>

#include "platform/db/waiting.h"

class QLabel;
class QPushButton;

// Shown over the foot of the window while a call to a server keeps it waiting: which server and
// for how long, and a button that stops the run (cancelling the call). Meanwhile it lets the
// window's events through, so the window repaints and takes input; the window's handler guard
// still refuses a second handler. Stopping, by its button, by closing the window or by a signal,
// is runstop's request: a call cancelled by it ends the running handler as a stop between two
// rows does.
class WaitPanel : public QFrame, public db::WaitWatcher {
    Q_OBJECT
  public:
    // `handlerRunning` tells whether the window's guard runs a handler (which a stop may end).
    WaitPanel(QWidget* window, std::function<bool()> handlerRunning);
    ~WaitPanel() override;

    bool waiting(const QString& connection, qint64 elapsedMs) override;
    void waited() override;
    void cancelled() override;

    // A wait shorter than this lets the events through without showing the panel.
    static constexpr int kShowAfterMs = 300;

  private:
    std::function<bool()> handlerRunning_;
    QLabel* text_ = nullptr;
    QPushButton* stop_ = nullptr;
};
