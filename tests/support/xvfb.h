#pragma once

#include <QProcess>
#include <QString>

// An Xvfb of the test program's own, on a display number it picks itself, for tests that need
// what only a real X server shows (titles as the server holds them, frames, screen sizes).
// Started before the application exists; stopped when the object goes.
class Xvfb {
  public:
    // `screen` as Xvfb takes it, e.g. "1024x768x24". On success DISPLAY points at the server;
    // otherwise problem() says why.
    bool start(const QString& screen);
    QString problem() const { return problem_; }
    ~Xvfb();

  private:
    QProcess server_;
    QString problem_;
};
