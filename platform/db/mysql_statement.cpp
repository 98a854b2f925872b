#include "mysql_statement.h"

#include <mariadb/errmsg.h>
#include <mariadb/mysql.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "dberror.h"
#include "mysql_calls.h"
#include "mysql_errors.h"

namespace db {

MysqlStatement::MysqlStatement(MYSQL* link, const QString& sql, int answerLimitS) {
    stmt_ = mysql_stmt_init(link);
    if (!stmt_) throw mysqlerror::error(mysql_errno(link), mysql_error(link));
    const QByteArray text = sql.toUtf8();
    QElapsedTimer clock;
    clock.start();
    if (mysqlcall::stmtPrepare(stmt_, text.constData(), static_cast<unsigned long>(text.size())) !=
        0) {
        const DbError e = mysqlerror::error(mysql_stmt_errno(stmt_), mysql_stmt_error(stmt_),
                                            clock.elapsed(), answerLimitS);
        mysql_stmt_close(stmt_);
        stmt_ = nullptr;
        throw e;
    }
    // The client library measures the longest value of each stored result, so that every row
    // is fetched into buffers wide enough at once.
    const my_bool measure = 1;
    mysql_stmt_attr_set(stmt_, STMT_ATTR_UPDATE_MAX_LENGTH, &measure);
}

MysqlStatement::~MysqlStatement() {
    if (stmt_) mysql_stmt_close(stmt_);
}

const QVector<Column>& MysqlStatement::columns() const {
    static const QVector<Column> none;
    return result_ ? result_->columns() : none;
}

void MysqlStatement::fail(qint64 elapsedMs, int answerLimitS) {
    if (mysql_stmt_errno(stmt_) == CR_NEW_STMT_METADATA) failReshaped();
    throw mysqlerror::error(mysql_stmt_errno(stmt_), mysql_stmt_error(stmt_), elapsedMs,
                            answerLimitS);
}

void MysqlStatement::failReshaped() {
    stale_ = true;
    //: As colunas do resultado deste comando mudaram desde que ele foi preparado (a tabela foi
    //: alterada?); execute-o de novo.
    throw DbError(QCoreApplication::translate(
        "MySQL",
        "The columns of this statement's result changed since it was prepared (was its table "
        "altered?); run it again"));
}

MysqlStatement::Outcome MysqlStatement::run(const QVector<QVariant>& params, int answerLimitS) {
    const unsigned long wanted = mysql_stmt_param_count(stmt_);
    if (wanted != static_cast<unsigned long>(params.size())) {
        //: O comando tem %1 parâmetros, mas recebeu %2 valores.
        const QString text =
            QCoreApplication::translate("MySQL", "The statement has %1 parameters but %2 values");
        throw DbError(text.arg(wanted).arg(params.size()));
    }
    QElapsedTimer clock;
    clock.start();
    if (!params_.bind(stmt_, params)) fail(clock.elapsed(), answerLimitS);
    if (mysqlcall::stmtExecute(stmt_) != 0) fail(clock.elapsed(), answerLimitS);
    Outcome out;
    if (mysql_stmt_field_count(stmt_) == 0) {
        out.changedRows = static_cast<qint64>(mysql_stmt_affected_rows(stmt_));
        out.insertId = mysql_stmt_insert_id(stmt_);
        return out;
    }
    if (!result_) {
        result_ = std::make_unique<MysqlResult>(stmt_);
    } else if (!result_->matches(stmt_)) {
        // Read off what the server sent, so that the link stays usable.
        mysqlcall::stmtStoreResult(stmt_);
        mysql_stmt_free_result(stmt_);
        failReshaped();
    }
    out.hasRows = true;
    if (!result_->readAll(stmt_, &out.rows)) {
        const DbError e = mysqlerror::error(mysql_stmt_errno(stmt_), mysql_stmt_error(stmt_),
                                            clock.elapsed(), answerLimitS);
        mysql_stmt_free_result(stmt_);
        throw e;
    }
    return out;
}

}  // namespace db
