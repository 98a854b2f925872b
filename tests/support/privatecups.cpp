/*
 * Starts a print scheduler of the test's own. The constructor lays out a temporary folder with
 * configuration, spool, cache, state, log and backend subfolders, writes the scheduler's files and
 * a shell backend, launches cupsd in the foreground and polls its Unix socket until it accepts.
 * The backend writes each job to a .part file and then renames it to out/job<N>, so waitForJob,
 * which polls for that name, only ever opens a whole job. log() reads the scheduler's error log
 * for failure messages. The destructor stops cupsd before the temporary folder, a member declared
 * earlier, is removed.
 */
#include "support/privatecups.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <cstring>
#include <stdexcept>

namespace {

// Throws when the file cannot be opened or is written short. Permissions are set only after close,
// so a file that its owner may not write is still filled first.
void write(const QString& path, const QByteArray& text, QFile::Permissions perms) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
    f.close();
    f.setPermissions(perms);
}

// True when something accepts connections on the Unix socket.
bool answers(const QString& path) {
    // A successful connect means the scheduler is listening, while a missing or refusing socket
    // gives false.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = path.toLocal8Bit();
    ::strncpy(addr.sun_path, p.constData(), sizeof(addr.sun_path) - 1);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return ok;
}

// Owner read and write only; the configuration files add read for group and others.
constexpr auto kPrivate = QFile::ReadOwner | QFile::WriteOwner;

}  // namespace

// QTemporaryDir replaces the XXXXXX with a unique suffix and removes the folder when it is
// destroyed.
PrivateCups::PrivateCups(const QString& queue)
    : dir_(QDir::temp().filePath(QStringLiteral("ic-cups-XXXXXX"))) {
    if (!dir_.isValid()) throw std::runtime_error("no temporary folder for cupsd");
    const QString d = dir_.path();
    // The scheduler drops privileges for jobs; every folder on the way must be passable.
    ::chmod(d.toLocal8Bit().constData(), 0755);
    for (const char* sub : {"conf", "spool", "spool/tmp", "cache", "state", "log", "bin",
                            "bin/backend", "bin/daemon", "out"})
        QDir(d).mkpath(QLatin1String(sub));
    const QByteArray D = d.toLocal8Bit();
    // Every path the scheduler uses lies inside the private folder, except DataDir, which reads
    // the system's shared data.
    write(d + "/conf/cups-files.conf",
          "ServerRoot " + D + "/conf\nRequestRoot " + D + "/spool\nTempDir " + D +
              "/spool/tmp\nCacheDir " + D + "/cache\nStateDir " + D + "/state\nServerBin " + D +
              "/bin\nDataDir /usr/share/cups\nAccessLog " + D + "/log/access_log\nErrorLog " + D +
              "/log/error_log\nPageLog " + D + "/log/page_log\nSystemGroup root\n",
          kPrivate | QFile::ReadGroup | QFile::ReadOther);
    // The scheduler listens only on a socket inside the folder, with no web interface and no
    // browsing, and the open policy lets unauthenticated requests such as pausing a queue through.
    write(d + "/conf/cupsd.conf",
          "Listen " + D +
              "/cups.sock\nLogLevel debug\nWebInterface No\nBrowsing No\n"
              "DefaultAuthType None\nMaxJobs 100\nPreserveJobFiles No\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n",
          kPrivate | QFile::ReadGroup | QFile::ReadOther);
    // The one queue is made the default printer, and its device URI hands the backend the out
    // folder.
    write(d + "/conf/printers.conf",
          "<DefaultPrinter " + queue.toLocal8Bit() + ">\nInfo test queue\nDeviceURI testfile:" + D +
              "/out\nState Idle\nAccepting Yes\nShared No\n</DefaultPrinter>\n",
          kPrivate);
    // The raw type and conversion files are taken from the system's configuration.
    for (const char* f : {"raw.types", "raw.convs"})
        QFile::copy(QStringLiteral("/etc/cups/") + f, d + "/conf/" + f);
    // The scheduler starts every backend through this helper of its own.
    QFile::link(QStringLiteral("/usr/lib/cups/daemon/cups-exec"), d + "/bin/daemon/cups-exec");
    // Owned by root and private, so the scheduler runs it as root: it may write anywhere here.
    write(d + "/bin/backend/testfile",
          "#!/bin/sh\n"
          "if [ $# -eq 0 ]; then echo 'direct testfile \"Unknown\" \"Test file\"'; exit 0; fi\n"
          "out=\"${DEVICE_URI#testfile:}/job$1\"\n"
          "if [ $# -ge 6 ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
          "mv \"$out.part\" \"$out\"\n",
          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Merging the channels puts the scheduler's own output into readAll for the startup error
    // message.
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground as this process's child, and -c and -s name the two
    // configuration files written above.
    cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                 {QStringLiteral("-f"), QStringLiteral("-c"), d + "/conf/cupsd.conf",
                  QStringLiteral("-s"), d + "/conf/cups-files.conf"});
    if (!cupsd_.waitForStarted(5000)) throw std::runtime_error("cupsd did not start");
    // The socket gets up to 15 s, checked every 100 ms; a scheduler that exits early ends the wait
    // at once.
    const QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
        if (answers(socket())) return;
        if (cupsd_.state() == QProcess::NotRunning) break;
        QThread::msleep(100);
    }
    // The message carries both the scheduler's output and its error log.
    throw std::runtime_error("cupsd did not come up:\n" + cupsd_.readAll().toStdString() +
                             log().toStdString());
}

PrivateCups::~PrivateCups() {
    if (cupsd_.state() != QProcess::NotRunning) {
        // A terminate request comes first, with 5 s to finish, before the kill; the last wait
        // reaps a killed process.
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(5000)) cupsd_.kill();
        cupsd_.waitForFinished(2000);
    }
}

// Polls every 100 ms for out/job<N> until the deadline, 20 s by default, runs out.
QByteArray PrivateCups::waitForJob(int job, int timeoutMs) const {
    const QString path = dir_.filePath(QStringLiteral("out/job%1").arg(job));
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) return f.readAll();
        QThread::msleep(100);
    }
    throw std::runtime_error("job " + std::to_string(job) + " never reached the backend\n" +
                             log().toStdString());
}

QString PrivateCups::log() const {
    QFile f(dir_.filePath(QStringLiteral("log/error_log")));
    // Empty while the scheduler has written no log yet.
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}
