#include "platform/report/preview.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <exception>

#include "platform/report/filenames.h"
#include "platform/report/mail.h"
#include "platform/report/pageview.h"
#include "platform/report/pdf.h"
#include "platform/report/reporterror.h"
#include "platform/report/savefile.h"
#include "platform/ui/msgbox.h"

namespace report {

namespace {

const int kZooms[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};
const QString kSavedFilter = QStringLiteral("Relatório gravado (*.rel)");
const QString kPdfFilter = QStringLiteral("Documento PDF (*.pdf)");

QIcon themed(const char* name, QStyle* style, QStyle::StandardPixmap fallback) {
    return QIcon::fromTheme(QLatin1String(name), style->standardIcon(fallback));
}

}  // namespace

Preview::Hooks& Preview::hooks() {
    static Hooks h;
    return h;
}

Preview::Preview(Document doc, PrinterChoice& printer, QWidget* parent)
    : QDialog(parent), doc_(std::move(doc)), printer_(printer) {
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(doc_.settings.title);
    setModal(true);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("previewToolBar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(bar);

    view_ = new PageView;
    view_->setObjectName(QStringLiteral("previewPage"));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("previewScroll"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Window);
    scroll_->setWidget(view_);
    layout->addWidget(scroll_, 1);

    buildToolBar(bar);
    view_->setZoom(doc_.settings.previewZoom);
    zoomBox_->setCurrentIndex(zoomBox_->findData(doc_.settings.previewZoom));
    documentChanged();
    resize(1000, 800);
    setWindowState(windowState() | Qt::WindowMaximized);
}

Preview::~Preview() = default;

void Preview::present(QWidget* parent, Document&& doc, PrinterChoice& printer) {
    Preview preview(std::move(doc), printer, parent);
    if (hooks().opened) {
        QTimer::singleShot(0, &preview, [&preview] {
            try {
                hooks().opened(preview);
            } catch (...) {
            }
            // A hook that left it open would leave its test waiting.
            if (preview.isVisible()) preview.reject();
        });
    }
    preview.exec();
}

QAction* Preview::addButton(QToolBar* bar, const char* name, const QString& text,
                            const QKeySequence& key, const QIcon& icon,
                            std::function<void()> work) {
    auto* a = new QAction(icon, text, this);
    a->setObjectName(QLatin1String(name));
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
    connect(a, &QAction::triggered, this, [this, w = std::move(work)] { guarded(w); });
    if (bar) bar->addAction(a);
    QWidget::addAction(a);  // so its shortcut works wherever the focus is
    actions_.insert(a->objectName(), a);
    return a;
}

void Preview::buildToolBar(QToolBar* bar) {
    QStyle* st = style();
    const auto key = [](QKeyCombination k) { return QKeySequence(k); };
    addButton(bar, "actPrint", QStringLiteral("Imprimir"), key(Qt::CTRL | Qt::Key_P),
              themed("document-print", st, QStyle::SP_DialogApplyButton), [this] { print(); });
    addButton(bar, "actSave", QStringLiteral("Gravar"), key(Qt::CTRL | Qt::Key_S),
              themed("document-save", st, QStyle::SP_DialogSaveButton), [this] { save(); });
    addButton(bar, "actLoad", QStringLiteral("Ler"), key(Qt::CTRL | Qt::Key_O),
              themed("document-open", st, QStyle::SP_DialogOpenButton), [this] { load(); });
    addButton(bar, "actPdf", QStringLiteral("PDF"), key(Qt::CTRL | Qt::Key_E),
              themed("application-pdf", st, QStyle::SP_FileIcon), [this] { exportPdf(); });
    addButton(bar, "actMail", QStringLiteral("E-mail"), key(Qt::CTRL | Qt::Key_M),
              themed("mail-send", st, QStyle::SP_CommandLink), [this] { mail(); });
    bar->addSeparator();

    addButton(bar, "actFirst", QStringLiteral("Primeira"), key(Qt::CTRL | Qt::Key_Home),
              st->standardIcon(QStyle::SP_MediaSkipBackward), [this] { goToPage(1); });
    addButton(bar, "actPrevious", QStringLiteral("Anterior"), key(Qt::Key_PageUp),
              st->standardIcon(QStyle::SP_ArrowLeft), [this] { goToPage(pageNumber() - 1); });
    pageBox_ = new QSpinBox(bar);
    pageBox_->setObjectName(QStringLiteral("previewPageBox"));
    pageBox_->setToolTip(QStringLiteral("Página mostrada"));
    pageBox_->setKeyboardTracking(false);
    bar->addWidget(pageBox_);
    pageTotal_ = new QLabel(bar);
    pageTotal_->setObjectName(QStringLiteral("previewPageTotal"));
    bar->addWidget(pageTotal_);
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int n) {
        if (n != pageNumber()) goToPage(n);
    });
    addButton(bar, "actNext", QStringLiteral("Próxima"), key(Qt::Key_PageDown),
              st->standardIcon(QStyle::SP_ArrowRight), [this] { goToPage(pageNumber() + 1); });
    addButton(bar, "actLast", QStringLiteral("Última"), key(Qt::CTRL | Qt::Key_End),
              st->standardIcon(QStyle::SP_MediaSkipForward), [this] { goToPage(pageCount()); });
    bar->addSeparator();

