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

private:
    QString message_;
};

// A value that a column cannot take: "'abc' is not a valid integer value for field 'x'".
class ConversionError : public DbError {
public:
    using DbError::DbError;
};

}  // namespace db
