#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every failure of the data-access layer: the text is what the operator reads.
class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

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
    QString origin_;
    bool lost_ = false;
};

// A value that a column cannot take: "'abc' is not a valid integer value for field 'x'".
class ConversionError : public DbError {
  public:
    using DbError::DbError;
};

}  // namespace db
