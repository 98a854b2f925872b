// The demo's tour: the window on the demo shop, driven through its steps one after the other, a
// screenshot of the window after each, then the program ends.
// Usage: ImportaCaldrinTour FOLDER
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

#include "actions/stopsignals.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "platform/report/preview.h"
#include "platform/report/reporterror.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/stringgrid.h"
#include "run/runstop.h"

namespace {

// One step: show a tab, press a button, answer its question boxes Yes, take a picture.
// A new feature of the window joins the tour as one more line here.
struct Step {
    const char* shot;    // the screenshot's file name, without ".png"
    const char* tab;     // objectName of the tab shown first
    const char* button;  // objectName of the button pressed
    int questions;       // question boxes the step answers Yes
};

constexpr Step kSteps[] = {
    {"01-conectar-caldrin", "TabSheet8", "Button1", 0},
    {"02-conectar-mirova", "TabSheet8", "Button2", 0},
    {"03-importar-produtos", "TabSheet1", "Button5", 1},
    {"04-importar-clientes", "TabSheet2", "Button6", 1},
    {"05-importar-fornecedores", "TabSheet3", "Button7", 1},
    {"06-importar-secoes", "TabSheet4", "Button8", 1},
    {"07-importar-planos", "TabSheet9", "Button12", 1},
    {"08-comparar-precos", "TabSheet10", "Button13", 0},
    {"09-comparar-estoque", "TabSheet11", "Button15", 0},
};

void say(const QString& line) {
    std::printf("tour: %s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

// Runs the steps; false when one of them showed an error or could not be found.
bool tour(MainWindow& form, const QDir& folder) {
    bool ok = true;
    for (const Step& step : kSteps) {
        auto* tab = form.findChild<QWidget*>(QLatin1String(step.tab));
        auto* button = form.findChild<QPushButton*>(QLatin1String(step.button));
        if (!tab || !button) {
            say(QStringLiteral("%1: no %2 or %3 on the window")
                    .arg(step.shot, step.tab, step.button));
            return false;
        }
        form.part<QTabWidget>("PageControl1")->setCurrentWidget(tab);
        ui::MsgBox::reset();
        for (int i = 0; i < step.questions; ++i) ui::MsgBox::setNextAnswer(ui::Answer::Yes);
        QElapsedTimer t;
        t.start();
        button->click();
        QCoreApplication::processEvents();
        if (runstop::requested()) return false;
        const QString file = folder.filePath(QLatin1String(step.shot) + QLatin1String(".png"));
        form.grab().save(file);
        say(QStringLiteral("%1 \"%2\" (%3 s) -> %4")
                .arg(QLatin1String(step.shot), button->text())
                .arg(t.elapsed() / 1000.0, 0, 'f', 1)
                .arg(file));
        for (const ui::ShownBox& box : ui::MsgBox::shown()) {
            if (box.kind == ui::BoxKind::Question) continue;
            say(QStringLiteral("  box \"%1\": %2").arg(box.caption, box.text));
            if (box.kind == ui::BoxKind::Error) ok = false;
        }
    }
    return ok;
}

// The listings: each "IMPRIMIR" opens its preview, which is pictured and closed at once, and
// the same listing is written to a PDF, as the preview's PDF button would.
bool listings(MainWindow& form, const QDir& folder) {
    const struct {
        const char* shot;
        QWidget* tab;
        QPushButton* button;
        ui::StringGrid* grid;
    } prints[] = {
        {"10-imprimir-precos", form.part<QWidget>("TabSheet10"), form.part<QPushButton>("Button16"),
         form.part<ui::StringGrid>("StringGridSessao")},
        {"11-imprimir-estoque", form.part<QWidget>("TabSheet11"),
         form.part<QPushButton>("Button14"), form.part<ui::StringGrid>("StringGrid1")},
    };
    bool ok = true;
    for (const auto& l : prints) {
        form.part<QTabWidget>("PageControl1")->setCurrentWidget(l.tab);
        const QString shot = folder.filePath(QLatin1String(l.shot) + QLatin1String(".png"));
        const QString pdf = folder.filePath(QLatin1String(l.shot) + QLatin1String(".pdf"));
        bool shown = false;
        report::Preview::hooks().opened = [&](report::Preview& p) {
            shown = true;
            p.grab().save(shot);
            p.accept();
        };
        ui::MsgBox::reset();
        l.button->click();
        report::Preview::hooks().opened = nullptr;
        for (const ui::ShownBox& box : ui::MsgBox::shown()) {
            say(QStringLiteral("  box \"%1\": %2").arg(box.caption, box.text));
            if (box.kind == ui::BoxKind::Error) ok = false;
        }
        try {
            form.writeListingPdf(l.grid, pdf);
        } catch (const report::ReportError& e) {
            say(QStringLiteral("%1: %2").arg(QLatin1String(l.shot), e.message()));
            ok = false;
            continue;
        }
        say(QStringLiteral("%1 \"%2\" (%3 rows) -> %4, %5")
                .arg(QLatin1String(l.shot), l.button->text())
                .arg(l.grid->listedRows())
                .arg(shown ? shot : QStringLiteral("no preview"), pdf));
        ok = ok && shown;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: ImportaCaldrinTour FOLDER\n", stderr);
        return 2;
    }
    QApplication app(argc, argv);
    prepareApplication(app);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "ImportaCaldrinTour: cannot create %s\n", argv[1]);
        return 1;
    }
    // Boxes are answered by the steps and never wait for a click.
    ui::MsgBox::setTestMode(true);

    MainWindow form;
    const auto stopSignals = watchStopSignals(form);
    form.show();
    QTimer::singleShot(0, &form, [&] {
        const bool ok = tour(form, folder) && !runstop::requested() && listings(form, folder);
        if (runstop::requested()) return;  // the window ends the program
        form.connection("Zelvan").disconnect();
        form.connection("Mirova").disconnect();
        QCoreApplication::exit(ok ? 0 : 1);
    });
    return app.exec();
}
