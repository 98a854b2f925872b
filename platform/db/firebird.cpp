#include "firebird.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "dberror.h"
#include "firebird_api.h"
#include "firebird_charset.h"
#include "firebird_cursor.h"
#include "firebird_params.h"

namespace db {

using namespace fb;

struct FirebirdConnection::Impl {
    explicit Impl(const QString& codepageName)
        : charsets(std::make_shared<Charsets>(codepageName)) {}
    Attachment att;
    std::shared_ptr<Charsets> charsets;

    struct Prepared {
        std::unique_ptr<Transaction> tr;
        std::unique_ptr<StatementHandle> stmt;
        Sqlda out;
        int type = 0;  // isc_info_sql_stmt_*
    };
    Prepared prepare(const QString& sql, bool readOnly);
    void learnCharsets();
    std::unique_ptr<Cursor> run(Prepared p, const Statement& st);
};

namespace {

constexpr int kDefaultPort = 3050;

int statementType(isc_stmt_handle* stmt) {
    static const char kItems[] = {isc_info_sql_stmt_type};
    char buf[16];
    ISC_STATUS_ARRAY st;
    isc_dsql_sql_info(st, stmt, sizeof kItems, kItems, sizeof buf, buf);
    check(st);
    if (buf[0] != isc_info_sql_stmt_type) return 0;
    const short len = short(isc_vax_integer(buf + 1, 2));
    return int(isc_vax_integer(buf + 3, len));
}

// One item of the attachment's parameter block; its length is one byte, so a longer value
// would be cut without a word: refuse it instead.
void addDpb(std::string& dpb, char item, const QByteArray& value, const QString& what) {
    if (value.size() > 255)
        //: %1 tem mais de 255 bytes, o que o Firebird não aceita
        throw DbError(ErrorKind::BadSetting,
                      QCoreApplication::translate(
                          "Firebird", "The %1 is longer than 255 bytes, which Firebird cannot take")
                          .arg(what));
    dpb += item;
    dpb += char(value.size());
    dpb.append(value.constData(), size_t(value.size()));
}

void addDpbNumber(std::string& dpb, char item, int value) {
    dpb += item;
    dpb += char(4);
    for (int i = 0; i < 4; ++i) dpb += char((unsigned(value) >> (8 * i)) & 0xFF);
}

// The client's side of the server's WireCrypt setting; the two must agree (a client that
// requires encryption meets a server that disables it with a refusal, and the other way round).
QByteArray wireCryptConfig(Encryption::Mode mode) {
    switch (mode) {
        case Encryption::Mode::Disabled:
            return "WireCrypt = Disabled";
        case Encryption::Mode::Required:
            return "WireCrypt = Required";
        case Encryption::Mode::Enabled:
            break;
    }
    return "WireCrypt = Enabled";
}

// The source is only written by a grid's edits, each committed on its own.
[[noreturn]] void throwNoTransactions() {
    //: A conexão com o Firebird não oferece transações.
    throw DbError(QCoreApplication::translate(
        "Firebird", "The Firebird connection does not offer transactions"));
}

bool isPlainIdentifier(const QString& id) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return plain.match(id).hasMatch();
}

}  // namespace

FirebirdConnection::Impl::Prepared FirebirdConnection::Impl::prepare(const QString& sql,
                                                                     bool readOnly) {
    Prepared p;
    p.tr = std::make_unique<Transaction>();
    p.tr->start(&att.db, readOnly);
    p.stmt = std::make_unique<StatementHandle>();
    p.stmt->allocate(&att.db);
    p.out = makeSqlda(16);
    ISC_STATUS_ARRAY st;
    const QByteArray text = sql.toUtf8();
    isc_dsql_prepare(st, p.tr->handle(), p.stmt->handle(), 0, text.constData(), SQL_DIALECT_V6,
                     p.out.get());
    check(st);
    if (p.out->sqld > p.out->sqln) {
        p.out = makeSqlda(p.out->sqld);
        isc_dsql_describe(st, p.stmt->handle(), SQL_DIALECT_V6, p.out.get());
        check(st);
    }
    p.type = statementType(p.stmt->handle());
    return p;
}

