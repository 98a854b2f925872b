#include "mysql.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>

#include "dberror.h"
#include "mysql_session.h"

namespace db {

namespace {

QAtomicInt connectionCounter;

// MySQL's own column type numbers, as the driver reports them in QSqlField::typeID().
enum MysqlType {
    kDecimal = 0,
    kTiny = 1,
    kShort = 2,
    kLong = 3,
    kFloat = 4,
    kDouble = 5,
    kTimestamp = 7,
    kLongLong = 8,
    kInt24 = 9,
    kDate = 10,
    kTime = 11,
    kDateTime = 12,
    kYear = 13,
    kNewDate = 14,
    kBit = 16,
    kNewDecimal = 246
};

Column columnOf(const QSqlField& f) {
    Column c;
    c.name = f.name();
    c.size = f.length() > 0 ? int(f.length()) : 0;
    switch (f.typeID()) {
        case kDecimal:
        case kNewDecimal:
            c.type = FieldType::Decimal;
            c.scale = f.precision() > 0 ? f.precision() : 0;
            break;
        case kTiny:
        case kShort:
        case kLong:
        case kLongLong:
        case kInt24:
        case kYear:
            c.type = FieldType::Integer;
            break;
        case kFloat:
        case kDouble:
            c.type = FieldType::Float;
            break;
        case kDate:
        case kNewDate:
            c.type = FieldType::Date;
            break;
        case kDateTime:
        case kTimestamp:
            c.type = FieldType::DateTime;
            break;
        case kTime:
            c.type = FieldType::Time;
            break;
        case kBit:
            c.type = FieldType::Integer;
            break;
        default:
            c.type =
                f.metaType().id() == QMetaType::QByteArray ? FieldType::Binary : FieldType::Text;
            break;
    }
    return c;
}

// The driver's value in the forms of value.h.
QVariant normalised(const QVariant& v, const Column& c) {
    if (!v.isValid() || v.isNull()) return QVariant();
    switch (c.type) {
        case FieldType::Decimal:
            if (v.typeId() == QMetaType::QString) return QVariant::fromValue(Decimal{v.toString()});
            return QVariant::fromValue(Decimal{QString::number(v.toDouble(), 'f', c.scale)});
        case FieldType::Float:
            return v.toDouble();
        case FieldType::Integer:
            return v.toLongLong();
        case FieldType::Date:
            return v.toDate();
        case FieldType::DateTime:
            return v.toDateTime();
        case FieldType::Time:
            return v.typeId() == QMetaType::QTime
                       ? v.toTime()
                       : QTime::fromString(v.toString(), QStringLiteral("HH:mm:ss"));
        case FieldType::Binary:
            return v.toByteArray();
        default:
            return v.toString();
    }
}

// A result read whole when it was run: destination results are small (look-ups) or wanted whole.
// Its columns are shared with its statement's: a run asks the same look-up once per row.
class MysqlCursor : public RowsInMemory {
  public:
    // Rows read straight through the client library, in the driver's types.
    MysqlCursor(QVector<QVector<QVariant>> rows, const QVector<Column>& columns)
        : RowsInMemory(columns) {
        rows_ = std::move(rows);
        for (QVector<QVariant>& row : rows_)
            for (int i = 0; i < row.size(); ++i) row[i] = normalised(row[i], columns_.at(i));
    }
    MysqlCursor(QSqlQuery& q, const QVector<Column>& columns) : RowsInMemory(columns) {
        while (q.next()) {
            QVector<QVariant> row(columns_.size());
            for (int i = 0; i < columns_.size(); ++i)
                row[i] = normalised(q.value(i), columns_.at(i));
            rows_.append(std::move(row));
        }
        if (q.lastError().isValid()) throw DbError(q.lastError().text());
    }
};

// Client errors that mean the link to the server is gone: server gone away, lost during a query
// (also what a read or write timeout gives), lost while reading, and killed by the server.
bool isLostLink(const QSqlError& e) {
    static const QStringList codes{QStringLiteral("2006"), QStringLiteral("2013"),
                                   QStringLiteral("2055"), QStringLiteral("1927")};
    return codes.contains(e.nativeErrorCode());
}

QVariant bindable(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Decimal>()) return v.value<Decimal>().text;
    return v;
}

}  // namespace

