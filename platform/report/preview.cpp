/*
 * Runs the modal preview dialog: a PageView inside a scroll area below a tool bar. The dialog owns
 * its copy of the Document and writes the chosen printer back into the caller's PrinterChoice.
 * Navigation, search and zoom all end by setting the view's page and mark. updateNavigation then
 * refreshes the page box and the four paging actions. Printing, saving, loading, PDF and mail go
 * through file or print dialogs, or the Hooks that stand in for them. After doc_ is replaced,
 * documentChanged must run so the view, page range and hit follow the new document.
 */
#include "platform/report/preview.h"

#include <QAction>
#include <QApplication>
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
#include "platform/ui/screenfit.h"

namespace report {

namespace {

const QString kSavedFilter = QStringLiteral("Relatório gravado (*.rel)");
const QString kPdfFilter = QStringLiteral("Documento PDF (*.pdf)");

}  // namespace

// Function-local static: one set of hooks for the whole process, empty until a test fills it.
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

    // Created without a parent; setWidget below gives it to the scroll area.
    view_ = new PageView;
    view_->setObjectName(QStringLiteral("previewPage"));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("previewScroll"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Window);
    scroll_->setWidget(view_);
    scroll_->installEventFilter(this);

    // The tool bar must exist before documentChanged below, which uses pageBox_, pageTotal_ and
    // the actions in actions_.
    toolBar_ = buildToolBar();
    layout->addWidget(toolBar_);
    layout->addWidget(scroll_, 1);
    // The settings' zoom is the starting zoom; showZoom then shows it in the zoom list.
    view_->setZoom(doc_.settings.previewZoom);
    showZoom();
    documentChanged();
    // The layout sets the window's least size now, before the window exists: set on a shown
    // window it goes to the platform, and the offscreen one (the tour's) complains of it.
    layout->activate();
    // The page wants all the room there is, but never more than the screen has: a window
    // larger than the screen hides its scroll bars, and with them part of the page.
    ui::placeOnScreen(this, ui::clientRoom(this));
}

Preview::~Preview() = default;

// The dialog lives on the stack for the length of exec. The hook is queued with a zero timer, so
// it runs once the modal event loop has started.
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

int Preview::pageNumber() const {
    return view_->page() + 1;
}

void Preview::goToPage(int number) {
    // An empty listing keeps page index 0, and nothing is drawn.
    if (pageCount() == 0) return;
    // Out-of-range numbers are clamped: 0 goes to page 1, and page 12 of 10 goes to page 10.
    const int index = std::clamp(number, 1, pageCount()) - 1;
    view_->setPage(index);
    // The search hit is marked only while its own page is shown.
    view_->setMark(hit_ && hit_->page == index ? Mark{hit_->text, hit_->start, hit_->length}
                                               : Mark{});
    updateNavigation();
}

void Preview::setZoom(int percent) {
    // Choosing a zoom ends fitting to the window; the value is clamped to 10–800%.
    fit_ = Fit::None;
    view_->setZoom(std::clamp(percent, PageView::kMinZoom, PageView::kMaxZoom));
    showZoom();
}

QAction* Preview::action(const QString& objectName) const {
    return actions_.value(objectName);
}

void Preview::documentChanged() {
    // The old hit points into the old pages, so it is dropped first.
    hit_.reset();
    view_->setDocument(&doc_);
    // Signals are blocked so that changing the range sends no valueChanged while the view is being
    // reset.
    pageBox_->blockSignals(true);
    // An empty listing gets the range 0–0, so the box shows 0.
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
    // With one page all four actions are off; on page 1 of 3 only Next and Last are on.
    action(QStringLiteral("actFirst"))->setEnabled(any && pageNumber() > 1);
    action(QStringLiteral("actPrevious"))->setEnabled(any && pageNumber() > 1);
    action(QStringLiteral("actNext"))->setEnabled(any && pageNumber() < pageCount());
    action(QStringLiteral("actLast"))->setEnabled(any && pageNumber() < pageCount());
}

bool Preview::find(const QString& word) {
    word_ = word;
    // The edit is set only when its text differs, so a search started from the edit leaves its
    // text and cursor alone.
    if (searchEdit_->text() != word) searchEdit_->setText(word);
    // No previous hit is passed, so the search starts from the top.
    hit_ = findWord(doc_, word);
    showHit();
    return hit_.has_value();
}

