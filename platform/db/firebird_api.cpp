#include "firebird_api.h"

#include <QStringList>
#include <algorithm>
#include <iterator>

#include "dberror.h"

namespace db::fb {

QString statusText(const ISC_STATUS* status) {
    QStringList lines;
    const ISC_STATUS* p = status;
    char buf[1024];
    while (fb_interpret(buf, sizeof buf, &p) > 0) lines << QString::fromUtf8(buf).trimmed();
    return lines.join(QStringLiteral(" - "));
}

DbError errorFrom(const ISC_STATUS* status) {
    DbError error(statusText(status));
    static const ISC_STATUS kLost[] = {
        isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
        isc_conn_lost,     isc_att_shutdown, isc_shutdown};
    for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        const ISC_STATUS value = *p++;
        if (kind == isc_arg_gds &&
            std::find(std::begin(kLost), std::end(kLost), value) != std::end(kLost))
            error.setConnectionLost();
        if (kind == isc_arg_cstring) ++p;  // a length, then the text
    }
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
