#pragma once

#include <QVector>
#include <functional>

#include "platform/db/dberror.h"

class QWidget;
namespace db {
class Connection;
}

// Runs the window's event handlers, one at a time. An error a handler does not catch goes to the
// default error box; a silent abort, or a run stopped between two rows, ends it quietly. A
// handler asked for while one runs is refused, so none ever runs nested inside another. After
// every handler, a connection found lost is closed, so it shows as disconnected and the next
// action connects again.
// Also ends the program during a run: on a signal, or when the operator closes the window.
class HandlerGuard {
  public:
    HandlerGuard(QWidget* window, QVector<db::Connection*> connections);

    // Returns false when refused.
    bool run(const std::function<void()>& handler);
    bool busy() const { return busy_; }

    // Ends the program on a signal: a running handler's run stops at its next row boundary (a box
    // waiting for an answer is dismissed), then the connections log out, a line on stderr says
    // why, and the event loop ends with 128 + signo.
    void stopAndQuit(int signo);
    // The operator closes the window: true when it may close now. During a run, asks whether to
    // stop it, and closes the window once it has stopped.
    bool mayClose();

  private:
    void afterHandler();
    void finishQuit();

    QWidget* window_;
    QVector<db::Connection*> connections_;
    bool busy_ = false;
    bool runStopped_ = false;       // the last handler ended on a stop request
    db::Activity stoppedActivity_;  // and what it was running then
    bool closeAfterRun_ = false;    // the operator chose to stop the run and close
    int quitSignal_ = 0;
    bool quitting_ = false;
};
