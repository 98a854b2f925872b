#include "firebird_api.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "dberror.h"

namespace db::fb {

QString statusText(const ISC_STATUS* status) {
    QStringList lines;
    const ISC_STATUS* p = status;
    char buf[1024];
    while (fb_interpret(buf, sizeof buf, &p) > 0) lines << QString::fromUtf8(buf).trimmed();
    return lines.join(QStringLiteral(" - "));
}

namespace {

// What a status code says, for the codes that say something. Earlier rows win: a failed login
// also carries the generic network code, a truncated text the generic arithmetic one.
struct CodeKind {
    ISC_STATUS code;
    ErrorKind kind;
};
constexpr CodeKind kKinds[] = {
    {isc_login, ErrorKind::LoginRefused},
    {isc_net_connect_err, ErrorKind::Unreachable},
    {isc_net_lookup_err, ErrorKind::Unreachable},
    {isc_connect_reject, ErrorKind::Unreachable},
    {isc_io_open_err, ErrorKind::NotFound},
    {isc_io_access_err, ErrorKind::NotFound},
    {isc_bad_db_format, ErrorKind::NotFound},
    {isc_dsql_relation_err, ErrorKind::NotFound},
    {isc_wirecrypt_incompatible, ErrorKind::BadSetting},
    {isc_miss_wirecrypt, ErrorKind::BadSetting},
    {isc_wirecrypt_key, ErrorKind::BadSetting},
    {isc_wirecrypt_plugin, ErrorKind::BadSetting},
    {isc_sing_select_err, ErrorKind::RowGone},
    {isc_string_truncation, ErrorKind::ValueRefused},
    {isc_numeric_out_of_range, ErrorKind::ValueRefused},
    {isc_arith_except, ErrorKind::ValueRefused},
    {isc_convert_error, ErrorKind::ValueRefused},
    {isc_date_range_exceeded, ErrorKind::ValueRefused},
    {isc_not_valid, ErrorKind::ValueRefused},
    {isc_not_valid_for_var, ErrorKind::ValueRefused},
    {isc_not_valid_for, ErrorKind::ValueRefused},
    // The link went away (or the server shut the attachment down) under a call.
    {isc_network_error, ErrorKind::Lost},
    {isc_net_read_err, ErrorKind::Lost},
    {isc_net_write_err, ErrorKind::Lost},
    {isc_lost_db_connection, ErrorKind::Lost},
    {isc_conn_lost, ErrorKind::Lost},
    {isc_att_shutdown, ErrorKind::Lost},
    {isc_shutdown, ErrorKind::Lost},
};

}  // namespace

DbError errorFrom(const ISC_STATUS* status) {
    DbError error(statusText(status));
    std::vector<ISC_STATUS> codes;
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        const ISC_STATUS value = *p++;
        if (kind == isc_arg_gds) codes.push_back(value);
        if (kind == isc_arg_cstring) ++p;  // a length, then the text
    }
    if (!codes.empty()) error.setCode(codes.front());
    for (const CodeKind& k : kKinds) {
        if (std::find(codes.begin(), codes.end(), k.code) == codes.end()) continue;
        error.setKind(k.kind);
        break;
    }
    if (error.kind() == ErrorKind::Lost) error.setConnectionLost();
    return error;
}

void check(const ISC_STATUS* status) {
    if (failed(status)) throw errorFrom(status);
}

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
    if (failed(st)) {
        h_ = 0;
        throw errorFrom(st);
    }
}

void Transaction::commit() {
    if (!h_) return;
    ISC_STATUS_ARRAY st;
    if (isc_commit_transaction(st, &h_)) {
        const DbError error = errorFrom(st);
        rollback();
        throw error;
    }
    h_ = 0;
}

void Transaction::rollback() noexcept {
    if (!h_) return;
    ISC_STATUS_ARRAY st;
    isc_rollback_transaction(st, &h_);
    h_ = 0;
}

void StatementHandle::allocate(isc_db_handle* db) {
    ISC_STATUS_ARRAY st;
    isc_dsql_allocate_statement(st, db, &h_);
    if (failed(st)) {
        h_ = 0;
        throw errorFrom(st);
    }
}

void StatementHandle::drop() noexcept {
    if (!h_) return;
    ISC_STATUS_ARRAY st;
    isc_dsql_free_statement(st, &h_, DSQL_drop);
    h_ = 0;
}

}  // namespace db::fb
