/*
 * Turns libfbclient status vectors into DbError values and owns the transaction and statement
 * handles that the connection and its cursors share. errorFrom splits a status into entries, each
 * a code with its arguments. The first kMeanings row whose code appears anywhere among them sets
 * the kind and reason, and namedIn pulls the table, column, constraint or value that those
 * arguments name. Transaction and StatementHandle set their handle back to zero after any failure,
 * commit, rollback or drop, so the later call from the destructor does nothing.
 */
#include "firebird_api.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <vector>

#include "dberror.h"
#include "firebird_charset.h"

namespace db::fb {

namespace {

// A text of the server's: UTF-8 when it reads as such, else the stored bytes of text without a
// charset (an exception's message, say), read as the default code page of such text.
QString serverText(const char* bytes, qsizetype n) {
    // decodeUtf8 reports whether the bytes are valid UTF-8; only when they are not does the text
    // go to decodeWin1252.
    QString text;
    if (decodeUtf8(bytes, n, &text)) return text;
    return decodeWin1252(bytes, n);
}

// Form for NUL-terminated buffers; the length comes from strlen.
QString serverText(const char* bytes) {
    return serverText(bytes, qsizetype(std::strlen(bytes)));
}

}  // namespace

// fb_interpret moves p past one message each time it is called and returns 0 once none is left.
// Each line is trimmed and limited to the 1024-byte buffer.
QString statusText(const ISC_STATUS* status) {
    QStringList lines;
    const ISC_STATUS* p = status;
    char buf[1024];
    while (fb_interpret(buf, sizeof buf, &p) > 0) lines << serverText(buf).trimmed();
    return lines.join(QStringLiteral(" - "));
}

namespace {

// What a status code says: what a program does about it (the kind) and what exactly failed (the
// reason, for the operator's sentence), for the codes that say something. Earlier rows win: a
// failed login also carries the generic network code, a truncated text the generic arithmetic
// one, a row another transaction holds the generic deadlock one.
struct CodeMeaning {
    ISC_STATUS code;
    ErrorKind kind;
    Reason reason;
};
// errorFrom reads this table from top to bottom and keeps the first row whose code appears
// anywhere in the status, not the first code in status order. Moving a row changes which kind
// wins. A status that matches no row keeps the DbError's default kind and reason.
constexpr CodeMeaning kMeanings[] = {
    {isc_login, ErrorKind::LoginRefused, Reason::BadLogin},
    {isc_net_lookup_err, ErrorKind::Unreachable, Reason::UnknownHost},
    {isc_host_unknown, ErrorKind::Unreachable, Reason::UnknownHost},
    {isc_net_connect_err, ErrorKind::Unreachable, Reason::NoAnswer},
    {isc_connect_reject, ErrorKind::Unreachable, Reason::ConnectRejected},
    {isc_io_open_err, ErrorKind::NotFound, Reason::CannotOpen},
    {isc_io_access_err, ErrorKind::NotFound, Reason::CannotOpen},
    {isc_unavailable, ErrorKind::NotFound, Reason::CannotOpen},
    {isc_conf_access_denied, ErrorKind::NotFound, Reason::CannotOpen},
    {isc_wrong_ods, ErrorKind::NotFound, Reason::ServerVersion},
    {isc_bad_db_format, ErrorKind::NotFound, Reason::NotADatabase},
    {isc_dsql_relation_err, ErrorKind::NotFound, Reason::NoSuchTable},
    {isc_dsql_field_err, ErrorKind::NotFound, Reason::NoSuchColumn},
    {isc_wirecrypt_incompatible, ErrorKind::BadSetting, Reason::Encryption},
    {isc_miss_wirecrypt, ErrorKind::BadSetting, Reason::Encryption},
    {isc_wirecrypt_key, ErrorKind::BadSetting, Reason::Encryption},
    {isc_wirecrypt_plugin, ErrorKind::BadSetting, Reason::Encryption},
    {isc_no_priv, ErrorKind::Other, Reason::NoPermission},
    {isc_sing_select_err, ErrorKind::RowGone, Reason::Unknown},
    {isc_string_truncation, ErrorKind::ValueRefused, Reason::TooLong},
    {isc_numeric_out_of_range, ErrorKind::ValueRefused, Reason::OutOfRange},
    {isc_date_range_exceeded, ErrorKind::ValueRefused, Reason::OutOfRange},
    {isc_convert_error, ErrorKind::ValueRefused, Reason::NotANumberOrDate},
    {isc_arith_except, ErrorKind::ValueRefused, Reason::OutOfRange},
    {isc_not_valid, ErrorKind::ValueRefused, Reason::CheckFailed},
    {isc_not_valid_for_var, ErrorKind::ValueRefused, Reason::CheckFailed},
    {isc_not_valid_for, ErrorKind::ValueRefused, Reason::CheckFailed},
    {isc_unique_key_violation, ErrorKind::KeyTaken, Reason::DuplicateKey},
    {isc_no_dup, ErrorKind::KeyTaken, Reason::DuplicateKey},
    {isc_foreign_key_references_present, ErrorKind::Other, Reason::StillReferenced},
    {isc_foreign_key, ErrorKind::ValueRefused, Reason::MissingParent},
    {isc_check_constraint, ErrorKind::ValueRefused, Reason::CheckFailed},
    {isc_except, ErrorKind::ValueRefused, Reason::TriggerRefused},
    {isc_except2, ErrorKind::ValueRefused, Reason::TriggerRefused},
    {isc_update_conflict, ErrorKind::Busy, Reason::LockWait},
    {isc_lock_conflict, ErrorKind::Busy, Reason::LockWait},
    {isc_lock_timeout, ErrorKind::Busy, Reason::LockWait},
    {isc_deadlock, ErrorKind::Busy, Reason::Deadlock},
    {isc_read_only_database, ErrorKind::Other, Reason::ReadOnly},
    {isc_read_only_trans, ErrorKind::Other, Reason::ReadOnly},
    // The link went away (or the server shut the attachment down) under a call.
    {isc_att_shutdown, ErrorKind::Lost, Reason::LinkEnded},
    {isc_shutdown, ErrorKind::Lost, Reason::LinkEnded},
    {isc_network_error, ErrorKind::Lost, Reason::Unknown},
    {isc_net_read_err, ErrorKind::Lost, Reason::Unknown},
    {isc_net_write_err, ErrorKind::Lost, Reason::Unknown},
    {isc_lost_db_connection, ErrorKind::Lost, Reason::Unknown},
    {isc_conn_lost, ErrorKind::Lost, Reason::Unknown},
};

// One code of a status and the arguments that follow it, as the server gave them.
struct Entry {
    // An isc_arg_gds value; args holds every non-gds argument up to the next gds code.
    ISC_STATUS code;
    QStringList args;
};

// Linear search that returns the first match, or null when the code is absent.
const Entry* find(const std::vector<Entry>& entries, ISC_STATUS code) {
    for (const Entry& e : entries)
        if (e.code == code) return &e;
    return nullptr;
}

// A null entry or an index past the end gives an empty string, so callers can pass find's result
// without checking it.
QString arg(const Entry* e, int i) {
    return e && i < e->args.size() ? e->args[i] : QString();
}

// "\"P\".\"NOME\"" or P.NOME: the table and the column.
void splitColumn(const QString& qualified, Named& n) {
    // For "\"P\".\"NOME\"" the quotes go, leaving P.NOME with dot at 1, so column is NOME and
    // table is P. With no dot, or a leading one, table keeps whatever it held.
    QString plain = qualified;
    plain.remove(QLatin1Char('"'));
    const qsizetype dot = plain.lastIndexOf(QLatin1Char('.'));
    n.column = dot < 0 ? plain : plain.mid(dot + 1);
    if (dot > 0) n.table = plain.left(dot);
}

// What the server named, from the arguments each code carries.
Named namedIn(Reason reason, const std::vector<Entry>& entries) {
    // Fields that the reason does not fill stay empty.
    Named n;
    // A name the message after a code gives (isc_random), as with an unknown table or exception.
    auto following = [&](ISC_STATUS code, int k) -> QString {
        // Finds each entry with the code and counts the isc_random entries after it, even past
        // later gds codes, returning the first argument of the k-th. With k 1 after isc_except,
        // that is the second isc_random message.
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].code != code) continue;
            int seen = 0;
            for (size_t j = i + 1; j < entries.size(); ++j)
                if (entries[j].code == isc_random && seen++ == k) return arg(&entries[j], 0);
        }
        return {};
    };
    switch (reason) {
        case Reason::CannotOpen:
        case Reason::NotADatabase:
        case Reason::ServerVersion:
            // Each later find overwrites the file, so isc_wrong_ods wins over isc_bad_db_format,
            // then isc_conf_access_denied, then isc_io_error. isc_io_error carries the file as its
            // second argument, the others as their first.
            if (const Entry* io = find(entries, isc_io_error)) n.file = arg(io, 1);
            if (const Entry* c = find(entries, isc_conf_access_denied)) n.file = arg(c, 1);
            if (const Entry* f = find(entries, isc_bad_db_format)) n.file = arg(f, 0);
            if (const Entry* o = find(entries, isc_wrong_ods)) n.file = arg(o, 0);
            break;
        case Reason::NoPermission: {
            const Entry* p = find(entries, isc_no_priv);
            // The privilege is argument 0 and the object argument 2; argument 1 is not read.
            n.name = arg(p, 0);
            n.table = arg(p, 2);
            break;
        }
        case Reason::NoSuchTable:
            n.table = following(isc_dsql_relation_err, 0);
            break;
        case Reason::NoSuchColumn:
            n.column = following(isc_dsql_field_err, 0);
            break;
        case Reason::TooLong: {
            const Entry* limits = find(entries, isc_trunc_limits);
            n.limit = arg(limits, 0);
            n.actual = arg(limits, 1);
            break;
        }
        case Reason::NotANumberOrDate:
            n.value = arg(find(entries, isc_convert_error), 0);
            break;
        case Reason::CheckFailed:
            if (const Entry* c = find(entries, isc_check_constraint)) {
                n.constraint = arg(c, 0);
                n.table = arg(c, 1);
            }
            // When more than one of these codes is present, the last one in this list sets the
            // column and value.
            for (ISC_STATUS code : {isc_not_valid, isc_not_valid_for_var, isc_not_valid_for}) {
                if (const Entry* v = find(entries, code)) {
                    splitColumn(arg(v, 0), n);
                    n.value = arg(v, 1);
                }
            }
            break;
        case Reason::DuplicateKey:
            if (const Entry* u = find(entries, isc_unique_key_violation)) {
                n.constraint = arg(u, 0);
                n.table = arg(u, 1);
            }
            // isc_no_dup replaces the constraint from isc_unique_key_violation but leaves its
            // table.
            if (const Entry* d = find(entries, isc_no_dup)) n.constraint = arg(d, 0);
            n.value = arg(find(entries, isc_idx_key_value), 0);
            break;
        case Reason::MissingParent:
        case Reason::StillReferenced:
            // StillReferenced is also read from the isc_foreign_key entry, which carries the
            // constraint and table.
            if (const Entry* f = find(entries, isc_foreign_key)) {
                n.constraint = arg(f, 0);
                n.table = arg(f, 1);
            }
            n.value = arg(find(entries, isc_idx_key_value), 0);
            break;
        case Reason::TriggerRefused:
            n.name = following(isc_except, 0);
            n.text = following(isc_except, 1);
            // isc_except2 carries the exception name as an argument, so it replaces the names
            // taken from isc_except's messages.
            if (const Entry* e2 = find(entries, isc_except2)) {
                n.name = arg(e2, 0);
                n.text = following(isc_except2, 0);
            }
            break;
        default:
            break;
    }
    return n;
}

}  // namespace

