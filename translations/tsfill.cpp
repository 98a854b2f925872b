// Keeps the Brazilian Portuguese catalogue in step with the code. Every translatable text of the
// program carries its translation in the translator comment on the line above it
// ("//: texto em português"); lupdate copies that comment into the catalogue beside the text.
//
//   tsfill CATALOGUE.ts          sets each message's translation to its translator comment
//   tsfill --check CATALOGUE.ts  changes nothing; fails, naming them, when a message has no
//                                translation or one that differs from its comment
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

namespace {

// Non-greedy and dot-matches-everything, so each match runs across line breaks but stops at the
// first closing tag: one match per message block.
const QRegularExpression kMessage(QStringLiteral("<message>.*?</message>"),
                                  QRegularExpression::DotMatchesEverythingOption);
const QRegularExpression kSource(QStringLiteral("<source>(.*?)</source>"),
                                 QRegularExpression::DotMatchesEverythingOption);
const QRegularExpression kComment(QStringLiteral("<extracomment>(.*?)</extracomment>"),
                                  QRegularExpression::DotMatchesEverythingOption);
// Groups 1 and 3 hold a type attribute, such as type="unfinished", on a full or self-closing
// element. Group 2 holds the text; the self-closing form matches the second branch, leaving group
// 2 empty.
const QRegularExpression kTranslation(
    QStringLiteral("<translation( type=\"[a-z]+\")?>(.*?)</translation>|<translation( "
                   "type=\"[a-z]+\")?/>"),
    QRegularExpression::DotMatchesEverythingOption);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // --check may stand anywhere among the arguments, and repeats of it are all removed.
    const bool check = args.removeAll(QStringLiteral("--check")) > 0;
    if (args.size() != 1) {
        std::fputs("usage: tsfill [--check] CATALOGUE.ts\n", stderr);
        return 2;
    }
    QFile file(args[0]);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tsfill: %s: %s\n", qPrintable(args[0]),
                     qPrintable(file.errorString()));
        return 2;
    }
    const QString in = QString::fromUtf8(file.readAll());
    file.close();

    QString out;
    QStringList missing;
    qsizetype at = 0;
    // Text between message blocks is copied unchanged, with at marking the end of the previous
    // block, so only the blocks themselves can change.
    for (auto it = kMessage.globalMatch(in); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += in.mid(at, m.capturedStart() - at);
        at = m.capturedEnd();
        QString message = m.captured();
        const QString source = kSource.match(message).captured(1);
        const QRegularExpressionMatch comment = kComment.match(message);
        const QRegularExpressionMatch translation = kTranslation.match(message);
        // Finished means a translation with no type attribute and some text. For example,
        // <translation type="unfinished">x</translation> is not finished.
        const bool finished = translation.hasMatch() && translation.captured(1).isEmpty() &&
                              translation.captured(3).isEmpty() &&
                              !translation.captured(2).isEmpty();
        // The comment text is used raw, so its XML escapes carry over as they are, and any type
        // attribute is dropped. In check mode a difference is only counted, since the rewritten
        // message is never saved.
        if (comment.hasMatch() && translation.hasMatch()) {
            const QString wanted = QStringLiteral("<translation>") + comment.captured(1) +
                                   QStringLiteral("</translation>");
            if (translation.captured() != wanted) {
                if (check) missing << source;
                message.replace(translation.capturedStart(), translation.capturedLength(), wanted);
            }
        } else if (!finished) {
            missing << source;
        }
        out += message;
    }
    // The text after the last message block, such as the closing tags.
    out += in.mid(at);

    if (check) {
        if (missing.isEmpty()) return 0;
        std::fprintf(stderr,
                     "tsfill: %lld text(s) of the program have no Portuguese translation in %s, or "
                     "one that differs from the translator comment above the text (give each a "
                     "\"//: ...\" comment and run bash scripts/translations.sh):\n",
                     qlonglong(missing.size()), qPrintable(args[0]));
        for (const QString& s : missing) std::fprintf(stderr, "  %s\n", qPrintable(s));
        return 1;
    }
    // The file is truncated only after the whole output is built. A failure here exits with 2,
    // like the usage and read errors.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "tsfill: %s: %s\n", qPrintable(args[0]),
                     qPrintable(file.errorString()));
        return 2;
    }
    file.write(out.toUtf8());
    for (const QString& s : missing)
        std::fprintf(stderr, "tsfill: no translation for: %s\n", qPrintable(s));
    // In fill mode the catalogue is written even when messages lacked a comment, yet the exit is
    // still 1.
    return missing.isEmpty() ? 0 : 1;
}
