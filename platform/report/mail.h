#pragma once

#include <QString>
#include <QStringList>

#include "platform/report/document.h"

namespace report {

// How handing a listing to the mail program went.
struct MailOutcome {
    enum class Kind {
        Handed,         // the mail program has the message, the PDF attached
        NoMailProgram,  // none is set up here: nothing was written
        Refused,        // the mail program's launcher failed: the PDF was removed again
    };
    Kind kind = Kind::Handed;
    QString detail;   // Refused: what failed, for the operator
    QString pdfPath;  // Handed: the PDF handed over
};

// Writes the listing as a PDF into this session's temporary folder and hands it, as an
// attachment, to the desktop's mail program through xdg-email. A mail program must be set up
// for mailto: links (or named in MAILER); a web browser does not count, so xdg-email never falls
// back to one. A PDF handed over stays until the program ends, as the mail program may read it
// only when the message is sent. Throws ReportError when the PDF cannot be written.
MailOutcome mailDocument(const Document& doc);

// Removes the folder of the PDFs handed to the mail program. Runs by itself when the
// application object goes; tests call it.
void removeMailFolder();

// The program and arguments used to start the mail program (also for tests).
QStringList mailCommand(const QString& pdfPath, const QString& subject);

}  // namespace report