void FirebirdConnection::Impl::learnCharsets() {
    static const QString kSql = QStringLiteral(
        "select rdb$character_set_id, trim(rdb$character_set_name) from rdb$character_sets");
    std::vector<std::pair<int, QString>> found;
    {
        auto cursor = run(prepare(kSql, true), Statement{kSql, {}});
        while (cursor->fetchRow()) {
        }
        for (int r = 0; r < cursor->fetchedRows(); ++r)
            found.emplace_back(cursor->value(r, 0).toInt(), cursor->value(r, 1).toString());
    }
    // A new table for the cursors to come: those still open point into the old one.
    auto fresh = std::make_shared<Charsets>(charsets->none().name());
    for (const auto& [id, name] : found) fresh->learn(id, name);
    charsets = std::move(fresh);
}

std::unique_ptr<Cursor> FirebirdConnection::Impl::run(Prepared p, const Statement& st) {
    ISC_STATUS_ARRAY status;
    const bool select =
        p.type == isc_info_sql_stmt_select || p.type == isc_info_sql_stmt_select_for_upd;
    const bool returnsRow = !select && p.out->sqld > 0;  // EXECUTE PROCEDURE, ... RETURNING
    if (!select && !returnsRow) {
        Params params;
        params.bind(&att.db, p.tr->handle(), p.stmt->handle(), st.params, *charsets);
        isc_dsql_execute(status, p.tr->handle(), p.stmt->handle(), SQL_DIALECT_V6, params.sqlda());
        check(status);
        p.stmt->drop();
        p.tr->commit();
        return nullptr;
    }
    Transaction* tr = p.tr.get();
    auto cursor = std::make_unique<FbCursor>(&att, std::move(p.tr), std::move(p.stmt),
                                             std::move(p.out), charsets);
    Params params;
    params.bind(&att.db, tr->handle(), cursor->statement().handle(), st.params, *charsets);
    if (select) {
        isc_dsql_execute(status, tr->handle(), cursor->statement().handle(), SQL_DIALECT_V6,
                         params.sqlda());
        check(status);
    } else {
        isc_dsql_execute2(status, tr->handle(), cursor->statement().handle(), SQL_DIALECT_V6,
                          params.sqlda(), cursor->output());
        check(status);
        cursor->storeFetchedRow();
        cursor->statement().drop();
        tr->commit();
        cursor->finish();
    }
    return cursor;
}

FirebirdConnection::FirebirdConnection(QString name, Profile profile, QString password,
                                       QString codepage, Encryption::Mode wireCrypt)
    : Connection(std::move(name), std::move(profile), std::move(password)),
      d(std::make_unique<Impl>(codepage)),
      codepage_(std::move(codepage)),
      wireCrypt_(wireCrypt) {
    d->att.calls = std::make_unique<CallThread>(this->name(), [this] {
        // As the watchdog does when a call outlasts its time: the call comes back at once with a
        // network error, and the attachment is gone.
        ISC_STATUS_ARRAY st;
        if (d->att.db) fb_cancel_operation(st, &d->att.db, fb_cancel_abort);
    });
    setCallThread(d->att.calls.get());
}

void FirebirdConnection::setOptions(const QString& codepage, const Encryption& encryption) {
    codepage_ = codepage;
    wireCrypt_ = encryption.mode;
    d->charsets = std::make_shared<Charsets>(codepage);
}

FirebirdConnection::~FirebirdConnection() {
    // The client library crashes in its exit handlers when an attachment is left open.
    doDisconnect();
}

