// A run reports every row, but the window follows it at a human pace: these runs go through the
// real window with the pace's interval widened to an hour, so whatever a run redraws more than
// once or twice it redraws per row. The end state must still be exact, after a run and after an
// error.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>

#include "app/dbgrid.h"
#include "app/mainwindow.h"
#include "platform/ui/gauge.h"
#include "platform/ui/pace.h"
#include "support/printers.h"
#include "support/testenv.h"
#include "support/windowtest.h"

namespace {

constexpr int kHour = 3600 * 1000;
constexpr int kAdded = 600;

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
  public:
    void watch(QWidget* w) { w->installEventFilter(this); }
    int operator[](QWidget* w) const { return counts_.value(w); }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++counts_[o];
        return false;
    }

  private:
    QHash<QObject*, int> counts_;
};

// Source rows beyond the fixture's: `kAdded` more, keyed from 100 up.
QString manyRows(const char* insert) {
    return QStringLiteral(
               "SET TERM ^;\nEXECUTE BLOCK AS DECLARE i INTEGER = 100; BEGIN\n"
               "WHILE (i < %1) DO BEGIN %2; i = i + 1; END END^\nSET TERM ;^")
        .arg(100 + kAdded)
        .arg(QLatin1String(insert));
}

class RunPace : public WindowTest {
  protected:
    RunPace() : WindowTest("runpace") { ui::Pace::setDefaultInterval(kHour); }
    ~RunPace() override { ui::Pace::setDefaultInterval(ui::Pace::kIntervalMs); }

    // Shows a tab and lets everything it needs to draw be drawn before counting.
    void showTab(QWidget* page) {
        form->part<QTabWidget>("PageControl1")->setCurrentWidget(page);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    }
    static QString mark(DbGrid* grid, int row) {
        return grid->model()->headerData(row, Qt::Vertical).toString();
    }
    static int selectedRow(DbGrid* grid) {
        const QModelIndexList rows = grid->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows[0].row() : -1;
    }
};

TEST_F(RunPace, ManyRowsRedrawTheirControlsAFewTimesAndEndExact) {
    testenv::sourceExec(source, manyRows("INSERT INTO grupos VALUES (:i, 'Grupo ' || :i)"));
    const int total = 9 + kAdded;
    showTab(form->part<QWidget>("TabSheet4"));
    PaintCounter paints;
    for (QWidget* w : {static_cast<QWidget*>(form->part<QLabel>("Label12")),
                       form->part<DbGrid>("DBGrid4")->viewport(),
                       form->part<DbGrid>("DBGrid4")->verticalHeader()->viewport()})
        paints.watch(w);
    const int gaugePaints = form->part<ui::Gauge>("gSecao")->paintCount();
    const int follows = form->part<DbGrid>("DBGrid4")->follows();

    form->part<QCheckBox>("cSessao")->setChecked(true);
    run(form->part<QPushButton>("Button8"));

    EXPECT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    EXPECT_EQ(testenv::destRows(destination, "select count(*) from cadsecao")[0][0],
              QString::number(total));
    // The first row is shown at once, the last at the end; a row in between is shown per
    // interval (none here), never per row.
    EXPECT_LE(form->part<DbGrid>("DBGrid4")->follows() - follows, 3);
    EXPECT_LE(form->part<ui::Gauge>("gSecao")->paintCount() - gaugePaints, 4);
    EXPECT_LE(paints[form->part<QLabel>("Label12")], 4);
    EXPECT_LE(paints[form->part<DbGrid>("DBGrid4")->viewport()], 6);
    EXPECT_LE(paints[form->part<DbGrid>("DBGrid4")->verticalHeader()->viewport()], 6);

    // The end: the counter on the last row, the gauge drawn full, the grid on the first row
    // again (the run rewinds its source), with the row mark there and nowhere else.
    EXPECT_EQ(form->part<QLabel>("Label12")->text(), QStringLiteral("%1/%1").arg(total));
    EXPECT_EQ(form->part<ui::Gauge>("gSecao")->text(), QStringLiteral("100%"));
    EXPECT_EQ(form->part<ui::Gauge>("gSecao")->paintedPercent(), 100);
    EXPECT_EQ(form->query("qrySecao").currentPosition(), 0);
    EXPECT_EQ(selectedRow(form->part<DbGrid>("DBGrid4")), 0);
    EXPECT_EQ(form->part<DbGrid>("DBGrid4")->currentIndex().row(), 0);
    EXPECT_EQ(mark(form->part<DbGrid>("DBGrid4"), 0), QStringLiteral("\u25B8"));
    EXPECT_EQ(mark(form->part<DbGrid>("DBGrid4"), 1), QString());
}

