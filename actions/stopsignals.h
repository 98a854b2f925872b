#pragma once

#include <QObject>
#include <QString>

#include "platform/db/dberror.h"

class QSocketNotifier;

// SIGINT, SIGTERM and SIGHUP as a Qt signal. The handler only raises the stop request with the
// signal's number (so a run that lets no events through still stops at its next row, and a door
// without an event loop knows why) and writes the signal number into a pipe; an event loop reads
// it and emits received(). One instance per process.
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

// The line either door writes on stderr as the program ends on a signal: which signal, whether a
// run stopped between two rows and what of it stays written (an import's rows; nothing of a
// trial; nothing a comparison that writes nothing), and that the connections are closed.
QString stoppedLine(int signo, bool runStopped, const db::Activity& stopped = {});