void FirebirdConnection::doConnect() {
    // An attachment a refused logout left behind goes first.
    doDisconnect();
    if (!d->charsets->none().valid())
        //: A página de código '%1', para o texto sem conjunto de caracteres (charset NONE), não é conhecida
        throw DbError(ErrorKind::BadSetting,
                      QCoreApplication::translate("Firebird",
                                                  "Unknown code page '%1' for text in charset NONE")
                          .arg(codepage_));
    const Profile& p = profile();
    const QString target = p.server.isEmpty() ? p.database
                                              : QStringLiteral("%1/%2:%3")
                                                    .arg(p.server)
                                                    .arg(p.port ? p.port : kDefaultPort)
                                                    .arg(p.database);
    std::string dpb(1, char(isc_dpb_version1));
    if (!p.username.isEmpty())
        //: O nome de usuário
        addDpb(dpb, isc_dpb_user_name, p.username.toUtf8(),
               QCoreApplication::translate("Firebird", "user name"));
    //: A senha
    addDpb(dpb, isc_dpb_password, password_.toUtf8(),
           QCoreApplication::translate("Firebird", "password"));
    // Every text as stored; the cursors decode it by its column's charset (see Charsets).
    addDpb(dpb, isc_dpb_lc_ctype, "NONE", QStringLiteral("lc_ctype"));
    // Without it the client waits up to three minutes for a host that accepts and never answers.
    addDpbNumber(dpb, isc_dpb_connect_timeout, p.timeouts.connect);
    addDpb(dpb, isc_dpb_config, wireCryptConfig(wireCrypt_), QStringLiteral("WireCrypt"));

    // The login works on copies: given up, it goes on without this connection, and an
    // attachment it makes too late is detached where it was made.
    struct Attached {
        isc_db_handle db = 0;
        ISC_STATUS_ARRAY st{};
    };
    QElapsedTimer clock;
    clock.start();
    Attached attached;
    try {
        attached = d->att.calls->runAbandonable<Attached>(
            [path = target.toUtf8(), dpb]() mutable {
                Attached a;
                isc_attach_database(a.st, 0, path.constData(), &a.db, short(dpb.size()),
                                    dpb.data());
                std::fill(dpb.begin(), dpb.end(), '\0');
                if (failed(a.st) && a.db) {
                    ISC_STATUS_ARRAY ignored;
                    isc_detach_database(ignored, &a.db);
                    a.db = 0;
                }
                return a;
            },
            [](Attached& late) {
                if (!late.db) return;
                ISC_STATUS_ARRAY ignored;
                isc_detach_database(ignored, &late.db);
            });
    } catch (...) {
        std::fill(dpb.begin(), dpb.end(), '\0');
        throw;
    }
    std::fill(dpb.begin(), dpb.end(), '\0');
    const ISC_STATUS* st = attached.st;
    if (failed(st)) {
        DbError error = errorFrom(st);
        // Not yet attached: a network failure means the server was never reached, or (the
        // client gives up with the same codes) it took the connect timeout and never answered;
        // only the time it took tells the two apart.
        if (error.kind() == ErrorKind::Lost || error.kind() == ErrorKind::Unreachable) {
            constexpr qint64 kSlackMs = 500;  // the client's clock and ours start a little apart
            const bool late = clock.elapsed() + kSlackMs >= qint64(p.timeouts.connect) * 1000;
            error.setKind(late ? ErrorKind::TimedOut : ErrorKind::Unreachable);
            if (late) {
                //: O servidor não respondeu em %1 s ao conectar a %2
                error.setMessage(QCoreApplication::translate("Firebird",
                                                             "The server did not answer within "
                                                             "%1 s while connecting to %2")
                                     .arg(QString::number(p.timeouts.connect),
                                          p.server.isEmpty() ? p.database : target));
            }
        }
        throw error;
    }
    const isc_db_handle db = attached.db;
    d->att.db = db;
    d->att.origin = name();
    d->att.readTimeout = p.timeouts.read;
    d->att.writeTimeout = p.timeouts.write;
    d->att.noteError = [this](DbError& e) { noteError(e); };
    try {
        watched(d->att, p.timeouts.read, [&] { d->learnCharsets(); });
    } catch (...) {
        doDisconnect();
        throw;
    }
}

