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

  private:
    QString message_;
    QString statement_;
    std::shared_ptr<const DbError> cause_;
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
    } catch (const DbError& e) {
        if (!e.statement().isEmpty()) throw;
        throw DbError(e.message(), sql, e.cause());
    }
}

}  // namespace db