DbError errorFrom(const ISC_STATUS* status) {
    DbError error(statusText(status));
    std::vector<Entry> entries;
    // Slots come in kind/value pairs up to isc_arg_end. isc_arg_cstring is the one kind with a
    // third slot: value is the length and the next slot is the pointer.
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        const ISC_STATUS value = *p++;
        if (kind == isc_arg_gds) {
            entries.push_back({value, {}});
            continue;
        }
        // Arguments before the first gds code are dropped, but the pointer slot of a cstring must
        // still be skipped to keep the pairs aligned.
        if (entries.empty()) {
            if (kind == isc_arg_cstring) ++p;
            continue;
        }
        QStringList& args = entries.back().args;
        // For these kinds the value slot holds a pointer to NUL-terminated text; numbers are kept
        // as decimal text. Other kinds are skipped.
        if (kind == isc_arg_string || kind == isc_arg_interpreted || kind == isc_arg_sql_state)
            args << serverText(reinterpret_cast<const char*>(value));
        else if (kind == isc_arg_number)
            args << QString::number(value);
        else if (kind == isc_arg_cstring)
            args << serverText(reinterpret_cast<const char*>(*p++), qsizetype(value));
    }
    // The code is the first gds code in the status, which can differ from the code whose row
    // picked the kind.
    if (!entries.empty()) error.setCode(entries.front().code);
    for (const CodeMeaning& m : kMeanings) {
        if (!find(entries, m.code)) continue;
        error.setKind(m.kind);
        Reason reason = m.reason;
        Named named = namedIn(reason, entries);
        // A validation of a column that takes no null names the null it was given this way.
        if (reason == Reason::CheckFailed && named.value == QLatin1String("*** null ***")) {
            // The value is cleared because the marker names no real value.
            reason = Reason::NullNotAllowed;
            named.value.clear();
        }
        error.setReason(reason);
        error.named() = named;
        break;
    }
    // Only kinds from the rows under "The link went away" reach this, and it marks the connection
    // as lost for callers.
    if (error.kind() == ErrorKind::Lost) error.setConnectionLost();
    return error;
}

