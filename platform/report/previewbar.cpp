// The preview's buttons: five groups (file, pages, zoom, search, close) that wrap into rows,
// so every button shows on a narrow screen and none hides behind an overflow arrow.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>

#include "platform/report/pageview.h"
#include "platform/report/preview.h"
#include "platform/ui/flowlayout.h"

namespace report {

namespace {

// Asks the icon theme for the named icon and falls back to the style's standard pixmap when the
// theme has none, so every themed button still gets an icon.
QIcon themed(const char* name, QStyle* style, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QLatin1String(name), style->standardIcon(fallback));
}

}  // namespace

// Makes one group as a QToolBar inside the bar and adds it to the bar's layout. The group cannot
// be moved or floated, so only the flow layout decides where it sits, and the groups keep the
// order in which they are created.
QToolBar* Preview::toolGroup(QWidget* bar, const char* name) {
    auto* group = new QToolBar(bar);
    group->setObjectName(QLatin1String(name));
    group->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    group->setMovable(false);
    group->setFloatable(false);
    bar->layout()->addWidget(group);
    return group;
}

QAction* Preview::addButton(QToolBar* bar, const char* name, const QString& text,
                            const QKeySequence& key, const QIcon& icon,
                            std::function<void()> work) {
    // The action is parented to the dialog rather than to the group, and it is also recorded in
    // actions_ under its object name.
    auto* a = new QAction(icon, text, this);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    // The tooltip joins the text and the platform's wording of the shortcut, for example
    // "Imprimir" with Ctrl+P gives "Imprimir (Ctrl+P)".
    a->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
    // The work is moved into the connection, so each action keeps its own callable, and it always
    // runs through guarded.
    connect(a, &QAction::triggered, this, [this, w = std::move(work)] { guarded(w); });
    // A null bar is allowed: the action then has no button, and it is reached only through its
    // shortcut.
    if (bar) bar->addAction(a);
    QWidget::addAction(a);  // so its shortcut works wherever the focus is
    actions_.insert(a->objectName(), a);
    return a;
}

