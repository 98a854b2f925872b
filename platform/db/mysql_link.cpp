#include "mysql_link.h"

#include <mariadb/mysql.h>
#include <mariadb/mysqld_error.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

#include "mysql_calls.h"
#include "mysql_errors.h"
#include "mysql_session.h"

namespace db {

namespace {

constexpr int kDefaultPort = 3306;

[[noreturn]] void noMemory() {
    //: Não há memória para uma conexão com o MariaDB.
    throw DbError(QCoreApplication::translate("MySQL", "No memory for a MariaDB connection"));
}

void setOptions(MYSQL* m, const Timeouts& t, const Encryption& e) {
    const unsigned tcp = MYSQL_PROTOCOL_TCP;
    mysql_optionsv(m, MYSQL_OPT_PROTOCOL, &tcp);
    const unsigned connect = unsigned(t.connect), read = unsigned(t.read),
                   write = unsigned(t.write);
    mysql_optionsv(m, MYSQL_OPT_CONNECT_TIMEOUT, &connect);
    mysql_optionsv(m, MYSQL_OPT_READ_TIMEOUT, &read);
    mysql_optionsv(m, MYSQL_OPT_WRITE_TIMEOUT, &write);
    mysql_optionsv(m, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // A link that went away must fail the next statement, not come back silently without the
    // session's settings (or in the middle of a transaction that went with it).
    const my_bool no = 0, yes = 1;
    mysql_optionsv(m, MYSQL_OPT_RECONNECT, &no);
    // The server may not make this program send it files.
    const unsigned noFiles = 0;
    mysql_optionsv(m, MYSQL_OPT_LOCAL_INFILE, &noFiles);
    mysql_optionsv(m, MYSQL_REPORT_DATA_TRUNCATION, &yes);
    // Statements are driven without blocking (mysql_calls.h); the login itself blocks, on a
    // thread of its own. The calls keep their own stack, roomy enough for encryption.
    const size_t callStack = 256 * 1024;
    if (mysql_optionsv(m, MYSQL_OPT_NONBLOCK, &callStack) != 0) noMemory();
    if (e.mode == Encryption::Mode::Disabled) return;
    // Asked for, the client encrypts when the server offers it and goes on in the clear when
    // it does not; with verification it refuses a server that does not.
    mysql_optionsv(m, MYSQL_OPT_SSL_ENFORCE, &yes);
    if (e.mode != Encryption::Mode::Required) return;
    mysql_optionsv(m, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &yes);
    if (!e.caFile.isEmpty()) {
        const QByteArray ca = e.caFile.toLocal8Bit();
        mysql_optionsv(m, MYSQL_OPT_SSL_CA, ca.constData());
    }
}

}  // namespace

MysqlLink::MysqlLink(const Profile& p, const QString& password, const Encryption& encryption) {
    mysql_ = mysql_init(nullptr);
    if (!mysql_) noMemory();
    try {
        setOptions(mysql_, p.timeouts, encryption);
    } catch (...) {
        mysql_close(mysql_);
        mysql_ = nullptr;
        throw;
    }
    const QByteArray host = p.server.toUtf8(), user = p.username.toUtf8(),
                     database = p.database.toUtf8();
    QByteArray secret = password.toUtf8();
    const unsigned port = unsigned(p.port > 0 ? p.port : kDefaultPort);
    QElapsedTimer clock;
    clock.start();
    const bool in =
        mysql_real_connect(mysql_, host.isEmpty() ? nullptr : host.constData(), user.constData(),
                           secret.constData(), database.isEmpty() ? nullptr : database.constData(),
                           port, nullptr, 0) != nullptr;
    secret.fill('\0');
    try {
        if (!in) {
            const DbError found = mysqlerror::error(mysql_errno(mysql_), mysql_error(mysql_),
                                                    clock.elapsed(), p.timeouts.connect);
            // Not yet logged in: a link that broke means the server was never reached (and there
            // is no link to mark lost).
            DbError e(found.kind() == ErrorKind::Lost ? ErrorKind::Unreachable : found.kind(),
                      found.message());
            e.setCode(found.code());
            e.setReason(found.reason());
            e.named() = found.named();
            if (e.kind() == ErrorKind::BadSetting &&
                encryption.mode == Encryption::Mode::Required) {
                //: O servidor %1:%2 não ofereceu a conexão cifrada e verificada que a
                //: configuração MIROVA_TLS=required exige: %3
                const QString text = QCoreApplication::translate(
                    "MySQL",
                    "The server %1:%2 did not give the encrypted, verified connection that the "
                    "setting MIROVA_TLS=required asks for: %3");
                e.setMessage(text.arg(p.server).arg(port).arg(e.message()));
            }
            throw e;
        }
        if (encryption.mode == Encryption::Mode::Required && !mysql_get_ssl_cipher(mysql_)) {
            //: O servidor %1:%2 não ofereceu conexão cifrada, que a configuração
            //: MIROVA_TLS=required exige.
            const QString text = QCoreApplication::translate(
                "MySQL",
                "The server %1:%2 did not offer an encrypted connection, which the setting "
                "MIROVA_TLS=required asks for");
            throw DbError(ErrorKind::BadSetting, text.arg(p.server).arg(port));
        }
        setUpSession(std::min(p.timeouts.read, p.timeouts.write));
    } catch (...) {
        mysql_close(mysql_);
        mysql_ = nullptr;
        throw;
    }
}

MysqlLink::~MysqlLink() {
    if (mysql_) mysql_close(mysql_);
}

void MysqlLink::fail(qint64 elapsedMs, int answerLimitS) {
    throw mysqlerror::error(mysql_errno(mysql_), mysql_error(mysql_), elapsedMs, answerLimitS);
}

void MysqlLink::exec(const QString& sql, int answerLimitS) {
    const QByteArray text = sql.toUtf8();
    QElapsedTimer clock;
    clock.start();
    if (mysqlcall::realQuery(mysql_, text.constData(), static_cast<unsigned long>(text.size())) !=
        0)
        fail(clock.elapsed(), answerLimitS);
    // A statement that unexpectedly returns rows must not leave them on the link.
    if (MYSQL_RES* rows = mysqlcall::storeResult(mysql_)) mysql_free_result(rows);
}

bool MysqlLink::ping() {
    return mysqlcall::ping(mysql_) == 0;
}

qint64 MysqlLink::sessionId() const {
    return qint64(mysql_thread_id(mysql_));
}

QStringList MysqlLink::firstRow(const QString& sql, int answerLimitS) {
    const QByteArray text = sql.toUtf8();
    QElapsedTimer clock;
    clock.start();
    if (mysqlcall::realQuery(mysql_, text.constData(), static_cast<unsigned long>(text.size())) !=
        0)
        fail(clock.elapsed(), answerLimitS);
    MYSQL_RES* rows = mysqlcall::storeResult(mysql_);
    if (!rows) {
        if (mysql_errno(mysql_) != 0) fail(clock.elapsed(), answerLimitS);
        return {};
    }
    QStringList out;
    if (MYSQL_ROW row = mysql_fetch_row(rows)) {
        const unsigned long* lengths = mysql_fetch_lengths(rows);
        for (unsigned i = 0; i < mysql_num_fields(rows); ++i)
            out << (row[i] ? QString::fromUtf8(row[i], qsizetype(lengths[i])) : QString());
    }
    mysql_free_result(rows);
    return out;
}

void MysqlLink::setUpSession(int answerLimitS) {
    auto refused = [](const QString& statement, DbError& e) {
        //: O servidor recusou "%1": %2
        e.setMessage(QCoreApplication::translate("MySQL", "The server refused \"%1\": %2")
                         .arg(statement, e.message()));
    };
    const QString mode = mysqlsession::setSqlMode();
    try {
        exec(mode, answerLimitS);
    } catch (DbError& e) {
        refused(mode, e);
        throw;
    }
    const QStringList zones = mysqlsession::timeZones();
    for (int i = 0; i < zones.size(); ++i) {
        const QString zone = mysqlsession::setTimeZone(zones[i]);
        try {
            exec(zone, answerLimitS);
            break;
        } catch (DbError& e) {
            // A zone name needs the server's time zone tables; the offset does not.
            if (e.code() == ER_UNKNOWN_TIME_ZONE && i + 1 < zones.size()) continue;
            refused(zone, e);
            throw;
        }
    }
    const QString problem =
        mysqlsession::problemWith(firstRow(mysqlsession::readBack(), answerLimitS));
    if (!problem.isEmpty()) throw DbError(problem);
    // A statement over this size would make the server drop the link: longer runs of rows are
    // split below it, and a single row over it is refused before it is sent.
    const QStringList packet =
        firstRow(QStringLiteral("SELECT @@max_allowed_packet"), answerLimitS);
    packetLimit_ = packet.isEmpty() ? 0 : packet[0].toLongLong();
}

}  // namespace db
