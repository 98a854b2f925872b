/*
 * Fixtures that let a test control servers and network conditions. PrivateMariadb bootstraps a
 * throwaway MariaDB server in its own directory on a free loopback port, optionally with TLS
 * certificates, waits until it answers, and can pause, resume or kill it; its destructor removes
 * everything. SilentPort accepts connections that never answer. StallingProxy relays TCP between
 * clients and a target port on a thread of its own and, on command, stalls links, holds new ones,
 * cuts them, or loses a COMMIT or its answer. closedPort gives a port nothing listens on, and
 * ScopedEnv sets an environment variable for a scope.
 */
#include "servers.h"

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <atomic>
#include <cstring>
#include <stdexcept>

#include "tools.h"

namespace testbed {
namespace {

[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

// A loopback socket bound to a port the system picks; listening when asked.
int boundSocket(int* port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) fail(QStringLiteral("cannot create a socket"));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for a free port; getsockname then reads back the number it gave.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // On either failure the socket is closed before throwing, so no descriptor is left open.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        fail(QStringLiteral("cannot bind a loopback port"));
    }
    *port = ntohs(addr.sin_port);
    return fd;
}

// Servers bootstrapping side by side must not share temporary files.
QProcessEnvironment withTmpDir(const QString& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), dir);
    return env;
}

// Numbers each server this process makes, so two servers in one test get different directories;
// fetch_add keeps the numbers distinct across threads.
std::atomic<int> serverCounter{0};

}  // namespace

PrivateMariadb::PrivateMariadb(QStringList serverOptions, Tls tls)
    : options_(std::move(serverOptions)) {
    // The process id and the counter make the name, so test programs running side by side do not
    // collide; anything an earlier process with the same id left is removed first.
    dir_ = QStringLiteral("/tmp/ic-mariadb-%1-%2")
               .arg(QCoreApplication::applicationPid())
               .arg(serverCounter.fetch_add(1));
    QDir(dir_).removeRecursively();
    if (!QDir().mkpath(dir_ + QStringLiteral("/data")) ||
        !QDir().mkpath(dir_ + QStringLiteral("/tmp")))
        fail(QStringLiteral("cannot create ") + dir_);
    socket_ = dir_ + QStringLiteral("/mysqld.sock");
    // --no-defaults keeps the machine's option files out; root is set to log in by password rather
    // than by the system account, matching server(), which gives root with no password.
    runTool(
        QStringLiteral("mariadb-install-db"),
        {QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dir_ + "/data",
         QStringLiteral("--user=root"), QStringLiteral("--auth-root-authentication-method=normal"),
         QStringLiteral("--skip-test-db")},
        {}, QStringLiteral("preparing a private MariaDB server"),
        withTmpDir(dir_ + QStringLiteral("/tmp")));
    // A free port is found by binding a socket and closing it; mariadbd then listens on that
    // number.
    const int fd = boundSocket(&port_);
    ::close(fd);
    // Certificates are made before start() so the server's options can point at them.
    if (tls == Tls::Offered) {
        makeCertificates();
        options_ << QStringLiteral("--ssl-ca=") + caFile()
                 << QStringLiteral("--ssl-cert=") + dir_ + QStringLiteral("/server.pem")
                 << QStringLiteral("--ssl-key=") + dir_ + QStringLiteral("/server.key");
    }
    start();
}

void PrivateMariadb::makeCertificates() {
    // An authority of its own, and a certificate it signs for the names a client reaches the
    // server by on this machine.
    const QString d = dir_ + u'/';
    auto openssl = [&](const QStringList& args) {
        runTool(QStringLiteral("openssl"), args, {},
                QStringLiteral("making the private server's certificates"));
    };
    // A self-signed authority valid for two days, its key left unencrypted by -nodes so no
    // passphrase is asked.
    openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
             d + QStringLiteral("ca.key"), QStringLiteral("-out"), caFile(),
             QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=ImportaCaldrin test CA")});
    // The server's own key and a signing request for the name localhost.
    openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-keyout"), d + QStringLiteral("server.key"),
             QStringLiteral("-out"), d + QStringLiteral("server.csr"), QStringLiteral("-subj"),
             QStringLiteral("/CN=localhost")});
    // The extension file adds the alternative names, so a client checking the host accepts both
    // localhost and 127.0.0.1.
    QFile names(d + QStringLiteral("names.ext"));
    if (!names.open(QIODevice::WriteOnly) ||
        names.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n") < 0)
        fail(QStringLiteral("cannot write ") + names.fileName());
    names.close();
    // The authority signs the request; -CAcreateserial creates the serial file openssl needs on
    // the first signing.
    openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
             d + QStringLiteral("server.csr"), QStringLiteral("-CA"), caFile(),
             QStringLiteral("-CAkey"), d + QStringLiteral("ca.key"),
             QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
             d + QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("2"),
             QStringLiteral("-extfile"), names.fileName()});
}

