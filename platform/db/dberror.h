#pragma once

#include <QMap>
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

// What exactly failed, told from the client libraries' codes as the kind is: finer than the kind
// (which says what a program does about a failure), for the sentence that tells the operator what
// to do about it.
enum class Reason {
    Unknown,
    // Logging in.
    NoAnswer,            // nothing answered at that address and port
    ConnectRejected,     // something answered there and refused the link
    UnknownHost,         // the server's name is not known
    CannotOpen,          // the server cannot open that database file or alias
    NotADatabase,        // the file is not a database of this server
    NoSuchDatabase,      // no database of that name on the server
    BadLogin,            // the user or the password refused
    AccountBlocked,      // the account may not log in (locked, its password expired)
    HostNotAllowed,      // this machine may not log in as that user
    HostBlocked,         // this machine was shut out after too many failed links
    TooManyConnections,  // the server takes no more links now
    ServerVersion,       // a server, file or login method this client cannot use
    Encryption,          // the two sides do not agree on an encrypted link
    // Using it.
    NoPermission,      // the user may not do that there
    LinkEnded,         // the server shut down, or the session was ended on it
    StatementTimeout,  // the server ended a statement past its own time limit
    NoSuchTable,
    NoSuchColumn,
    TooLong,            // a text longer than its column takes
    OutOfRange,         // a number (or date) beyond what its column takes
    NotANumberOrDate,   // a value that does not read as its column's type
    TextNotStorable,    // characters the column's character set cannot hold
    ValueNotTaken,      // a value the column did not take, no more said
    NullNotAllowed,     // a column that takes no null was given none
    NoValue,            // a column without a default was given no value
    DuplicateKey,       // the key (or a unique value) is already in the table
    MissingParent,      // a foreign key that points at no row
    StillReferenced,    // a row (or table) that rows of another table point at
    CheckFailed,        // a check constraint (or a domain's) refused the value
    TriggerRefused,     // a trigger (or procedure) of the database refused the row
    Deadlock,           // two sessions each waited for the other
    LockWait,           // another session holds the rows, past the time to wait for them
    StatementTooLarge,  // bigger than the server takes in one packet
    DiskFull,
    TableFull,
    ReadOnly,      // the server (or database) takes no writes
    ServerOption,  // an option the server runs with forbids the statement
};

// What the server named in its error: from the client library's structured parts where it
// gives them, else from the server's message by the documented format of that error number.
// Empty where nothing was named.
struct Named {
    QString column;
    QString table;
    QString constraint;  // a constraint, key or index by its name
    QString parent;      // the table a foreign key points at
    QString value;
    QString type;    // the type a value did not read as ("date", "integer", ...)
    QString file;    // a database file as the server names it
    QString name;    // what else the error names: a privilege, an exception, an option
    QString text;    // a trigger's or exception's own message
    QString limit;   // the length a column takes, and
    QString actual;  // the length given
};

// What was running when a failure came, which decides what its sentence says stays written and
// what to run again.
struct Activity {
    enum class Kind { None, Import, Comparison };
    Kind kind = Kind::None;
    bool writes = false;  // a comparison that writes too (the stock comparison's last-sale dates)
    bool trial = false;   // everything it writes is rolled back at its end
};

// Where a setting's value came from.
enum class SettingFrom { Default, File, Environment, CommandLine };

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
    // Where each setting (by its key in the settings file: "user", "port") came from; a key not
    // here took its default.
    QMap<QString, SettingFrom> settingsFrom = {};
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
    void setCause(std::shared_ptr<const DbError> cause) { cause_ = std::move(cause); }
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
    // What exactly failed, and what the server named in it.
    Reason reason() const { return reason_; }
    void setReason(Reason reason) { reason_ = reason; }
    const Named& named() const { return named_; }
    Named& named() { return named_; }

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
    // The action the failure met, once the action has told it (it outlives the action, which ends
    // before the failure is shown).
    const std::optional<Activity>& activity() const { return activity_; }
    void setActivity(const Activity& a) {
        if (!activity_) activity_ = a;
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
    Reason reason_ = Reason::Unknown;
    Named named_;
    std::optional<Endpoint> endpoint_;
    std::optional<Activity> activity_;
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
