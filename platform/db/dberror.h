#pragma once

#include <QString>
#include <memory>
#include <stdexcept>

namespace db {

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
    const QString& message() const { return message_; }
    // The statement the server refused, '?' standing for each bound value; empty otherwise.
    const QString& statement() const { return statement_; }
    const std::shared_ptr<const DbError>& cause() const { return cause_; }
    // Names the statement, unless one is named already.
    void setStatement(const QString& sql) {
        if (statement_.isEmpty()) statement_ = sql;
    }

    // The connection the failure came from ("Zelvan", "Mirova"), when it came from one.
    const QString& origin() const { return origin_; }
    void setOrigin(const QString& name) {
        if (origin_.isEmpty()) origin_ = name;
    }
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
};

// A value that a column cannot take: "'abc' is not a valid integer value for field 'x'".
class ConversionError : public DbError {
  public:
    using DbError::DbError;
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