// Builds the five groups in the order file, pages, zoom, search and close, which is also the order
// in which they wrap. Every widget is parented under the returned bar.
QWidget* Preview::buildToolBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    auto* flow = new ui::FlowLayout(bar, 12);
    flow->setContentsMargins(4, 2, 4, 2);
    QStyle* st = style();
    // Turns a key combination into the QKeySequence that addButton takes.
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };

    QToolBar* files = toolGroup(bar, "previewFileTools");
    addButton(files, "actPrint", QStringLiteral("Imprimir"), key(Qt::CTRL | Qt::Key_P),
              themed("document-print", st, QStyle::SP_DialogApplyButton), [this] { print(); });
    addButton(files, "actSave", QStringLiteral("Gravar"), key(Qt::CTRL | Qt::Key_S),
              themed("document-save", st, QStyle::SP_DialogSaveButton), [this] { save(); });
    addButton(files, "actLoad", QStringLiteral("Ler"), key(Qt::CTRL | Qt::Key_O),
              themed("document-open", st, QStyle::SP_DialogOpenButton), [this] { load(); });
    addButton(files, "actPdf", QStringLiteral("PDF"), key(Qt::CTRL | Qt::Key_E),
              themed("application-pdf", st, QStyle::SP_FileIcon), [this] { exportPdf(); });
    addButton(files, "actMail", QStringLiteral("E-mail"), key(Qt::CTRL | Qt::Key_M),
              themed("mail-send", st, QStyle::SP_CommandLink), [this] { mail(); });

    QToolBar* pages = toolGroup(bar, "previewPageTools");
    addButton(pages, "actFirst", QStringLiteral("Primeira"), key(Qt::CTRL | Qt::Key_Home),
              st->standardIcon(QStyle::SP_MediaSkipBackward), [this] { goToPage(1); });
    addButton(pages, "actPrevious", QStringLiteral("Anterior"), key(Qt::Key_PageUp),
              st->standardIcon(QStyle::SP_ArrowLeft), [this] { goToPage(pageNumber() - 1); });
    pageBox_ = new QSpinBox(pages);
    pageBox_->setObjectName(QStringLiteral("previewPageBox"));
    pageBox_->setToolTip(QStringLiteral("Página mostrada"));
    // With tracking off, valueChanged fires only on Enter or loss of focus, so typing "12" does
    // not jump to page 1 first.
    pageBox_->setKeyboardTracking(false);
    pages->addWidget(pageBox_);
    pageTotal_ = new QLabel(pages);
    pageTotal_->setObjectName(QStringLiteral("previewPageTotal"));
    pages->addWidget(pageTotal_);
    // The comparison ignores a value equal to the page already shown, so setting the box to match
    // the current page does not call goToPage again.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int n) {
        if (n != pageNumber()) goToPage(n);
    });
    addButton(pages, "actNext", QStringLiteral("Próxima"), key(Qt::Key_PageDown),
              st->standardIcon(QStyle::SP_ArrowRight), [this] { goToPage(pageNumber() + 1); });
    addButton(pages, "actLast", QStringLiteral("Última"), key(Qt::CTRL | Qt::Key_End),
              st->standardIcon(QStyle::SP_MediaSkipForward), [this] { goToPage(pageCount()); });

    QToolBar* zooms = toolGroup(bar, "previewZoomTools");
    addButton(zooms, "actZoomOut", QStringLiteral("Reduzir"), key(Qt::CTRL | Qt::Key_Minus),
              themed("zoom-out", st, QStyle::SP_ArrowDown),
              [this] { setZoom(steppedZoom(false)); });
    // The box holds the two fit choices, a separator, then one entry for each zoom step. Each
    // entry's data is either a fitData value or the step's percentage, for example the step 150
    // appears as "150 %" with data 150.
    zoomBox_ = new QComboBox(zooms);
    zoomBox_->setObjectName(QStringLiteral("previewZoom"));
    zoomBox_->setToolTip(QStringLiteral("Zoom"));
    //: Largura da página
    zoomBox_->addItem(QCoreApplication::translate("Preview", "Page width"), fitData(Fit::Width));
    //: Página inteira
    zoomBox_->addItem(QCoreApplication::translate("Preview", "Whole page"), fitData(Fit::Page));
    zoomBox_->insertSeparator(zoomBox_->count());
    for (int v : kZoomSteps) zoomBox_->addItem(QStringLiteral("%1 %").arg(v), v);
    zooms->addWidget(zoomBox_);
    // activated is sent only when the user picks an entry, so showZoom's setCurrentIndex never
    // comes back here.
    connect(zoomBox_, &QComboBox::activated, this, [this](int i) {
        const int v = zoomBox_->itemData(i).toInt();
        // The item data picks the case: a fitData value starts fitting, and any other value is
        // taken as a percentage.
        if (v == fitData(Fit::Width))
            setFit(Fit::Width);
        else if (v == fitData(Fit::Page))
            setFit(Fit::Page);
        else
            setZoom(v);
    });
    addButton(zooms, "actZoomIn", QStringLiteral("Ampliar"), key(Qt::CTRL | Qt::Key_Plus),
              themed("zoom-in", st, QStyle::SP_ArrowUp), [this] { setZoom(steppedZoom(true)); });

    QToolBar* search = toolGroup(bar, "previewSearchTools");
    searchEdit_ = new QLineEdit(search);
    searchEdit_->setObjectName(QStringLiteral("previewSearch"));
    searchEdit_->setPlaceholderText(QStringLiteral("Procurar palavra"));
    searchEdit_->setClearButtonEnabled(true);
    // A fixed width keeps the search group the same size however the flow layout wraps.
    searchEdit_->setFixedWidth(180);
    searchEdit_->setToolTip(QStringLiteral("Palavra a procurar; Enter procura, F3 vai à próxima"));
    search->addWidget(searchEdit_);
    // Enter in the field searches for the typed word through find, wrapped in guarded like the
    // buttons' work.
    connect(searchEdit_, &QLineEdit::returnPressed, this,
            [this] { guarded([this] { find(searchEdit_->text()); }); });
    addButton(search, "actSearch", QStringLiteral("Procurar"), key(Qt::CTRL | Qt::Key_F),
              themed("edit-find", st, QStyle::SP_FileDialogContentsView),
              [this] { startSearch(); });
    addButton(search, "actSearchNext", QStringLiteral("Próxima ocorrência"), key(Qt::Key_F3),
              themed("go-down-search", st, QStyle::SP_ArrowDown), [this] { findNext(); });

    QToolBar* close = toolGroup(bar, "previewCloseTools");
    // Escape closes the preview by rejecting the dialog.
    addButton(close, "actClose", QStringLiteral("Fechar"), key(Qt::Key_Escape),
              st->standardIcon(QStyle::SP_DialogCloseButton), [this] { reject(); });
    return bar;
}

}  // namespace report