void check(const ISC_STATUS* status) {
    if (failed(status)) throw errorFrom(status);
}

// n below 1 is raised to 1; for n = 0 the area has room for one XSQLVAR and sqln is 1. calloc
// zeroes every field, and SqldaFree releases the memory with std::free to match.
Sqlda makeSqlda(int n) {
    n = std::max(n, 1);
    Sqlda s(static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(n))));
    if (!s) throw std::bad_alloc();
    s->version = SQLDA_VERSION1;
    s->sqln = short(n);
    return s;
}

void Transaction::start(isc_db_handle* db, bool readOnly) {
    // Writers wait a while for a row another program holds, then give up with the server's
    // reason instead of hanging the run.
    static const char kReadTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                    isc_tpb_rec_version, isc_tpb_nowait};
    // Read-only transactions use nowait, so a conflict fails at once; writers wait, with the
    // timeout given as a length-prefixed value after isc_tpb_lock_timeout.
    static const char kWriteTpb[] = {isc_tpb_version3,
                                     isc_tpb_write,
                                     isc_tpb_read_committed,
                                     isc_tpb_rec_version,
                                     isc_tpb_wait,
                                     isc_tpb_lock_timeout,
                                     4,
                                     30,
                                     0,
                                     0,
                                     0};
    ISC_STATUS_ARRAY st;
    if (readOnly)
        isc_start_transaction(st, &h_, 1, db, short(sizeof kReadTpb), kReadTpb);
    else
        isc_start_transaction(st, &h_, 1, db, short(sizeof kWriteTpb), kWriteTpb);
    // The handle is cleared so the destructor's rollback does not touch a transaction that never
    // started.
    if (failed(st)) {
        h_ = 0;
        throw errorFrom(st);
    }
}

