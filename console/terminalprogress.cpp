/*
 * Shows a run's progress on a stream. start resets the counters and the clock and writes the first
 * line. step records the rows done and, when not on a terminal, prints a plain line at each new
 * tenth. pump redraws the line in place on a terminal at most every kRedrawMs. finished closes an
 * in-place line with a newline. line() builds the text that every write prints.
 */
#include "console/terminalprogress.h"

#include <QCoreApplication>
#include <QLocale>

namespace console {

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(console::Progress)
};

// How often the line on a terminal is drawn again, and how many rows go by between looks at the
// clock.
constexpr qint64 kRedrawMs = 200;
constexpr unsigned kRowsPerLook = 256;

// 3725 s gives "1:02:05"; 65 s gives "1:05", with minutes unpadded when there are no hours.
QString duration(qint64 seconds) {
    const qint64 h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    const QString ms = QStringLiteral("%1:%2")
                           .arg(m, h ? 2 : 1, 10, QLatin1Char('0'))
                           .arg(s, 2, 10, QLatin1Char('0'));
    return h ? QStringLiteral("%1:%2").arg(h).arg(ms) : ms;
}

}  // namespace

TerminalProgress::TerminalProgress(QString what, std::FILE* out, bool terminal)
    : what_(std::move(what)), out_(out), terminal_(terminal) {}

void TerminalProgress::start(int total) {
    total_ = total;
    done_ = 0;
    tenthsShown_ = 0;
    clock_.start();
    lastDrawMs_ = 0;
    write(line(), terminal_);
}

void TerminalProgress::step(int rowNo) {
    done_ = rowNo;
    if (terminal_ || total_ <= 0) return;
    // Computed in 64 bits so rowNo * 10 cannot overflow; 1234 of 5000 rows gives 2, printed only
    // the first time it passes tenthsShown_.
    const int tenths = int(qint64(rowNo) * 10 / total_);
    if (tenths > tenthsShown_) {
        tenthsShown_ = tenths;
        write(line(), false);
    }
}

void TerminalProgress::pump() {
    // Only every 256th call reads the clock, so a row costs only an increment.
    if (!terminal_ || ++pumps_ % kRowsPerLook) return;
    const qint64 now = clock_.elapsed();
    if (now - lastDrawMs_ < kRedrawMs) return;
    lastDrawMs_ = now;
    write(line(), true);
}

void TerminalProgress::finished() {
    // drawn_ is set only by an in-place write, so a run that never drew gets no extra line.
    if (terminal_ && drawn_) {
        write(line(), true);
        std::fputc('\n', out_);
        std::fflush(out_);
        drawn_ = false;
    }
}

QString TerminalProgress::line() const {
    const QLocale locale;
    QString out =
        what_ + QStringLiteral("  ") + locale.toString(done_) + u'/' + locale.toString(total_);
    if (total_ > 0) out += QStringLiteral("  %1%").arg(qint64(done_) * 100 / total_);
    const qint64 ms = clock_.isValid() ? clock_.elapsed() : 0;
    // The rate waits for a full second and one row, so it never divides by zero. For example, 1234
    // rows in 2000 ms gives 617 rows/s, and the remaining 3766 rows take about 6.1 s, shown as
    // "0:06".
    if (ms >= 1000 && done_ > 0) {
        const double rate = done_ * 1000.0 / double(ms);
        //: %1 linhas/s
        out += QStringLiteral("  ") + Text::tr("%1 rows/s").arg(locale.toString(qRound(rate)));
        if (total_ > done_)
            //: faltam %1
            out += QStringLiteral("  ") +
                   Text::tr("%1 left").arg(duration(qint64((total_ - done_) / rate + 0.5)));
    }
    return out;
}

void TerminalProgress::write(const QString& text, bool inPlace) {
    const QByteArray bytes = text.toLocal8Bit();
    if (inPlace) {
        // Back to the line's start, and what an earlier, longer line left cleared.
        std::fprintf(out_, "\r%s\033[K", bytes.constData());
        drawn_ = true;
    } else {
        std::fprintf(out_, "%s\n", bytes.constData());
    }
    std::fflush(out_);
}

}  // namespace console
