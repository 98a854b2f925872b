#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

namespace testbed {

// An Xvfb of its own, on a display number it picks itself (so it never meets another one),
// listening on no network; stopped by the destructor. Throws std::runtime_error when it cannot
// start.
class PrivateXServer {
  public:
    explicit PrivateXServer(QSize screen = QSize(1024, 768));
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    const QString& display() const { return display_; }  // ":93"
    qint64 pid() const { return server_.processId(); }

  private:
    QProcess server_;
    QString display_;
};

}  // namespace testbed
