#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <thread>

#include "connections.h"
#include "platform/db/connection.h"

// Servers of a test's own, for the faults no test may cause on the shared servers: a MariaDB
// server that is stopped, killed or started with other settings, and a port that accepts
// connections and never answers. Each cleans up after itself.
namespace testbed {

// A MariaDB server on a free loopback port with its data under /tmp, root without a password.
// Started by the constructor (throws std::runtime_error when it cannot start); killed and its
// data removed by the destructor.
class PrivateMariadb {
  public:
    // Whether it offers encrypted connections: with Tls::Offered it has a certificate for
    // "localhost" and 127.0.0.1 signed by an authority of its own (caFile()).
    enum class Tls { None, Offered };
    explicit PrivateMariadb(QStringList serverOptions = {}, Tls tls = Tls::None);
    ~PrivateMariadb();
    PrivateMariadb(const PrivateMariadb&) = delete;
    PrivateMariadb& operator=(const PrivateMariadb&) = delete;

    int port() const { return port_; }
    // Where it listens and who logs in (root, no password).
    Server server() const;
    // The authority that signed its certificate (Tls::Offered), as a PEM file.
    QString caFile() const;
    // A database loaded with tests/fixtures/destination.sql; returns its name.
    QString createDestination(const QString& name);
    // Runs SQL as root through the mariadb client; returns what it prints (tab-separated rows).
    QString sql(const QString& database, const QString& statements);
    // A connection named "Mirova" on this server, built from the site settings (so timeouts set
    // in the environment apply) with this server's port, not yet connected.
    std::unique_ptr<db::Connection> mirova(const QString& database) const;

    void pause();   // SIGSTOP: the server keeps its connections and answers nothing
    void resume();  // SIGCONT
    void kill();    // SIGKILL, and waits for the end
    void start();   // again, on the same data and port

  private:
    void makeCertificates();
    QString dir_;
    QString socket_;
    QStringList options_;
    int port_ = 0;
    QProcess server_;
};

// A loopback port that accepts every connection and never sends a byte, until destroyed.
class SilentPort {
  public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int port() const { return port_; }
    // Where it listens and who logs in (root, no password).
    Server server() const;
    // The authority that signed its certificate (Tls::Offered), as a PEM file.
    QString caFile() const;

  private:
    int listener_ = -1;
    int port_ = 0;
};

// A loopback port that relays every connection to a server's port, until told to stall: from
// then on the connections it holds pass nothing either way (their server seems to have stopped
// answering), while new connections are relayed again, unless told to hold those too. Each
// command has been carried out when it returns.
class StallingProxy {
  public:
    explicit StallingProxy(int targetPort);
    ~StallingProxy();
    StallingProxy(const StallingProxy&) = delete;
    StallingProxy& operator=(const StallingProxy&) = delete;
    int port() const { return port_; }
    // Where it listens and who logs in (root, no password).
    Server server() const;
    // The authority that signed its certificate (Tls::Offered), as a PEM file.
    QString caFile() const;
    void stall();
    // New connections are accepted and then pass nothing (a login that waits for its answer).
    void holdNew();
    // Every connection held passes again, what waited included; new ones are relayed.
    void release();
    // Closes every connection it holds (their server seems to have gone away).
    void cut();
    // The next COMMIT a client sends: passed on to the server, whose answer is then lost with
    // the connection (the server committed, the client cannot know); or, with `reaches` false,
    // the connection closed before the COMMIT reaches the server (nothing committed).
    void cutAtCommit(bool reaches);

  private:
    void relay();
    void command(char c);
    int target_;
    int listener_ = -1;
    int port_ = 0;
    int wake_[2] = {-1, -1};
    int done_[2] = {-1, -1};
    std::thread thread_;
};

// A port on which nothing listens (connections are refused at once).
int closedPort();

// An environment variable set for a scope, then put back as it was.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const QByteArray& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    QByteArray name_;
    QByteArray old_;
    bool wasSet_;
};

}  // namespace testbed
