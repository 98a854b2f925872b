#include "connection.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>

namespace db {

Connection::Connection(QString name, Profile profile, QString password)
    : name_(std::move(name)), profile_(std::move(profile)), password_(std::move(password)) {}

Connection::~Connection() {
    // The queries go before their connection; one left over still lets go of its results.
    for (ConnectionListener* l : listeners_) l->connectionClosing();
}

void Connection::connect() {
    if (connected_) return;
    try {
        if (!profile_.settingsProblem.isEmpty())
            throw DbError(ErrorKind::BadSetting, profile_.settingsProblem);
        doConnect();
    } catch (DbError& e) {
        e.setMessage(withoutPassword(e.message()));
        e.setAtConnect();
        noteError(e);
        throw;
    }
    connected_ = true;
    lost_ = false;
    lastUse_ = steadyMs();
    if (afterConnect) afterConnect();
}

void Connection::disconnect() {
    if (!connected_) return;
    const QVector<ConnectionListener*> listeners = listeners_;
    for (ConnectionListener* l : listeners) l->connectionClosing();
    doDisconnect();
    connected_ = false;
    lost_ = false;
    inTransaction_ = false;
    if (afterDisconnect) afterDisconnect();
}

void Connection::closeIfLost() {
    if (lost_) disconnect();
}

namespace {

// The transaction went with the link (or the connection was closed under it): whatever it wrote
// is not committed, and going on would write outside it.
DbError transactionGone() {
    //: A conexão caiu durante uma transação: nada do que ela gravou foi efetivado.
    DbError e(ErrorKind::Lost, QCoreApplication::translate(
                                   "Connection",
                                   "The link to the server went away during a transaction: nothing "
                                   "it wrote was committed"));
    e.setConnectionLost();
    return e;
}

// The session was to be kept (see keepSession) and went with the link.
DbError sessionGone() {
    //: A conexão caiu, e com ela a sessão que esta ação usa no servidor (as cópias de uma simulação vão junto); nada foi gravado no destino.
    DbError e(ErrorKind::Lost, QCoreApplication::translate(
                                   "Connection",
                                   "The link to the server went away, and with it the session this "
                                   "action uses on the server (a trial's copies go with it); "
                                   "nothing was written to the destination"));
    e.setConnectionLost();
    return e;
}

}  // namespace

void Connection::beginTransaction() {
    if (inTransaction_) {
        //: Já há uma transação aberta nesta conexão.
        const QString text = QCoreApplication::translate(
            "Connection", "A transaction is already open on this connection");
        throw DbError(text);
    }
    guarded([&] {
        ensureConnected();
        doBegin();
    });
    inTransaction_ = true;
}

void Connection::commit() {
    if (!inTransaction_) {
        //: Não há transação aberta para efetivar.
        const QString text =
            QCoreApplication::translate("Connection", "There is no open transaction to commit");
        throw DbError(text);
    }
    inTransaction_ = false;
    guarded([&] {
        if (lost_ || !connected_) throw transactionGone();
        try {
            doCommit();
        } catch (const DbError& e) {
            // A session left inside a refused transaction would take the next statements into it.
            if (!e.connectionLost()) dropTransaction();
            throw;
        }
    });
}

void Connection::rollback() {
    if (!inTransaction_) return;
    inTransaction_ = false;
    // A link that went away took its transaction with it.
    if (lost_ || !connected_) return;
    guarded([&] {
        try {
            doRollback();
        } catch (const DbError&) {
            // Logging in again gives a session without the transaction.
            lost_ = true;
            throw;
        }
    });
}

void Connection::dropTransaction() noexcept {
    try {
        doRollback();
    } catch (const DbError&) {
        // Logging in again gives a session without it.
        lost_ = true;
    }
}

void Connection::reconnect() {
    if (inTransaction_) throw transactionGone();
    if (keepSession_ && connected_) throw sessionGone();
    if (lost_ && connected_) {
        // Called from inside a query operation: the queries keep their (finished) results, and
        // only the link to the server is dropped before logging in again.
        doDisconnect();
        connected_ = false;
        lost_ = false;
        if (afterDisconnect) afterDisconnect();
    }
    connect();
}

qint64 Connection::steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Connection::reconnectWithin(int seconds) {
    const int connect = profile_.timeouts.connect;
    if (seconds > 0) profile_.timeouts.connect = std::min(connect, seconds);
    try {
        inTransaction_ = false;
        lost_ = true;
        reconnect();
    } catch (...) {
        profile_.timeouts.connect = connect;
        throw;
    }
    profile_.timeouts.connect = connect;
}

void Connection::checkIdleLink() {
    // Inside a transaction the link is never made anew: its next statement fails instead.
    if (inTransaction_ || doPing()) return;
    lost_ = true;
    if (keepSession_) throw sessionGone();
    try {
        reconnect();
    } catch (DbError& e) {
        //: A conexão com o servidor caiu enquanto estava ociosa e não pôde ser refeita: %1
        e.setMessage(QCoreApplication::translate("Connection",
                                                 "The link to the server went away while idle "
                                                 "and could not be made again: %1")
                         .arg(e.message()));
        throw;
    }
}

void Connection::setCallThread(CallThread* calls) {
    calls_ = calls;
    // Cancelled on request, the call's link was closed under it.
    calls_->onCancelled = [this] {
        DbError e(ErrorKind::Lost, QString());
        e.setConnectionLost();
        noteError(e);
    };
}

void Connection::resetSettings(const Profile& settings, const QString& password,
                               const QString& codepage, const Encryption& encryption) {
    disconnect();
    profile_.port = settings.port;
    profile_.username = settings.username;
    profile_.timeouts = settings.timeouts;
    profile_.settingsProblem = settings.settingsProblem;
    profile_.settingsSource = settings.settingsSource;
    profile_.settingsFileMissing = settings.settingsFileMissing;
    profile_.settingsFrom = settings.settingsFrom;
    password_ = password;
    setOptions(codepage, encryption);
}

void Connection::noteError(DbError& e) {
    describe(e);
    if (e.connectionLost()) lost_ = true;
}

void Connection::describe(DbError& e) const {
    if (!e.origin().isEmpty() && e.origin() != name_) return;
    e.setOrigin(name_);
    e.setEndpoint({profile_.providerName, profile_.server, profile_.port, profile_.database,
                   profile_.username, profile_.timeouts.connect, profile_.timeouts.read,
                   profile_.timeouts.write, profile_.settingsSource, profile_.settingsFileMissing,
                   profile_.settingsFrom});
}

QString Connection::withoutPassword(QString text) const {
    if (password_.isEmpty()) return text;
    if (password_.size() >= 3) return text.replace(password_, QStringLiteral("***"));
    // One or two characters are also parts of ordinary words: mask them where they stand alone.
    const QRegularExpression alone(QStringLiteral("(?<![\\p{L}\\p{N}])") +
                                   QRegularExpression::escape(password_) +
                                   QStringLiteral("(?![\\p{L}\\p{N}])"));
    return text.replace(alone, QStringLiteral("***"));
}

void Connection::attach(ConnectionListener* listener) {
    listeners_.append(listener);
}
void Connection::detach(ConnectionListener* listener) {
    listeners_.removeAll(listener);
}

}  // namespace db