    addButton(bar, "actZoomOut", QStringLiteral("Reduzir"), key(Qt::CTRL | Qt::Key_Minus),
              themed("zoom-out", st, QStyle::SP_ArrowDown), [this] {
                  int z = kZooms[0];
                  for (int v : kZooms)
                      if (v < zoom()) z = v;
                  setZoom(z);
              });
    zoomBox_ = new QComboBox(bar);
    zoomBox_->setObjectName(QStringLiteral("previewZoom"));
    zoomBox_->setToolTip(QStringLiteral("Zoom"));
    for (int v : kZooms) zoomBox_->addItem(QStringLiteral("%1 %").arg(v), v);
    bar->addWidget(zoomBox_);
    connect(zoomBox_, &QComboBox::activated, this,
            [this](int i) { setZoom(zoomBox_->itemData(i).toInt()); });
    addButton(bar, "actZoomIn", QStringLiteral("Ampliar"), key(Qt::CTRL | Qt::Key_Plus),
              themed("zoom-in", st, QStyle::SP_ArrowUp), [this] {
                  int z = kZooms[std::size(kZooms) - 1];
                  for (auto it = std::rbegin(kZooms); it != std::rend(kZooms); ++it)
                      if (*it > zoom()) z = *it;
                  setZoom(z);
              });
    bar->addSeparator();

    searchEdit_ = new QLineEdit(bar);
    searchEdit_->setObjectName(QStringLiteral("previewSearch"));
    searchEdit_->setPlaceholderText(QStringLiteral("Procurar palavra"));
    searchEdit_->setClearButtonEnabled(true);
    searchEdit_->setMaximumWidth(220);
    searchEdit_->setToolTip(QStringLiteral("Palavra a procurar; Enter procura, F3 vai à próxima"));
    bar->addWidget(searchEdit_);
    connect(searchEdit_, &QLineEdit::returnPressed, this,
            [this] { guarded([this] { find(searchEdit_->text()); }); });
    addButton(bar, "actSearch", QStringLiteral("Procurar"), key(Qt::CTRL | Qt::Key_F),
              themed("edit-find", st, QStyle::SP_FileDialogContentsView),
              [this] { startSearch(); });
    addButton(bar, "actSearchNext", QStringLiteral("Próxima ocorrência"), key(Qt::Key_F3),
              themed("go-down-search", st, QStyle::SP_ArrowDown), [this] { findNext(); });
    bar->addSeparator();
    addButton(bar, "actClose", QStringLiteral("Fechar"), key(Qt::Key_Escape),
              st->standardIcon(QStyle::SP_DialogCloseButton), [this] { reject(); });
}

int Preview::pageNumber() const {
    return view_->page() + 1;
}

void Preview::goToPage(int number) {
    if (pageCount() == 0) return;
    const int index = std::clamp(number, 1, pageCount()) - 1;
    view_->setPage(index);
    view_->setMark(hit_ && hit_->page == index ? Mark{hit_->text, hit_->start, hit_->length}
                                               : Mark{});
    updateNavigation();
}

int Preview::zoom() const {
    return view_->zoom();
}

void Preview::setZoom(int percent) {
    view_->setZoom(std::clamp(percent, 10, 800));
    const int i = zoomBox_->findData(view_->zoom());
    if (i >= 0) zoomBox_->setCurrentIndex(i);
}

QAction* Preview::action(const QString& objectName) const {
    return actions_.value(objectName);
}

void Preview::documentChanged() {
    hit_.reset();
    view_->setDocument(&doc_);
    pageBox_->blockSignals(true);
    pageBox_->setRange(pageCount() > 0 ? 1 : 0, pageCount());
    pageBox_->blockSignals(false);
    pageTotal_->setText(QStringLiteral(" de %1 ").arg(pageCount()));
    goToPage(1);
    updateNavigation();
}

