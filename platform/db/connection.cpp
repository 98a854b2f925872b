#include "connection.h"

#include "query.h"

namespace db {

Connection::Connection(QString name, Profile profile, QString password)
    : name_(std::move(name)), profile_(std::move(profile)), password_(std::move(password)) {}

Connection::~Connection() {
    // Queries outlive nothing: the window destroys them first, but be safe.
    for (Query* q : queries_) q->closeForDisconnect();
}

void Connection::connect() {
    if (connected_) return;
    doConnect();
    connected_ = true;
    if (afterConnect) afterConnect();
}

void Connection::disconnect() {
    if (!connected_) return;
    const QVector<Query*> queries = queries_;
    for (Query* q : queries) q->closeForDisconnect();
    doDisconnect();
    connected_ = false;
    if (afterDisconnect) afterDisconnect();
}

void Connection::attach(Query* q) { queries_.append(q); }
void Connection::detach(Query* q) { queries_.removeAll(q); }

}  // namespace db
