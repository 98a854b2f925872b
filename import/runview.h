#pragma once

#include <QString>

namespace imp {

// What a run needs of the window: its question box, its "Limpar Banco" box, its counter label and
// gauge, and the message pump. The window implements it; the run code knows no widgets.
class RunView {
public:
    virtual ~RunView() = default;
    virtual bool confirm(const QString& question) = 0;  // true when the operator answers Yes
    virtual bool clearTicked() const = 0;
    virtual void untickClear() = 0;
    virtual void setCounter(const QString& text) = 0;
    virtual void setGaugeRange(int minimum, int maximum) = 0;
    virtual void setGaugeProgress(int progress) = 0;
    virtual void pumpMessages() = 0;
    // The run has ended, normally or by an error: show whatever is still held back.
    virtual void finished() {}
};

}  // namespace imp