MysqlConnection::MysqlConnection(QString name, Profile profile, QString password)
    : Connection(std::move(name), std::move(profile), std::move(password)),
      qtName_(QStringLiteral("ic-mysql-%1").arg(connectionCounter.fetchAndAddRelaxed(1))) {}

MysqlConnection::~MysqlConnection() {
    if (connected()) disconnect();
    doDisconnect();
}

void MysqlConnection::doConnect() {
    doDisconnect();
    QSqlDatabase sdb = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), qtName_);
    // "localhost" would make the driver use the default Unix socket, which may belong to another
    // server; the profile's port is what counts, so go over TCP.
    const QString server = profile().server;
    sdb.setHostName(server.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0
                        ? QStringLiteral("127.0.0.1")
                        : server);
    sdb.setPort(profile().port > 0 ? profile().port : 3306);
    sdb.setDatabaseName(profile().database);
    sdb.setUserName(profile().username);
    sdb.setPassword(password_);
    const Timeouts& t = profile().timeouts;
    sdb.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                         "MYSQL_OPT_WRITE_TIMEOUT=%3")
                              .arg(t.connect)
                              .arg(t.read)
                              .arg(t.write));
    auto fail = [&](const QString& reason) {
        sdb.close();
        sdb = QSqlDatabase();
        QSqlDatabase::removeDatabase(qtName_);
        throw DbError(reason);
    };
    if (!sdb.open()) fail(sdb.lastError().text());
    const QString problem = setUpSession(sdb);
    if (!problem.isEmpty()) fail(problem);
}

QString MysqlConnection::setUpSession(QSqlDatabase& sdb) {
    QSqlQuery session(sdb);
    for (const QString& statement : {mysqlsession::setNames(), mysqlsession::setSqlMode()}) {
        if (!session.exec(statement))
            return QStringLiteral("The server refused \"%1\": %2")
                .arg(statement, session.lastError().text());
    }
    QStringList values;
    if (session.exec(mysqlsession::readBack()) && session.next())
        for (int i = 0; i < 4; ++i) values << session.value(i).toString();
    return mysqlsession::problemWith(values);
}

void MysqlConnection::doDisconnect() {
    qDeleteAll(prepared_);
    prepared_.clear();
    keys_.clear();
    if (QSqlDatabase::contains(qtName_)) {
        {
            QSqlDatabase sdb = QSqlDatabase::database(qtName_, false);
            sdb.close();
        }
        QSqlDatabase::removeDatabase(qtName_);
    }
}

const QVector<Column>& MysqlConnection::Prepared::resultColumns() {
    if (columns.isEmpty()) {
        const QSqlRecord rec = query.record();
        columns.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) columns.append(columnOf(rec.field(i)));
    }
    return columns;
}

MysqlConnection::Prepared& MysqlConnection::prepared(const QString& sql) {
    auto it = prepared_.find(sql);
    if (it != prepared_.end()) return **it;
    auto* p = new Prepared{QSqlQuery(QSqlDatabase::database(qtName_, false)), {}, {}, {}, false};
    QSqlQuery& q = p->query;
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    QElapsedTimer clock;
    clock.start();
    if (!q.prepare(sql)) {
        const DbError error = failure(q.lastError(), clock.elapsed());
        delete p;
        throw error;
    }
    // Bounded: statements built from assigned column sets are few per run.
    if (prepared_.size() > 200) {
        qDeleteAll(prepared_);
        prepared_.clear();
    }
    p->write = DirectWrite(q);
    prepared_.insert(sql, p);
    return *p;
}