void Preview::updateNavigation() {
    pageBox_->blockSignals(true);
    pageBox_->setValue(pageCount() > 0 ? pageNumber() : 0);
    pageBox_->blockSignals(false);
    const bool any = pageCount() > 0;
    action(QStringLiteral("actFirst"))->setEnabled(any && pageNumber() > 1);
    action(QStringLiteral("actPrevious"))->setEnabled(any && pageNumber() > 1);
    action(QStringLiteral("actNext"))->setEnabled(any && pageNumber() < pageCount());
    action(QStringLiteral("actLast"))->setEnabled(any && pageNumber() < pageCount());
}

bool Preview::find(const QString& word) {
    word_ = word;
    if (searchEdit_->text() != word) searchEdit_->setText(word);
    hit_ = findWord(doc_, word);
    showHit();
    return hit_.has_value();
}

bool Preview::findNext() {
    if (word_.isEmpty()) {
        startSearch();
        return false;
    }
    hit_ = findWord(doc_, word_, hit_);
    showHit();
    return hit_.has_value();
}

void Preview::startSearch() {
    searchEdit_->setFocus();
    searchEdit_->selectAll();
}

void Preview::showHit() {
    if (!hit_) {
        view_->setMark({});
        if (!word_.isEmpty())
            ui::MsgBox::warning(this, QStringLiteral("\"%1\" não foi encontrado.").arg(word_));
        return;
    }
    goToPage(hit_->page + 1);
    const QRect r = view_->markRect();
    scroll_->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 50, 80);
}

QString Preview::askFile(bool saving, const QString& suggested, const QString& filter) {
    const QString start = documentsFolder() + QLatin1Char('/') + suggested;
    if (hooks().fileName) return hooks().fileName(start);
    return saving ? QFileDialog::getSaveFileName(this, windowTitle(), start, filter)
                  : QFileDialog::getOpenFileName(this, windowTitle(), documentsFolder(), filter);
}

void Preview::print() {
    PrintRequest req;
    req.printer = printer_.name;
    req.copies = doc_.settings.copies;
    if (hooks().printDialog) {
        if (!hooks().printDialog(req)) return;
    } else {
        QPrinter qp(QPrinter::HighResolution);
        if (!printer_.name.isEmpty()) qp.setPrinterName(printer_.name);
        qp.setCopyCount(req.copies);
        qp.setDocName(doc_.settings.title);
        QPrintDialog dialog(&qp, this);
        dialog.setWindowTitle(doc_.settings.title);
        dialog.setMinMax(1, std::max(1, pageCount()));
        if (dialog.exec() != QDialog::Accepted) return;
        // "Print to file" in the dialog asks for a PDF: write ours, with its text intact.
        if (qp.outputFormat() == QPrinter::PdfFormat && !qp.outputFileName().isEmpty()) {
            writePdf(doc_, qp.outputFileName());
            return;
        }
        req.printer = qp.printerName();
        req.copies = qp.copyCount();
        if (qp.printRange() == QPrinter::PageRange) {
            req.fromPage = qp.fromPage();
            req.toPage = qp.toPage();
        }
    }
    if (req.printer != printer_.name) {
        printer_.name = req.printer;
        printer_.family = familyFor(req.printer);
    }
    const QString notice = printDocument(doc_, req, printer_.family, this);
    if (!notice.isEmpty()) ui::MsgBox::warning(this, notice);
}

void Preview::save() {
    const QString path =
        askFile(true, suggestedFileName(doc_.settings.title, QStringLiteral("rel")), kSavedFilter);
    if (!path.isEmpty()) saveDocumentFile(doc_, path);
}

void Preview::load() {
    const QString path = askFile(false, QString(), kSavedFilter);
    if (path.isEmpty()) return;
    doc_ = loadDocumentFile(path);
    documentChanged();
}

void Preview::exportPdf() {
    const QString path =
        askFile(true, suggestedFileName(doc_.settings.title, QStringLiteral("pdf")), kPdfFilter);
    if (!path.isEmpty()) writePdf(doc_, path);
}

void Preview::mail() {
    mailDocument(doc_);
}

void Preview::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const ReportError& e) {
        ui::MsgBox::warning(this, e.message());
    } catch (const std::exception& e) {
        ui::MsgBox::warning(this, QString::fromUtf8(e.what()));
    } catch (...) {
        ui::MsgBox::warning(this, QStringLiteral("Erro inesperado no relatório."));
    }
}

}  // namespace report
