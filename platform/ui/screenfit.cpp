#include "platform/ui/screenfit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace ui {

namespace {

const char* const kScrollName = "screenFitScroll";

// Window managers' title bars run from about 20 to 40 pixels; one too tall costs the window a
// little room, one too short would push its bottom edge off the screen.
constexpr QMargins kEstimatedFrame(4, 34, 4, 4);

bool framesWindows() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

QPoint centredFrame(const QRect& available, const QSize& frame) {
    // Centred, but never with the title bar above or left of the available area.
    return {available.x() + std::max(0, (available.width() - frame.width()) / 2),
            available.y() + std::max(0, (available.height() - frame.height()) / 2)};
}

}  // namespace

QScreen* screenFor(const QWidget* window) {
    if (window->windowHandle() && window->windowHandle()->screen())
        return window->windowHandle()->screen();
    if (const QWidget* parent = window->parentWidget())
        if (QScreen* s = parent->window()->screen()) return s;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

QMargins frameAllowance(const QWidget* window) {
    if (!framesWindows()) return {};
    if (window->isVisible()) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        if (frame != client)
            return {client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
    return kEstimatedFrame;
}

QSize clientRoom(const QWidget* window) {
    const QScreen* screen = screenFor(window);
    if (!screen) return window->size();
    const QMargins m = frameAllowance(window);
    return screen->availableGeometry().size().shrunkBy(m);
}

QSize placeOnScreen(QWidget* window, QSize wanted) {
    const QSize client = wanted.boundedTo(clientRoom(window));
    window->resize(client);
    if (const QScreen* screen = screenFor(window)) {
        const QMargins m = frameAllowance(window);
        // move() places the frame's top-left corner.
        window->move(centredFrame(screen->availableGeometry(), client.grownBy(m)));
    }
    return client;
}

QScrollArea* screenFitScroll(const QWidget* window) {
    return window->findChild<QScrollArea*>(QLatin1String(kScrollName), Qt::FindDirectChildrenOnly);
}

bool fitOnScreen(QWidget* window) {
    QScrollArea* scroll = screenFitScroll(window);
    QWidget* content = scroll ? scroll->widget() : nullptr;
    const QSize design = content ? content->size() : window->size();
    const QSize room = clientRoom(window);
    // A window nobody sees (offscreen) is only ever grabbed whole: it keeps its layout.
    if (!scroll && (design.boundedTo(room) == design || !framesWindows())) {
        placeOnScreen(window, design);
        return false;
    }
    if (!scroll) {
        content = new QWidget;
        content->setObjectName(QStringLiteral("screenFitContent"));
        // A layout moves along with the widgets it arranges.
        if (QLayout* layout = window->layout()) content->setLayout(layout);
        const QList<QWidget*> children =
            window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* child : children) {
            if (child->isWindow()) continue;
            const bool shown = !child->isHidden();
            const QRect where = child->geometry();
            child->setParent(content);
            child->setGeometry(where);
            if (shown) child->show();
        }
        content->setFixedSize(design);

        scroll = new QScrollArea(window);
        scroll->setObjectName(QLatin1String(kScrollName));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setBackgroundRole(QPalette::Window);
        scroll->viewport()->setBackgroundRole(QPalette::Window);
        scroll->setWidget(content);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
    }

    // Room for the scroll bars the contents will need, as far as the screen has room.
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    QSize wanted = design;
    if (design.height() > room.height()) wanted.rwidth() += bar;
    if (wanted.width() > room.width()) wanted.rheight() += bar;
    const QSize client = wanted.boundedTo(room);
    window->setFixedSize(client);
    placeOnScreen(window, client);
    return true;
}

}  // namespace ui
