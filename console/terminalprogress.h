#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

#include "run/progress.h"

namespace console {

// A run's progress on stderr. On a terminal, one line rewritten in place a few times a second:
// rows done of the total, the rate and the time left. Elsewhere (a log, a pipe), plain lines: one
// as the run starts and one at every tenth of its rows, so a log grows by a handful of lines per
// run whatever its size. Per row it only counts; the clock is read once every few hundred rows.
class TerminalProgress : public run::Progress {
  public:
    TerminalProgress(QString what, std::FILE* out, bool terminal);

    void start(int total) override;
    void counter(const QString&) override {}
    void step(int rowNo) override;
    void pump() override;
    void finished() override;

    // The line as it stands: "IMPORTAR CLIENTES  1.234/5.000  25%  812 linhas/s  faltam 0:05".
    QString line() const;

  private:
    void write(const QString& text, bool inPlace);

    QString what_;
    std::FILE* out_;
    bool terminal_;
    int total_ = 0;
    int done_ = 0;
    int tenthsShown_ = 0;
    unsigned pumps_ = 0;
    qint64 lastDrawMs_ = 0;
    bool drawn_ = false;
    QElapsedTimer clock_;
};

}  // namespace console