void FirebirdConnection::doDisconnect() {
    if (!d->att.db) return;
    // Logging out waits for the server too.
    auto detach = [&] {
        d->att.releaseLeftovers();
        d->att.finishCursors();
        ISC_STATUS_ARRAY st;
        isc_detach_database(st, &d->att.db);
    };
    try {
        d->att.calls->run(detach);
    } catch (const DbError&) {
        // Refused while a call is on its way: nothing else may touch the attachment meanwhile.
        return;
    }
    d->att.db = 0;
}

std::unique_ptr<Cursor> FirebirdConnection::openCursor(const Statement& st) {
    return guarded([&]() -> std::unique_ptr<Cursor> {
        ensureConnected();
        // Prepared and run in one call: a statement handle or transaction never ends on the
        // caller's thread, where letting it go would wait for the server.
        bool read = true;
        std::unique_ptr<Cursor> rows = withStatement(st.sql, [&] {
            return watched(d->att, d->att.readTimeout, [&]() -> std::unique_ptr<Cursor> {
                Impl::Prepared p = d->prepare(st.sql, true);
                read = p.type == isc_info_sql_stmt_select ||
                       p.type == isc_info_sql_stmt_select_for_upd;
                if (!read) return nullptr;
                return d->run(std::move(p), st);
            });
        });
        // Not a read after all: run it where it may write.
        if (!read) return execute(st);
        return rows;
    });
}

std::unique_ptr<Cursor> FirebirdConnection::execute(const Statement& st) {
    return guarded([&] {
        ensureConnected();
        return withStatement(st.sql, [&] {
            return watched(d->att, d->att.writeTimeout,
                           [&] { return d->run(d->prepare(st.sql, false), st); });
        });
    });
}

void FirebirdConnection::doBegin() {
    throwNoTransactions();
}

void FirebirdConnection::doCommit() {
    throwNoTransactions();
}

void FirebirdConnection::doRollback() {
    throwNoTransactions();
}

bool FirebirdConnection::doPing() {
    if (!d->att.db) return false;
    try {
        return watched(d->att, d->att.readTimeout, [&] {
            ISC_STATUS_ARRAY st;
            fb_ping(st, &d->att.db);
            return !failed(st);
        });
    } catch (const DbError&) {
        return false;
    }
}

QStringList FirebirdConnection::primaryKey(const QString& table) {
    static const QString kSql = QStringLiteral(
        "select trim(s.rdb$field_name) from rdb$relation_constraints c "
        "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
        "where c.rdb$constraint_type = 'PRIMARY KEY' and c.rdb$relation_name = ? "
        "order by s.rdb$field_position");
    // Unquoted names are stored upper-cased; a quoted one as written.
    QStringList names;
    if (table.startsWith(QLatin1Char('"')) && table.endsWith(QLatin1Char('"')) &&
        table.size() >= 2) {
        names
            << table.mid(1, table.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    } else {
        names << table.toUpper();
        if (table != table.toUpper()) names << table;
    }
    for (const QString& name : names) {
        auto cursor = openCursor(Statement{kSql, {name}});
        QStringList key;
        for (int r = 0; cursor->fetchRow(); ++r) key << cursor->value(r, 0).toString();
        if (!key.isEmpty()) return key;
    }
    return {};
}

QString FirebirdConnection::quoteIdentifier(const QString& id) const {
    if (isPlainIdentifier(id)) return id;
    return QLatin1Char('"') + QString(id).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

void prepareFirebirdClient() {
    static std::once_flag once;
    std::call_once(once, [] {
        // A parameter block the client refuses as it reads it: the attachment fails before any
        // name is looked up or any link made, the set-up done.
        const char unreadable[] = {char(0x63), char(1), char(1), 'x'};
        ISC_STATUS_ARRAY st;
        isc_db_handle db = 0;
        isc_attach_database(st, 0, "localhost:unused", &db, short(sizeof unreadable), unreadable);
        if (db) isc_detach_database(st, &db);
    });
}

}  // namespace db
