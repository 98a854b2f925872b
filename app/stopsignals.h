#pragma once

#include <QObject>

class QSocketNotifier;

// SIGINT, SIGTERM and SIGHUP as a Qt signal. The handler only raises the stop request (so a run
// that lets no events through still stops at its next row) and writes the signal number into a
// pipe; the event loop reads it and emits received(). One instance per process.
class StopSignals : public QObject {
    Q_OBJECT

  public:
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // (Re)installs the handlers. The Firebird client library puts handlers of its own in place
    // when it attaches (ignoring SIGINT, crashing on SIGTERM), so this runs again after every
    // connect.
    static void install();

  signals:
    void received(int signo);

  private:
    void readPipe();

    QSocketNotifier* notifier_ = nullptr;
};