void Transaction::commit() {
    if (!h_) return;
    ISC_STATUS_ARRAY st;
    // The error is read from this call's status before rollback runs with its own array, then
    // thrown once the handle is released.
    if (isc_commit_transaction(st, &h_)) {
        const DbError error = errorFrom(st);
        rollback();
        throw error;
    }
    // Cleared after success so the destructor's rollback is a no-op.
    h_ = 0;
}

void Transaction::rollback() noexcept {
    if (!h_) return;
    ISC_STATUS_ARRAY st;
    // Failures of the rollback are ignored and the handle is cleared anyway, so it is never tried
    // twice.
    isc_rollback_transaction(st, &h_);
    h_ = 0;
}

void StatementHandle::allocate(isc_db_handle* db) {
    ISC_STATUS_ARRAY st;
    isc_dsql_allocate_statement(st, db, &h_);
    // Cleared on failure so drop skips a handle that was never allocated.
    if (failed(st)) {
        h_ = 0;
        throw errorFrom(st);
    }
}

void StatementHandle::drop() noexcept {
    if (!h_) return;
    ISC_STATUS_ARRAY st;
    // DSQL_drop frees the statement itself, not only its open cursor, so the handle cannot be
    // reused afterwards.
    isc_dsql_free_statement(st, &h_, DSQL_drop);
    h_ = 0;
}

}  // namespace db::fb