bool Preview::findNext() {
    // Nothing has been searched yet, so the cursor goes to the search field instead.
    if (word_.isEmpty()) {
        startSearch();
        return false;
    }
    // The current hit is passed so findWord continues after it.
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
        // An empty word gives no warning: clearing the search only removes the mark.
        if (!word_.isEmpty())
            ui::MsgBox::warning(this, QStringLiteral("\"%1\" não foi encontrado.").arg(word_));
        return;
    }
    goToPage(hit_->page + 1);
    // The mark rectangle is read after goToPage, because it depends on the page shown.
    const QRect r = view_->markRect();
    // Keeps the whole hit, plus 50 pixels on each side and 80 above and below, inside the visible
    // area.
    scroll_->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 50, 80);
}

QString Preview::askFile(bool saving, const QString& suggested, const QString& filter) {
    // The save dialog starts at the suggested name in the documents folder; the open dialog starts
    // at the folder only.
    const QString start = documentsFolder() + QLatin1Char('/') + suggested;
    // The hook gets the same start path for saving and loading, and its answer is taken as the
    // chosen file.
    if (hooks().fileName) return hooks().fileName(start);
    return saving ? QFileDialog::getSaveFileName(this, windowTitle(), start, filter)
                  : QFileDialog::getOpenFileName(this, windowTitle(), documentsFolder(), filter);
}

void Preview::print() {
    PrintRequest req;
    req.printer = printer_.name;
    req.copies = doc_.settings.copies;
    if (hooks().printDialog) {
        // The hook may change the printer, copies or page range in req before printing.
        if (!hooks().printDialog(req)) return;
    } else {
        QPrinter qp(QPrinter::HighResolution);
        if (!printer_.name.isEmpty()) qp.setPrinterName(printer_.name);
        qp.setCopyCount(req.copies);
        qp.setDocName(doc_.settings.title);
        QPrintDialog dialog(&qp, this);
        dialog.setWindowTitle(doc_.settings.title);
        // The dialog offers at least page 1, even for an empty listing.
        dialog.setMinMax(1, std::max(1, pageCount()));
        if (dialog.exec() != QDialog::Accepted) return;
        // "Print to file" in the dialog asks for a PDF: write ours, with its text intact.
        if (qp.outputFormat() == QPrinter::PdfFormat && !qp.outputFileName().isEmpty()) {
            writePdf(doc_, qp.outputFileName());
            return;
        }
        req.printer = qp.printerName();
        req.copies = qp.copyCount();
        // Without a page range, fromPage and toPage in the request keep their defaults.
        if (qp.printRange() == QPrinter::PageRange) {
            req.fromPage = qp.fromPage();
            req.toPage = qp.toPage();
        }
    }
    // A different printer is remembered in the caller's PrinterChoice, and its family is worked
    // out anew from the name.
    if (req.printer != printer_.name) {
        printer_.name = req.printer;
        printer_.family = familyFor(req.printer);
    }
    // A non-empty notice from printDocument is shown as a warning.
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
    // If loading throws, doc_ is never assigned and the old listing stays shown.
    doc_ = loadDocumentFile(path);
    documentChanged();
}

void Preview::exportPdf() {
    const QString path =
        askFile(true, suggestedFileName(doc_.settings.title, QStringLiteral("pdf")), kPdfFilter);
    if (!path.isEmpty()) writePdf(doc_, path);
}

void Preview::mail() {
    // The wait cursor covers checking for a mail program, writing the PDF and running the
    // launcher, which can take seconds. It is restored on both paths, including a throw.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MailOutcome outcome;
    try {
        outcome = mailDocument(doc_);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (outcome.kind == MailOutcome::Kind::Handed) return;
    QString why;
    if (outcome.kind == MailOutcome::Kind::NoMailProgram) {
        //: Nenhum programa de e-mail deste computador pode receber a mensagem.
        why = QCoreApplication::translate(
            "Preview", "No e-mail program on this computer can take the message.");
    } else {
        //: O programa de e-mail não aceitou a mensagem (%1).
        why = QCoreApplication::translate("Preview",
                                          "The e-mail program did not take the message (%1).")
                  .arg(outcome.detail);
    }
    //: Deseja gravar o relatório em PDF para anexá-lo você mesmo a uma mensagem?
    const QString offer = QCoreApplication::translate(
        "Preview", "Save the listing as a PDF to attach it to a message yourself?");
    // On yes, the usual PDF export with its file dialog runs.
    if (ui::MsgBox::question(this, why + QStringLiteral("\n\n") + offer)) exportPdf();
}

// Every error from the work ends here. A ReportError shows its own message, other std exceptions
// show their what() text, and anything else shows a fixed message.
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
