#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>

namespace db {

// What went wrong, told from the client libraries' error codes (never from their texts), so that
// the window can say what to do about it.
enum class ErrorKind {
    Other,
    LoginRefused,  // user or password refused, or this host not let in
    Unreachable,   // no server answers at that address and port
    NotFound,      // the database (or its file, or a table) is not there
    Lost,          // the link to the server went away in the middle
    TimedOut,      // the server did not answer within the time allowed
    ValueRefused,  // a value its column cannot take (too long, out of range, not a number or date)
    RowGone,       // the row to change is no longer there, or the key meets more than one
    NoKey,         // the table has no key to find a row by
    BadSetting,    // a site setting that cannot be used (or cannot be met by the server)
    KeyTaken,      // a row with that key is already in the table
    Busy,          // another session holds the rows: a deadlock, or a lock waited for too long
    TooLarge,      // a statement bigger than the server takes in one packet
};

// Where a connection that failed was going: what the operator's sentence names and what the
// details list, with where the connection's settings came from (the file, the environment, the
// defaults).
struct Endpoint {
    QString provider;  // "InterBase" or "MySQL"
    QString server;
    int port = 0;
    QString database;
    QString user;
    int connectTimeout = 0;  // seconds
    int readTimeout = 0;     // seconds
    int writeTimeout = 0;    // seconds
    QString settingsSource;
    bool settingsFileMissing = false;
};

// Every failure of the data-access layer: the message is what the operator reads (the server's
// text for a refused statement, never a password). A refused statement's error also carries the
// statement as it was sent, and an error raised while handling an earlier one keeps that one as
// its cause.
class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& message, QString statement = {},
                     std::shared_ptr<const DbError> cause = {})
        : std::runtime_error(message.toStdString()),
          message_(message),
          statement_(std::move(statement)),
          cause_(std::move(cause)) {}
    DbError(ErrorKind kind, const QString& message) : DbError(message) { kind_ = kind; }
    const QString& message() const { return message_; }
    // The statement the server refused, '?' standing for each bound value; empty otherwise.
    const QString& statement() const { return statement_; }
    const std::shared_ptr<const DbError>& cause() const { return cause_; }
    // Names the statement, unless one is named already.
    void setStatement(const QString& sql) {
        if (statement_.isEmpty()) statement_ = sql;
    }

    ErrorKind kind() const { return kind_; }
    void setKind(ErrorKind kind) { kind_ = kind; }
    // The client library's own number for the failure (a MariaDB error number, a Firebird status
    // code), 0 when the failure was not the library's.
    qint64 code() const { return code_; }
    void setCode(qint64 code) { code_ = code; }

    // The connection the failure came from ("Zelvan", "Mirova"), when it came from one.
    const QString& origin() const { return origin_; }
    void setOrigin(const QString& name) {
        if (origin_.isEmpty()) origin_ = name;
    }
    // The connection's server, port and database, set with the origin.
    const std::optional<Endpoint>& endpoint() const { return endpoint_; }
    void setEndpoint(const Endpoint& e) {
        if (!endpoint_) endpoint_ = e;
    }
    // The failure came from logging in, not from a statement.
    bool atConnect() const { return atConnect_; }
    void setAtConnect() { atConnect_ = true; }

    // The run row the failure met (0 when none) and the key of that row, when it could be read.
    int row() const { return row_; }
    int rowTotal() const { return rowTotal_; }
    const std::optional<QString>& key() const { return key_; }
    void setRow(int row, int total) {
        if (row_ > 0) return;
        row_ = row;
        rowTotal_ = total;
    }
    void setKey(const QString& key) {
        if (!key_) key_ = key;
    }

    // What became of the rows around the failure, said after the sentence on every door: "rows
    // 1001/5000 to 1500/5000 were not written".
    const QString& outcome() const { return outcome_; }
    void setOutcome(const QString& text) { outcome_ = text; }

    // The server can no longer be reached through this connection (it went away, or stopped
    // answering within the time allowed).
    bool connectionLost() const { return lost_; }
    void setConnectionLost() { lost_ = true; }

    // The same failure told with more about where it happened: "row 7/250, key '12': " + text.
    void prefix(const QString& context) { setMessage(context + message_); }
    void setMessage(const QString& message) {
        message_ = message;
        static_cast<std::runtime_error&>(*this) = std::runtime_error(message_.toStdString());
    }

  private:
    QString message_;
    QString statement_;
    std::shared_ptr<const DbError> cause_;
    QString origin_;
    bool lost_ = false;
    ErrorKind kind_ = ErrorKind::Other;
    qint64 code_ = 0;
    std::optional<Endpoint> endpoint_;
    bool atConnect_ = false;
    int row_ = 0;
    int rowTotal_ = 0;
    std::optional<QString> key_;
    QString outcome_;
};

// A value that a column cannot take: "'abc' is not a valid integer value for field 'x'".
class ConversionError : public DbError {
  public:
    explicit ConversionError(const QString& message) : DbError(ErrorKind::ValueRefused, message) {}
};

// Runs `f`; a DbError that names no statement leaves naming `sql`.
template <typename F>
auto withStatement(const QString& sql, F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const ConversionError&) {
        throw;
    } catch (DbError& e) {
        e.setStatement(sql);
        throw;
    }
}

}  // namespace db