TEST_F(RunPace, AnErrorShowsTheRowItStoppedAt) {
    // Keys as text, so that one of them cannot become the destination's integer key.
    testenv::sourceExec(source,
                        "drop table grupos;\n"
                        "create table grupos (codigo varchar(10), descricao varchar(40));\n");
    testenv::sourceExec(source,
                        manyRows("INSERT INTO grupos VALUES "
                                 "(IIF(:i = 500, 'x', CAST(:i AS VARCHAR(10))), 'Grupo ' || :i)"));
    // With the grid showing, and with the settings tab showing (the grid catches up when shown).
    for (QWidget* page : {form->part<QWidget>("TabSheet4"), form->part<QWidget>("TabSheet8")}) {
        SCOPED_TRACE(page->objectName().toStdString());
        ui::MsgBox::reset();
        showTab(page);
        const int follows = form->part<DbGrid>("DBGrid4")->follows();

        run(form->part<QPushButton>("Button8"));

        // Row 401 holds the key 'x': the 400 rows before it are written, the gauge stands at
        // 400 of 600 and the counter and the grid on the failing row.
        ASSERT_EQ(errors().size(), 1);
        EXPECT_EQ(errors()[0],
                  QStringLiteral("Linha 401/600, chave 'x': 'x' is not a valid integer "
                                 "value for field 'codsecao'."));
        EXPECT_EQ(testenv::destRows(destination, "select count(*) from cadsecao")[0][0],
                  QStringLiteral("400"));
        EXPECT_EQ(form->part<QLabel>("Label12")->text(), QStringLiteral("401/600"));
        EXPECT_EQ(form->part<ui::Gauge>("gSecao")->progress(), 400);
        EXPECT_EQ(form->query("qrySecao").currentPosition(), 400);
        EXPECT_LE(form->part<DbGrid>("DBGrid4")->follows() - follows, 3);
        showTab(form->part<QWidget>("TabSheet4"));
        EXPECT_EQ(form->part<ui::Gauge>("gSecao")->paintedPercent(), 66);
        EXPECT_EQ(selectedRow(form->part<DbGrid>("DBGrid4")), 400);
        EXPECT_EQ(mark(form->part<DbGrid>("DBGrid4"), 400), QStringLiteral("\u25B8"));
        EXPECT_EQ(mark(form->part<DbGrid>("DBGrid4"), 0), QString());
    }
}

TEST_F(RunPace, TheClientRunAndItsPhonePassShowTheirLabelsAFewTimes) {
    testenv::sourceExec(source, manyRows("INSERT INTO clientes (CODIGO, NOME, CLITEL, CLITEL2) "
                                         "VALUES (:i, 'Cliente ' || :i, '(85) 3' || :i || '-0000',"
                                         " '0')"));
    const int total = 10 + kAdded;              // the fixture holds ten clients
    showTab(form->part<QWidget>("TabSheet8"));  // the phone labels' tab
    PaintCounter paints;
    for (QWidget* w :
         {form->part<QLabel>("Label1"), form->part<QLabel>("Label2"), form->part<QLabel>("Label3")})
        paints.watch(w);
    const QString captions[] = {form->part<QLabel>("Label1")->text(),
                                form->part<QLabel>("Label2")->text(),
                                form->part<QLabel>("Label3")->text()};
    const int gaugePaints = form->part<ui::Gauge>("gCliente")->paintCount();

    form->part<QCheckBox>("cCliente")->setChecked(true);
    run(form->part<QPushButton>("Button6"));

    EXPECT_TRUE(errors().isEmpty()) << errors().join("|").toStdString();
    EXPECT_EQ(form->part<QLabel>("Label6")->text(), QStringLiteral("%1/%1").arg(total));
    // Both passes draw the gauge at their start and end.
    EXPECT_LE(form->part<ui::Gauge>("gCliente")->paintCount() - gaugePaints, 8);
    EXPECT_EQ(form->part<ui::Gauge>("gCliente")->paintedPercent(), 100);
    for (QLabel* l :
         {form->part<QLabel>("Label1"), form->part<QLabel>("Label2"), form->part<QLabel>("Label3")})
        EXPECT_LE(paints[l], 4);
    EXPECT_EQ(form->part<QLabel>("Label1")->text(), captions[0]);
    EXPECT_EQ(form->part<QLabel>("Label2")->text(), captions[1]);
    EXPECT_EQ(form->part<QLabel>("Label3")->text(), captions[2]);
    EXPECT_EQ(testenv::destRows(destination, "select tel1 from cadcliente where codcli = 123"),
              (QList<QStringList>{{"(85)03123-0000"}}));
}

}  // namespace
