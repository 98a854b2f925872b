// "Abrir o diário" always does something: the journal's folder opened by the desktop's program for
// folders, or, where none opens it, the journal in the program's own window, its path to copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "app/journalwindow.h"
#include "app/summaryview.h"
#include "support/printers.h"
#include "testbed/servers.h"

namespace {

struct OpenerCase {
    const char* name;
    const char* opener;  // the xdg-open found first on PATH (its script); none: none on PATH
    bool ownWindow;      // the program's own window shows the journal
};

void PrintTo(const OpenerCase& c, std::ostream* os) {
    *os << c.name;
}

const OpenerCase kOpeners[] = {
    {"no folder opener", nullptr, true},
    // What xdg-open does on a desktop that knows no program for folders.
    {"an opener with no method",
     "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n", true},
    {"an opener that opens the folder", "printf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\n",
     false},
};

class JournalOpener : public ::testing::TestWithParam<OpenerCase> {};

}  // namespace

TEST_P(JournalOpener, OpensTheFolderOrShowsTheJournalInTheProgramsOwnWindow) {
    const OpenerCase& c = GetParam();
    QTemporaryDir journals, programs;
    const QString journal = QDir(journals.path()).filePath(QStringLiteral("2026-01-01.txt"));
    {
        QFile f(journal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("=== Execução 1 · IMPORTAR SEÇÃO\nLinha 1/9, chave 1: inserida.\n");
    }
    QByteArray path = QFile::encodeName(programs.path());
    if (c.opener) {
        QFile script(QDir(programs.path()).filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\n") + c.opener);
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        path += ":/usr/bin:/bin";
    }
    testbed::ScopedEnv onlyThese("PATH", path);

    QWidget window;
    auto* view = new SummaryView(&window);
    run::Summary s;
    s.info.action = QStringLiteral("IMPORTAR SEÇÃO");
    s.journalPath = journal;
    view->showSummary(s);
    emit view->linkActivated(QStringLiteral("journal"));

    const auto shown = [&] { return window.findChild<JournalWindow*>(); };
    const QString opened = QDir(programs.path()).filePath(QStringLiteral("opened"));
    if (c.ownWindow) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown() && shown()->isVisible(); }, 10000));
        EXPECT_EQ(shown()->pathBox()->text(), journal);
        EXPECT_TRUE(shown()->pathBox()->isReadOnly());
        EXPECT_TRUE(shown()->textBox()->isReadOnly());
        EXPECT_TRUE(shown()->textBox()->toPlainText().contains(
            QStringLiteral("Linha 1/9, chave 1: inserida.")));
        // Asked again, the same window comes back.
        emit view->linkActivated(QStringLiteral("journal"));
        QTest::qWait(200);
        EXPECT_EQ(window.findChildren<JournalWindow*>().size(), 1);
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opened); }, 10000));
        QFile f(opened);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromUtf8(f.readAll()), journals.path());
        // The opener's end is waited for: it said it opened the folder, so no window of ours.
        QTest::qWait(500);
        EXPECT_EQ(shown(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JournalOpener, ::testing::ValuesIn(kOpeners), [](const auto& info) {
    QString name = QString::fromLatin1(info.param.name);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return name.toStdString();
});
