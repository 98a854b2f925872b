#include "app/waitpanel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "run/runstop.h"

WaitPanel::WaitPanel(QWidget* window, std::function<bool()> handlerRunning)
    : QFrame(window), handlerRunning_(std::move(handlerRunning)) {
    setObjectName(QStringLiteral("waitPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("waitText"));
    //: Parar
    stop_ = new QPushButton(tr("Stop"), this);
    stop_->setObjectName(QStringLiteral("waitStop"));
    layout->addWidget(text_, 1);
    layout->addWidget(stop_);
    // Not through the window's handler guard, which refuses everything while a handler waits.
    connect(stop_, &QPushButton::clicked, this, [this] {
        runstop::request();
        stop_->setEnabled(false);
    });
    hide();
    db::setWaitWatcher(this);
}

WaitPanel::~WaitPanel() {
    if (db::waitWatcher() == this) db::setWaitWatcher(nullptr);
}

bool WaitPanel::waiting(const QString& connection, qint64 elapsedMs) {
    if (elapsedMs >= kShowAfterMs) {
        //: Aguardando a resposta do servidor %1 há %2 s…
        text_->setText(tr("Waiting for the server %1 to answer for %2 s…")
                           .arg(connection)
                           .arg(elapsedMs / 1000));
        if (isHidden()) {
            stop_->setEnabled(handlerRunning_());
            // At the foot of what the window shows: on the window itself, over the scroll area
            // its contents moved into where the screen is too small for them (ui::fitOnScreen),
            // never at the foot of those contents, out of sight.
            QWidget* top = window();
            if (parentWidget() != top) setParent(top);
            const int height = sizeHint().height();
            setGeometry(0, top->height() - height, top->width(), height);
            raise();
            show();
        }
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // A stop asked for outside a run (a signal while a grid reads) still ends the wait.
    return runstop::requested();
}

void WaitPanel::waited() {
    hide();
}

void WaitPanel::cancelled() {
    // Only a running handler's caller knows a stop; anywhere else the call's own error is told.
    if (handlerRunning_()) throw runstop::Stopped();
}
