/*
 * Talks to the CUPS print spooler: it finds the default printer, sends a raw job in chunks, and
 * checks whether a printer is paused. sendRawJob follows the order CUPS needs, which is to create
 * the job, start its document, write each chunk and finish the document. Every failure after the
 * job exists cancels it before throwing ReportError.
 */
#include "platform/report/spooler.h"

#include <cups/cups.h>

#include <QCoreApplication>

namespace report {

namespace {

QString lastCupsError() {
    return QString::fromUtf8(cupsLastErrorString());
}

}  // namespace

QString defaultPrinterName() {
    cups_dest_t* dests = nullptr;
    // The destination list belongs to the caller and must be released with cupsFreeDests. The name
    // is copied out before that happens.
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QString name;
    // With no name given, cupsGetDest picks the default destination from the list, or gives null
    // when there is none.
    if (cups_dest_t* d = cupsGetDest(nullptr, nullptr, n, dests)) name = QString::fromUtf8(d->name);
    cupsFreeDests(n, dests);
    return name;
}

void sendRawJob(const QString& printer, const QString& title, const QList<QByteArray>& chunks,
                const std::function<void(int)>& sent) {
    const QByteArray name = printer.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    // A job id of 0 means CUPS created no job.
    const int job =
        cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), 0, nullptr);
    if (job == 0)
        throw ReportError(QStringLiteral("A impressora \"%1\" recusou o trabalho: %2")
                              .arg(printer, lastCupsError()));
    // The error text is read before cancelling, since the cancel request would replace CUPS's last
    // error.
    const auto fail = [&](const QString& what) {
        const QString reason = lastCupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        throw ReportError(
            QStringLiteral("Falha ao %1 para a impressora \"%2\": %3").arg(what, printer, reason));
    };
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(),
                          CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE)
        fail(QStringLiteral("iniciar o documento"));
    for (int i = 0; i < chunks.size(); ++i) {
        const QByteArray& c = chunks.at(i);
        // Empty chunks are not written but are still reported to `sent`, so its indexes stay in
        // step with the chunks.
        if (!c.isEmpty() && cupsWriteRequestData(CUPS_HTTP_DEFAULT, c.constData(),
                                                 size_t(c.size())) != HTTP_STATUS_CONTINUE)
            fail(QStringLiteral("enviar a página"));
        if (sent) sent(i);
    }
    // Finishing answers with an IPP status, not the HTTP continue status the earlier steps return.
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
        fail(QStringLiteral("concluir o documento"));
}

QString waitingJobNotice(const QString& printer) {
    const QByteArray name = printer.toUtf8();
    // A single destination is returned here, so it is released below with a count of 1.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest) return {};
    // IPP printer-state: 3 idle, 4 processing, 5 stopped.
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    // The spooler's options are strings, so the state is compared as the text "5".
    const bool stopped = state && qstrcmp(state, "5") == 0;
    cupsFreeDests(1, dest);
    if (!stopped) return {};
    //: A impressora "%1" está pausada: o relatório ficou na fila dela e será impresso quando ela for retomada
    return QCoreApplication::translate("Printing",
                                       "The printer \"%1\" is paused: the listing waits in its "
                                       "queue and prints once the printer is resumed")
        .arg(printer);
}

}  // namespace report
