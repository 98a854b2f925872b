#pragma once

#include <QString>
#include <stdexcept>

namespace report {

// A failure to print, to write or to read a file, with the text the operator should read.
class ReportError : public std::runtime_error {
  public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

  private:
    QString message_;
};

}  // namespace report