QString PrivateMariadb::caFile() const {
    return dir_ + QStringLiteral("/ca.pem");
}

Server PrivateMariadb::server() const {
    Server s;
    s.port = port_;
    s.user = QStringLiteral("root");
    return s;
}

PrivateMariadb::~PrivateMariadb() {
    // A server left paused is continued before it is killed and waited for; the directory, data
    // included, goes afterwards.
    if (server_.state() != QProcess::NotRunning) {
        ::kill(pid_t(server_.processId()), SIGCONT);
        kill();
    }
    QDir(dir_).removeRecursively();
}

void PrivateMariadb::start() {
    server_.setProgram(QStringLiteral("/usr/sbin/mariadbd"));
    // Every file the server writes lives under dir_; the caller's options and the TLS ones are
    // appended after these defaults.
    server_.setArguments(
        QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dir_ + "/data",
                    QStringLiteral("--socket=") + socket_, QStringLiteral("--port=%1").arg(port_),
                    QStringLiteral("--bind-address=127.0.0.1"),
                    QStringLiteral("--pid-file=") + dir_ + "/mariadbd.pid",
                    QStringLiteral("--log-error=") + dir_ + "/error.log",
                    QStringLiteral("--tmpdir=") + dir_ + "/tmp", QStringLiteral("--user=root"),
                    QStringLiteral("--character-set-server=utf8mb4"),
                    QStringLiteral("--collation-server=utf8mb4_general_ci"),
                    QStringLiteral("--lower-case-table-names=0"),
                    QStringLiteral("--innodb-buffer-pool-size=32M"),
                    QStringLiteral("--skip-log-bin")} +
        options_);
    // The server goes with the test program, however that ends.
    server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    server_.setStandardOutputFile(dir_ + QStringLiteral("/stdout.log"));
    server_.setStandardErrorFile(dir_ + QStringLiteral("/stderr.log"));
    // waitForStarted only shows the process launched; readiness is found by pinging below.
    server_.start();
    if (!server_.waitForStarted(10000)) fail(QStringLiteral("cannot run mariadbd"));
    // Up to 600 pings about 100 ms apart, each allowed up to 5 s; if mariadbd exits the loop stops
    // early and the error log is reported.
    for (int i = 0; i < 600; ++i) {
        if (server_.state() == QProcess::NotRunning) break;
        QProcess ping;
        ping.start(QStringLiteral("mariadb-admin"),
                   {QStringLiteral("--no-defaults"), QStringLiteral("--protocol=TCP"),
                    QStringLiteral("-h127.0.0.1"), QStringLiteral("-P%1").arg(port_),
                    QStringLiteral("-uroot"), QStringLiteral("--connect-timeout=2"),
                    QStringLiteral("ping")});
        if (ping.waitForFinished(5000) && ping.exitStatus() == QProcess::NormalExit &&
            ping.exitCode() == 0)
            return;
        QThread::msleep(100);
    }
    // The last 2000 bytes of error.log go into the exception, so the server's reason shows in the
    // test output.
    QFile log(dir_ + QStringLiteral("/error.log"));
    log.open(QIODevice::ReadOnly);
    fail(QStringLiteral("the private MariaDB server did not start: ") +
         QString::fromUtf8(log.readAll().right(2000)));
}

