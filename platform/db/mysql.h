#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "connection.h"
#include "dberror.h"
#include "mysql_direct.h"

class QSqlError;

namespace db {

// The destination connection: MySQL/MariaDB through Qt Sql's MySQL driver, utf8mb4, autocommit,
// strict sql_mode (checked at connect), the profile's timeouts. Statements run again and again (a
// run's look-up and write on every row) go straight through the client library under the driver
// (mysql_direct.h), on the same connection.
// Server "localhost" is reached over TCP on the profile's port, never through the default socket.
class MysqlConnection : public Connection {
  public:
    MysqlConnection(QString name, Profile profile, QString password);
    ~MysqlConnection() override;

    std::unique_ptr<Cursor> openCursor(const Statement& st) override;
    std::unique_ptr<Cursor> execute(const Statement& st) override;
    QStringList primaryKey(const QString& table) override;
    QString quoteIdentifier(const QString& id) const override;

  protected:
    void doConnect() override;
    void doDisconnect() override;
    void doBegin() override;
    void doCommit() override;
    void doRollback() override;

  private:
    // A statement prepared once per connection, with the columns of its result once described
    // (the driver reads them when it prepares; they stay as they are for every execution).
    struct Prepared {
        QSqlQuery query;
        QVector<Column> columns;           // empty until first asked for
        DirectWrite write;                 // usable for a statement that returns no rows
        std::unique_ptr<DirectRead> read;  // for one that returns rows, once described
        bool readTried = false;
        const QVector<Column>& resultColumns();
    };

    Prepared& prepared(const QString& sql);
    void run(QSqlQuery& q, const Statement& st);
    static QString setUpSession(QSqlDatabase& sdb);  // empty, or what the server refused
    DbError failure(const QSqlError& e, qint64 elapsedMs) const;
    QString qtName_;
    QHash<QString, Prepared*> prepared_;
    QHash<QString, QStringList> keys_;
};

}  // namespace db
