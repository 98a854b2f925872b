// A run stopped by an error leaves its counter on the row that stopped it, whatever the error, and
// its gauge where the other errors leave it: a source text that cannot be read stops the copy of
// the row's columns, before the gauge moves, as a text the destination column cannot convert
// does; a value the destination refuses stops the write, after it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/mainwindow.h"
#include "platform/ui/gauge.h"
#include "platform/ui/msgbox.h"
#include "support/testenv.h"
#include "testbed/servers.h"

namespace {

using Rows = QList<QStringList>;

struct Outcome {
    QString counter;
    int gauge = 0;
    Rows written;
    QStringList errors;
};

// The payment plan import over five plans whose third one stops the run.
Outcome runPlans(const char* batchSize, const char* codepage, const QString& third,
                 const char* destinationSql) {
    testbed::ScopedEnv batch("MIROVA_BATCH_SIZE", batchSize);
    testbed::ScopedEnv page("ZELVAN_CODEPAGE", codepage);
    ui::MsgBox::setTestMode(true);
    ui::MsgBox::reset();
    const QString source = testenv::freshSourceDatabase(QStringLiteral("runcounter"));
    const QString destination = testenv::freshDestinationDatabase(QStringLiteral("runcounter"));
    testenv::sourceExec(source, QStringLiteral("delete from planopag;\n"
                                               "insert into planopag values (1, 'A VISTA');\n"
                                               "insert into planopag values (2, 'CHEQUE');\n"
                                               "insert into planopag values (3, '%1');\n"
                                               "insert into planopag values (4, 'PIX');\n"
                                               "insert into planopag values (5, 'BOLETO');\n")
                                    .arg(third));
    if (*destinationSql) testenv::destExec(destination, destinationSql);
    Outcome out;
    {
        MainWindow form(testenv::zelvan(source), testenv::mirova(destination));
        form.show();
        ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        QTest::mouseClick(form.part<QPushButton>("Button12"), Qt::LeftButton);
        QCoreApplication::processEvents();
        out.counter = form.part<QLabel>("Label14")->text();
        out.gauge = form.part<ui::Gauge>("gPlano")->progress();
        for (const ui::ShownBox& b : ui::MsgBox::shown())
            if (b.kind == ui::BoxKind::Error) out.errors << b.text;
    }
    out.written = testenv::destRows(destination, "select codforma from cadformapagamento");
    ui::MsgBox::reset();
    return out;
}

}  // namespace

TEST(RunCounter, StandsOnTheRowThatStoppedTheRunWhateverTheError) {
    const struct {
        const char* what;
        const char* codepage;
        QString third;
        const char* destination;
        int gauge;
    } stops[] = {
        // Windows-1252 bytes in a column without a charset, read as UTF-8.
        {"a text that is not valid UTF-8", "UTF8", QStringLiteral("CARTÃO"), "", 2},
        // Longer than the destination's column takes.
        {"a value the destination refuses", "WIN1252", QStringLiteral("CARTAO DE CREDITO"),
         "alter table cadformapagamento modify descricao varchar(10)", 3},
    };
    for (const char* batch : {"1", "1000"}) {
        for (const auto& s : stops) {
            SCOPED_TRACE(std::string(s.what) + ", batch size " + batch);
            const Outcome o = runPlans(batch, s.codepage, s.third, s.destination);
            // The run's own box names the row; the plan grid, reading the same row, names it too.
            ASSERT_FALSE(o.errors.isEmpty());
            for (const QString& e : o.errors)
                EXPECT_TRUE(e.contains(QStringLiteral("linha 3/5"))) << e.toStdString();
            EXPECT_EQ(o.written, (Rows{{"1"}, {"2"}}));
            EXPECT_EQ(o.counter, QStringLiteral("3/5"));
            EXPECT_EQ(o.gauge, s.gauge);
        }
    }
}