namespace {

// Whether every thread of the process has stopped: SIGSTOP is delivered to each thread as it
// next runs, which on a busy machine can come after the test's next statement.
bool allThreadsStopped(qint64 pid) {
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // No task entries, as when the process is gone, counts as not stopped.
    if (ids.isEmpty()) return false;
    for (const QString& id : ids) {
        QFile stat(tasks.filePath(id + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        // "pid (name) S ...": the state follows the name's closing parenthesis.
        const QByteArray line = stat.readAll();
        // The last parenthesis is taken because the name itself may hold one; the state is two
        // characters after it, past the space.
        const int close = line.lastIndexOf(')');
        if (close < 0 || close + 2 >= line.size()) return false;
        const char state = line.at(close + 2);
        // 'T' is a stop by signal and 't' a stop under tracing; any other state means a thread
        // still runs.
        if (state != 'T' && state != 't') return false;
    }
    return true;
}

}  // namespace

// Sends SIGSTOP, then polls every 2 ms until every thread shows stopped, giving up after 5 s
// without an error.
void PrivateMariadb::pause() {
    const qint64 pid = server_.processId();
    ::kill(pid_t(pid), SIGSTOP);
    QElapsedTimer waited;
    waited.start();
    while (!allThreadsStopped(pid) && waited.elapsed() < 5000) QThread::msleep(2);
}
void PrivateMariadb::resume() {
    ::kill(pid_t(server_.processId()), SIGCONT);
}

// SIGKILL, then waits up to 30 s for the process to end.
void PrivateMariadb::kill() {
    server_.kill();
    server_.waitForFinished(30000);
}

// The statements run through mariadbCli as the root user server() gives.
QString PrivateMariadb::sql(const QString& database, const QString& statements) {
    return mariadbCli(server(), database, statements);
}

QString PrivateMariadb::createDestination(const QString& name) {
    // The database gets the same character set and collation as the server's defaults before the
    // fixture's schema is loaded into it.
    sql({}, QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci")
                .arg(name));
    sql(name, readFixture(QStringLiteral("destination.sql")));
    return name;
}

std::unique_ptr<db::Connection> PrivateMariadb::mirova(const QString& database) const {
    return testbed::mirova(database, server());
}

SilentPort::SilentPort() {
    listener_ = boundSocket(&port_);
    // Listening is enough: the system completes every connection and nothing ever reads or writes.
    if (::listen(listener_, 16) != 0) fail(QStringLiteral("cannot listen on a loopback port"));
}

SilentPort::~SilentPort() {
    ::close(listener_);
}

// wake_ carries one-letter commands to the relay thread and done_ carries each back once applied;
// the thread starts last, after every descriptor it polls exists.
StallingProxy::StallingProxy(int targetPort) : target_(targetPort) {
    listener_ = boundSocket(&port_);
    if (::listen(listener_, 16) != 0 || ::pipe(wake_) != 0 || ::pipe(done_) != 0)
        fail(QStringLiteral("cannot set up the relay"));
    thread_ = std::thread([this] { relay(); });
}

// 'q' ends the relay loop; the thread is joined before the descriptors it polls are closed.
StallingProxy::~StallingProxy() {
    const char quit = 'q';
    [[maybe_unused]] const auto n = ::write(wake_[1], &quit, 1);
    thread_.join();
    ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
    ::close(done_[0]);
    ::close(done_[1]);
}

// Blocks on done_ until the relay thread has applied the command and echoed it, so the test's next
// step already sees the new state.
void StallingProxy::command(char c) {
    [[maybe_unused]] const auto n = ::write(wake_[1], &c, 1);
    char ack = 0;
    [[maybe_unused]] const auto m = ::read(done_[0], &ack, 1);
}

void StallingProxy::stall() {
    command('s');
}

void StallingProxy::holdNew() {
    command('h');
}

void StallingProxy::release() {
    command('r');
}

void StallingProxy::cut() {
    command('c');
}

// 'A' lets the next COMMIT reach the server but drops its answer and cuts the link; 'B' cuts the
// link without sending the COMMIT.
void StallingProxy::cutAtCommit(bool reaches) {
    command(reaches ? 'A' : 'B');
}

void StallingProxy::relay() {
    struct Pair {
        int client;
        int server;
        bool stalled = false;
        bool dropAnswer = false;  // the server's next answer is lost with the connection
    };
    std::vector<Pair> pairs;
    // While set, each new pair starts stalled.
    bool holdNew = false;
    char commitCut = 0;  // 'A' or 'B' while armed (see cutAtCommit)
    // A COMMIT sent as a whole packet of its own: the header, COM_QUERY, the text.
    const auto isCommit = [](const char* buf, ssize_t n) {
        static const char kCommit[] =
            "\x07\x00\x00\x00\x03"
            "COMMIT";
        // Only a read of exactly eleven bytes can match: the first three and last seven are
        // compared with kCommit and the byte between is skipped. A COMMIT split across reads or
        // sent along with other data passes through untouched.
        return n == 11 && std::memcmp(buf, kCommit, 3) == 0 &&
               std::memcmp(buf + 4, kCommit + 4, 7) == 0;
    };
    for (;;) {
        // The poll set is rebuilt every round; stalled pairs are left out, so their data waits
        // unread in the kernel until released.
        std::vector<pollfd> fds{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const Pair& p : pairs) {
            if (p.stalled) continue;
            fds.push_back({p.client, POLLIN, 0});
            fds.push_back({p.server, POLLIN, 0});
        }
        // A failed poll, such as one interrupted by a signal, is simply retried.
        if (::poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents & POLLIN) {
            char c = 0;
            if (::read(wake_[0], &c, 1) != 1) continue;
            if (c == 'q') break;
            // 's' stalls and 'r' releases every existing pair; 'h' and 'r' also set holdNew, so
            // 'r' both frees current pairs and stops holding new ones.
            if (c == 's' || c == 'r')
                for (Pair& p : pairs) p.stalled = c == 's';
            if (c == 'h' || c == 'r') holdNew = c == 'h';
            // Armed for one COMMIT only: commitCut is cleared when that COMMIT is met.
            if (c == 'A' || c == 'B') commitCut = c;
            // Every pair is closed at once, so both the client and the server see their link drop.
            if (c == 'c') {
                for (const Pair& p : pairs) {
                    ::close(p.client);
                    ::close(p.server);
                }
                pairs.clear();
            }
            // The echo lets command() return.
            [[maybe_unused]] const auto n = ::write(done_[1], &c, 1);
            // The descriptors polled may have changed.
            continue;
        }
        if (fds[1].revents & POLLIN) {
            const int client = ::accept(listener_, nullptr, nullptr);
            const int server = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            addr.sin_port = htons(uint16_t(target_));
            if (client >= 0 && server >= 0 &&
                ::connect(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
                // A new pair starts stalled when holdNew is set.
                pairs.push_back({client, server, holdNew});
            } else {
                if (client >= 0) ::close(client);
                if (server >= 0) ::close(server);
            }
        }
        // Pairs to close are collected and closed after the scan, since erasing from pairs inside
        // the loop over it would break that loop.
        std::vector<int> closed;
        for (size_t i = 2; i < fds.size(); ++i) {
            // Hang-ups and errors are read too: read then returns zero or less and the pair is
            // closed below.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const int from = fds[i].fd;
            for (Pair& p : pairs) {
                if (p.client != from && p.server != from) continue;
                const int to = from == p.client ? p.server : p.client;
                char buf[16384];
                const ssize_t n = ::read(from, buf, sizeof buf);
                // Once the COMMIT has gone through, the server's next data is discarded and the
                // pair closed, so the client loses its link without the answer.
                if (n > 0 && from == p.server && p.dropAnswer) {
                    closed.push_back(from);
                    continue;
                }
                if (n > 0 && from == p.client && commitCut && isCommit(buf, n)) {
                    const char how = commitCut;
                    commitCut = 0;
                    // 'B': the COMMIT never reaches the server.
                    if (how == 'B') {
                        closed.push_back(from);
                        continue;
                    }
                    // 'A': this COMMIT is still forwarded by the send below.
                    p.dropAnswer = true;
                }
                // End of stream, a read error or a short send closes the pair; MSG_NOSIGNAL keeps
                // a closed peer from raising SIGPIPE.
                if (n <= 0 || ::send(to, buf, size_t(n), MSG_NOSIGNAL) != n) closed.push_back(from);
            }
        }
        // Both sides of one pair may be in closed; after the first erases the pair, the second
        // finds nothing.
        for (int fd : closed) {
            for (auto it = pairs.begin(); it != pairs.end(); ++it) {
                if (it->client != fd && it->server != fd) continue;
                ::close(it->client);
                ::close(it->server);
                pairs.erase(it);
                break;
            }
        }
    }
    // Pairs still open when 'q' arrives are closed here.
    for (const Pair& p : pairs) {
        ::close(p.client);
        ::close(p.server);
    }
}

// Bound, then closed without listening, so a connection to this port is refused.
int closedPort() {
    int port = 0;
    ::close(boundSocket(&port));
    return port;
}

// Keeps whether the variable was set and its value, so the destructor can put back either.
ScopedEnv::ScopedEnv(const char* name, const QByteArray& value)
    : name_(name), old_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
    qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
    // A variable that was set, even to an empty value, comes back as it was; one that was unset is
    // removed again.
    if (wasSet_)
        qputenv(name_.constData(), old_);
    else
        qunsetenv(name_.constData());
}

}  // namespace testbed
