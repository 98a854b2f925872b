#include "connection.h"

#include <QCoreApplication>
#include <QRegularExpression>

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
        if (!profile_.settingsProblem.isEmpty()) throw DbError(profile_.settingsProblem);
        doConnect();
    } catch (DbError& e) {
        e.setMessage(withoutPassword(e.message()));
        noteError(e);
        throw;
    }
    connected_ = true;
    lost_ = false;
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

void Connection::beginTransaction() {
    guarded([&] {
        ensureConnected();
        doBegin();
    });
    inTransaction_ = true;
}

void Connection::commit() {
    if (!inTransaction_) return;
    inTransaction_ = false;
    guarded([&] { doCommit(); });
}

void Connection::rollback() {
    if (!inTransaction_) return;
    inTransaction_ = false;
    // A link already lost has nothing to roll back: the server drops the transaction with it.
    if (!connected_ || lost_) return;
    guarded([&] { doRollback(); });
}

void Connection::doBegin() {
    throw DbError(QStringLiteral("%1 does not take transactions").arg(name_));
}

void Connection::doCommit() {
    throw DbError(QStringLiteral("%1 does not take transactions").arg(name_));
}

void Connection::doRollback() {
    throw DbError(QStringLiteral("%1 does not take transactions").arg(name_));
}

void Connection::closeIfLost() {
    if (lost_) disconnect();
}

void Connection::reconnect() {
    if (inTransaction_) {
        // Going on over a new link would commit every statement from here on by itself.
        //: A ligação com o servidor caiu no meio de uma transação; o servidor a desfez.
        DbError e(QCoreApplication::translate("db::Connection",
                                              "The link to the server was lost in the middle of "
                                              "a transaction; the server undid it"));
        e.setConnectionLost();
        e.setOrigin(name_);
        inTransaction_ = false;
        throw e;
    }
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

void Connection::noteError(DbError& e) {
    e.setOrigin(name_);
    if (e.connectionLost()) lost_ = true;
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
