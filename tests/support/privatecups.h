#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A print scheduler of the test's own: cupsd started in the foreground with its configuration,
// spool, logs and socket in a private folder, and one raw queue whose device is a backend that
// writes each job's bytes to a file. The shared system's spooler is never touched. Throws
// std::runtime_error (with the scheduler's log) when it does not come up.
class PrivateCups {
  public:
    explicit PrivateCups(const QString& queue);
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // The socket to point CUPS clients at (cupsSetServer / CUPS_SERVER).
    QString socket() const { return dir_.filePath(QStringLiteral("cups.sock")); }
    // Waits until the backend has written the job number `job` (1 for the first) and returns
    // its bytes; throws after a timeout.
    QByteArray waitForJob(int job, int timeoutMs = 20000) const;
    QString log() const;

  private:
    QTemporaryDir dir_;
    QProcess cupsd_;
};
