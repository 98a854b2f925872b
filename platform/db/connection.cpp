#include "connection.h"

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
    if (afterDisconnect) afterDisconnect();
}

void Connection::closeIfLost() {
    if (lost_) disconnect();
}

void Connection::reconnect() {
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