DbError MysqlConnection::failure(const QSqlError& e, qint64 elapsedMs) const {
    DbError error(e.text());
    if (isLostLink(e)) {
        error.setConnectionLost();
        // The client gives up on a silent server with the same error as on a vanished one.
        const int limit = std::min(profile().timeouts.read, profile().timeouts.write);
        if (elapsedMs >= qint64(limit) * 1000 - 500)
            error.setMessage(QStringLiteral("The server did not answer within %1 s: %2")
                                 .arg(limit)
                                 .arg(e.text()));
    }
    return error;
}

void MysqlConnection::run(QSqlQuery& q, const Statement& st) {
    for (int i = 0; i < st.params.size(); ++i) q.bindValue(i, bindable(st.params[i]));
    QElapsedTimer clock;
    clock.start();
    if (!q.exec()) throw failure(q.lastError(), clock.elapsed());
}

std::unique_ptr<Cursor> MysqlConnection::openCursor(const Statement& st) {
    return guarded([&]() -> std::unique_ptr<Cursor> {
        ensureConnected();
        return withStatement(st.sql, [&]() -> std::unique_ptr<Cursor> {
            Prepared& p = prepared(st.sql);
            if (p.read) {
                QVector<QVector<QVariant>> rows;
                QSqlError e;
                QElapsedTimer clock;
                clock.start();
                if (!p.read->run(st.params, &rows, &e)) throw failure(e, clock.elapsed());
                return std::make_unique<MysqlCursor>(std::move(rows), p.resultColumns());
            }
            run(p.query, st);
            auto cursor = std::make_unique<MysqlCursor>(p.query, p.resultColumns());
            p.query.finish();
            // Described by the driver now: from the next execution on, read straight.
            if (!p.readTried && !p.columns.isEmpty()) {
                p.readTried = true;
                auto read = std::make_unique<DirectRead>(QSqlDatabase::database(qtName_, false),
                                                         st.sql, p.columns);
                if (read->usable()) p.read = std::move(read);
            }
            return cursor;
        });
    });
}

std::unique_ptr<Cursor> MysqlConnection::execute(const Statement& st) {
    return guarded([&]() -> std::unique_ptr<Cursor> {
        ensureConnected();
        return withStatement(st.sql, [&] {
            Prepared& p = prepared(st.sql);
            if (p.write.usable()) {
                QSqlError e;
                QElapsedTimer clock;
                clock.start();
                lastChange_ = {};
                if (!p.write.run(st.params, &e)) throw failure(e, clock.elapsed());
                const quint64 id = p.write.insertId();
                lastChange_ = {p.write.affectedRows(), id ? QVariant(qulonglong(id)) : QVariant()};
                return std::unique_ptr<Cursor>();
            }
            lastChange_ = {};
            run(p.query, st);
            lastChange_.rows = p.query.numRowsAffected();
            lastChange_.insertId = p.query.lastInsertId();
            std::unique_ptr<Cursor> cursor;
            if (p.query.isSelect())
                cursor = std::make_unique<MysqlCursor>(p.query, p.resultColumns());
            p.query.finish();
            return cursor;
        });
    });
}

void MysqlConnection::doBegin() {
    QSqlDatabase sdb = QSqlDatabase::database(qtName_, false);
    if (!sdb.transaction()) throw failure(sdb.lastError(), 0);
}

void MysqlConnection::doCommit() {
    QSqlDatabase sdb = QSqlDatabase::database(qtName_, false);
    if (!sdb.commit()) throw failure(sdb.lastError(), 0);
}

void MysqlConnection::doRollback() {
    QSqlDatabase sdb = QSqlDatabase::database(qtName_, false);
    if (!sdb.rollback()) throw failure(sdb.lastError(), 0);
}

QStringList MysqlConnection::primaryKey(const QString& table) {
    auto it = keys_.find(table);
    if (it != keys_.end()) return *it;
    return guarded([&] {
        ensureConnected();
        const QSqlIndex index = QSqlDatabase::database(qtName_, false).primaryIndex(table);
        QStringList names;
        for (int i = 0; i < index.count(); ++i) names << index.fieldName(i);
        keys_.insert(table, names);
        return names;
    });
}

QString MysqlConnection::quoteIdentifier(const QString& id) const {
    QString s = id;
    s.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}

}  // namespace db
