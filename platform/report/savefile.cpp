/*
 * Turns a Document into a line-and-tab text format and back, and writes or reads that text as a
 * file. saveDocument writes the format line, the settings, then each page as a "page" record
 * followed by its "text" records, and a closing "end". loadDocument reads the bytes one record at
 * a time through a moving cursor, checks field counts and number ranges, and throws ReportError
 * naming the line at the first fault. escaped and unescaped undo each other, so a tab or line
 * break inside a text never splits a record.
 */
#include "platform/report/savefile.h"

#include <QSaveFile>

#include "platform/report/regularfile.h"
#include "platform/report/reporterror.h"

namespace report {

namespace {

const QByteArray kMagic = "ICLISTING";

// Works on the UTF-8 bytes. Multi-byte UTF-8 sequences never contain these four ASCII bytes, so
// accented letters pass through whole. For example, "a<TAB>b" becomes a, backslash, t, b.
QByteArray escaped(const QString& text) {
    QByteArray out;
    for (char c : text.toUtf8()) {
        switch (c) {
            case '\\':
                out.append("\\\\");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            default:
                out.append(c);
        }
    }
    return out;
}

// Fails on a backslash at the very end or one followed by anything but \, t, n or r; out is only
// assigned on success.
bool unescaped(const QByteArray& in, QString& out) {
    QByteArray b;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            b.append(in[i]);
            continue;
        }
        if (++i == in.size()) return false;
        switch (in[i]) {
            case '\\':
                b.append('\\');
                break;
            case 't':
                b.append('\t');
                break;
            case 'n':
                b.append('\n');
                break;
            case 'r':
                b.append('\r');
                break;
            default:
                return false;
        }
    }
    out = QString::fromUtf8(b);
    return true;
}

[[noreturn]] void bad(int lineNo, const QString& why) {
    throw ReportError(QStringLiteral("O arquivo não é um relatório gravado válido (linha %1: %2).")
                          .arg(lineNo)
                          .arg(why));
}

// toInt fails on an empty or non-numeric field. The range check then rejects, for example, a line
// of 0, since every caller passes a minimum of 1.
int number(const QByteArray& field, int lineNo, int min, int max) {
    bool ok = false;
    const int v = field.toInt(&ok);
    if (!ok || v < min || v > max)
        bad(lineNo, QStringLiteral("número inválido \"%1\"").arg(QString::fromUtf8(field)));
    return v;
}

}  // namespace

QByteArray saveDocument(const Document& doc) {
    const Settings& s = doc.settings;
    QByteArray out = kMagic + "\t1\n";
    out += "title\t" + escaped(s.title) + '\n';
    out += "lines\t" + QByteArray::number(s.lines) + '\n';
    out += "columns\t" + QByteArray::number(s.columns) + '\n';
    out += "lpi\t" + QByteArray::number(s.linesPerInch) + '\n';
    // An empty page still gets its "page" record, but loadDocument drops empty pages at the end,
    // so such a document loads back shorter.
    for (const Page& p : doc.pages) {
        out += "page\n";
        for (const PlacedText& t : p.texts)
            out += "text\t" + QByteArray::number(t.line) + '\t' + QByteArray::number(t.column) +
                   '\t' + escaped(t.text) + '\n';
    }
    out += "end\n";
    return out;
}

Document loadDocument(const QByteArray& bytes) {
    // Line by line where they stand, so a large file is not held twice over.
    qsizetype at = 0;
    // Returns the bytes up to the next line feed, without it. At the last line the cursor moves to
    // size + 1, which ends the loop below; a final line with no line feed is still read.
    const auto nextLine = [&bytes, &at] {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0) end = bytes.size();
        const QByteArray line = bytes.sliced(at, end - at);
        at = end + 1;
        return line;
    };
    if (nextLine() != kMagic + "\t1")
        throw ReportError(
            QStringLiteral("O arquivo não é um relatório gravado por este programa."));
    Document doc{listingSettings(), {}};
    bool ended = false;
    for (int lineNo = 2; at <= bytes.size() && !ended; ++lineNo) {
        const QList<QByteArray> f = nextLine().split('\t');
        // split always gives at least one field, even for an empty line, so first() has an
        // element.
        const QByteArray& key = f.first();
        const auto want = [&](int n) {
            if (f.size() != n) bad(lineNo, QStringLiteral("campos a mais ou a menos"));
        };
        if (key == "end") {
            ended = true;
        } else if (key == "page") {
            want(1);
            doc.pages.append(Page{});
        } else if (key == "text") {
            want(4);
            if (doc.pages.isEmpty()) bad(lineNo, QStringLiteral("texto antes da primeira página"));
            PlacedText t;
            t.line = number(f[1], lineNo, 1, kMaxLine);
            // The bound is the column count read so far, or the listingSettings() default, so a
            // "columns" record has to come before the texts it allows.
            t.column = number(f[2], lineNo, 1, doc.settings.columns);
            // An empty text is refused, as well as a bad escape.
            if (!unescaped(f[3], t.text) || t.text.isEmpty())
                bad(lineNo, QStringLiteral("texto inválido"));
            doc.pages.last().texts.append(t);
        } else if (key == "title") {
            want(2);
            if (!unescaped(f[1], doc.settings.title))
                bad(lineNo, QStringLiteral("título inválido"));
        } else if (key == "lines") {
            want(2);
            doc.settings.lines = number(f[1], lineNo, 1, kMaxLine);
        } else if (key == "columns") {
            want(2);
            doc.settings.columns = number(f[1], lineNo, 1, 999);
        } else if (key == "lpi") {
            want(2);
            doc.settings.linesPerInch = number(f[1], lineNo, 1, 72);
        } else {
            bad(lineNo, QStringLiteral("registro desconhecido \"%1\"").arg(QString::fromUtf8(key)));
        }
    }
    if (!ended) throw ReportError(QStringLiteral("O arquivo de relatório está incompleto."));
    while (!doc.pages.isEmpty() && doc.pages.last().texts.isEmpty()) doc.pages.removeLast();
    return doc;
}

void saveDocumentFile(const Document& doc, const QString& path) {
    QSaveFile f(path);
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failure at
    // any step leaves the earlier file at the path as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(saveDocument(doc)) < 0 || !f.commit())
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                              .arg(path, f.errorString()));
}

Document loadDocumentFile(const QString& path) {
    // The size limit and the check for an ordinary file are left to readRegularFile.
    return loadDocument(readRegularFile(path, kMaxListingFileBytes));
}

}  // namespace report
