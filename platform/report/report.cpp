/*
 * Gathers placed texts into pages while a listing is open and hands the finished document to a
 * presenter on close. open picks the printer once and starts an empty document; print adds pages
 * as they are needed; newPage only moves the index. close and abandon both go through
 * takeDocument, which marks the listing closed.
 */
#include "platform/report/report.h"

#include "platform/report/preview.h"
#include "platform/report/spooler.h"
#include "platform/ui/msgbox.h"

namespace report {

const QString Report::kAlreadyOpen =
    QStringLiteral("Erro #01 - (ABRIR) Relatório já foi aberto...");

Report::Report(Settings settings) : settings_(std::move(settings)) {
    if (settings_.title.isEmpty()) settings_.title = QStringLiteral("Relatório");
}

void Report::open() {
    if (open_) {
        if (notice_)
            notice_(kAlreadyOpen);
        else
            ui::MsgBox::warning(nullptr, kAlreadyOpen);
        return;
    }
    // Only the first open looks up a printer, so a printer the operator picks later is kept.
    if (!printer_.chosen) {
        printer_.name = defaultPrinter_ ? defaultPrinter_() : defaultPrinterName();
        printer_.family = familyFor(printer_.name);
        printer_.chosen = true;
    }
    doc_ = Document{settings_, {}};
    page_ = 0;
    open_ = true;
}

void Report::print(int line, int column, const QString& text) {
    if (!open_ || text.isEmpty()) return;
    if (line < 1 || line > kMaxLine || column < 1 || column > settings_.columns) return;
    // Pages are made when something is printed on them: two newPage calls then a print give three
    // pages, and a final newPage with nothing printed adds no empty page.
    if (doc_.pages.size() <= page_) doc_.pages.resize(page_ + 1);
    doc_.pages[page_].texts.append({line, column, text});
}

void Report::newPage() {
    if (open_) ++page_;
}

Document Report::takeDocument() {
    // The listing is marked closed before presenting, so it stays closed even when the presenter
    // fails.
    open_ = false;
    Document d = std::move(doc_);
    doc_ = Document{};
    return d;
}

void Report::close() {
    if (!open_) return;
    Document d = takeDocument();
    if (presenter_)
        presenter_(std::move(d), printer_);
    else
        Preview::present(nullptr, std::move(d), printer_);
}

void Report::abandon() {
    takeDocument();
}

}  // namespace report
