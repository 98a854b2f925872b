// The comparison listing's preview on a long list: a 10,000-row grid laid out as a listing and
// its modal preview opened with page 1 drawn, then paged through, against bare loops doing the
// same work without the report (the texts copied into vectors; one page's texts drawn with a
// bare QPainter into an image of the page's size). No database is involved.
// Usage: listing_bench [rows]            (10000 when not given)
//        listing_bench --pdf FILE [rows]  writes the sample listing as a PDF instead (60 rows
//                                         when not given), the picture in the README

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "compare/listing.h"
#include "platform/report/pageview.h"
#include "platform/report/pdf.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"

namespace {

constexpr int kPages = 20;  // pages drawn while paging
constexpr int kRuns = 5;

// A price comparison's grid: shop products whose two prices differ.
QString cell(int col, int row) {
    static const QString header[] = {"CÓDIGO", "DESCRIÇÃO", "P.ZELVAN", "P.MIROVA", "DIFERENÇA"};
    static const QString names[] = {
        "CAFÉ TORRADO E MOÍDO 500G", "AÇÚCAR CRISTAL 1KG",       "ARROZ PARBOILIZADO TIPO 1 5KG",
        "FEIJÃO CARIOCA 1KG",        "ÓLEO DE SOJA 900ML",       "LEITE UHT INTEGRAL 1L",
        "MACARRÃO ESPAGUETE 500G",   "SABÃO EM PÓ 1KG",          "LINGUIÇA TOSCANA KG",
        "PICANHA BOVINA KG",         "RAÇÃO CÃES ADULTOS 10KG",  "VASSOURA PÊLO SINTÉTICO",
        "POTE PLÁSTICO 2L",          "FARINHA DE MANDIOCA 1KG",  "MANTEIGA COM SAL 200G",
        "DETERGENTE LÍQUIDO 500ML",  "PAPEL HIGIÊNICO 12 ROLOS", "BISCOITO CREAM CRACKER 400G",
    };
    if (row == 0) return header[col];
    const int cents = 199 + (row * 7919) % 15000;
    const int other = cents + ((row % 3) - 1) * (10 + row % 90) + (row % 3 == 1 ? 5 : 0);
    const auto money = [](int c) {
        return QStringLiteral("%1,%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
    };
    switch (col) {
        case 0:
            return QString::number(1000 + row);
        case 1:
            return names[row % std::size(names)];
        case 2:
            return money(cents);
        case 3:
            return money(other);
        default: {
            // Written as the comparisons write numbers: no trailing zeros after the comma.
            const int d = cents - other;
            QString s = money(std::abs(d));
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char(','))) s.chop(1);
            return d < 0 ? QLatin1Char('-') + s : s;
        }
    }
}

struct Times {
    double open = 0;  // ms from the press to page 1 drawn in the preview
    double page = 0;  // ms per page turned and drawn
};

Times measureListing(int rows) {
    Times t;
    QElapsedTimer clock;
    report::Report r;
    r.setDefaultPrinterLookup([] { return QString(); });
    r.setPresenter([](report::Document&& d, report::PrinterChoice& p) {
        report::Preview::present(nullptr, std::move(d), p);
    });
    report::Preview::hooks().opened = [&](report::Preview& p) {
        p.pageView()->grab();
        t.open = clock.nsecsElapsed() / 1e6;
        QElapsedTimer paging;
        paging.start();
        for (int i = 0; i < kPages; ++i) {
            p.goToPage(p.pageNumber() + 1);
            p.pageView()->grab();
        }
        t.page = paging.nsecsElapsed() / 1e6 / kPages;
        p.accept();
    };
    clock.start();
    compare::printListing(r, cell, rows);
    return t;
}

// The same texts copied into plain vectors, and one page of texts drawn with a bare painter.
Times measureBare(int rows) {
    Times t;
    QElapsedTimer clock;
    clock.start();
    QVector<QVector<QString>> texts;
    texts.reserve(rows + 1);
    for (int row = 0; row <= rows; ++row) {
        QVector<QString> line;
        for (int c = 0; c < 5; ++c) line.append(cell(c, row).left(60));
        texts.append(std::move(line));
    }
    QImage img(QSize(794, 1123), QImage::Format_RGB32);  // A4 at 96 dpi, as the preview shows it
    const auto drawPage = [&](int first) {
        img.fill(Qt::white);
        QPainter p(&img);
        QFont f(QStringLiteral("Courier New"));
        f.setPointSizeF(7);
        p.setFont(f);
        const int cols[] = {1, 10, 70, 80, 90};
        for (int l = 0; l < 88; ++l)
            for (int c = 0; c < 5; ++c)
                p.drawText(QPointF(19 + (cols[c] - 1) * 8.0, 19 + (l + 1) * 12.0),
                           texts[(first + l) % texts.size()][c]);
    };
    drawPage(0);
    t.open = clock.nsecsElapsed() / 1e6;
    QElapsedTimer paging;
    paging.start();
    for (int i = 1; i <= kPages; ++i) drawPage(i * 87);
    t.page = paging.nsecsElapsed() / 1e6 / kPages;
    return t;
}

double median(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 2 && QByteArray(argv[1]) == "--pdf") {
        const int rows = argc > 3 ? std::max(1, atoi(argv[3])) : 60;
        report::writePdf(compare::listingDocument(cell, rows), QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    QVector<double> open, page, bareOpen, barePage;
    measureListing(100);  // fonts and first-use costs out of the way
    for (int i = 0; i < kRuns; ++i) {
        const Times l = measureListing(rows);
        const Times b = measureBare(rows);
        open << l.open;
        page << l.page;
        bareOpen << b.open;
        barePage << b.page;
    }
    std::printf("listing of %d rows (%d pages), median of %d runs\n", rows, (rows + 87) / 87,
                kRuns);
    std::printf("  %-34s %9s %9s %7s\n", "", "listing", "bare", "ratio");
    std::printf("  %-34s %7.1fms %7.1fms %7.2f\n", "press to page 1 drawn in preview", median(open),
                median(bareOpen), median(open) / median(bareOpen));
    std::printf("  %-34s %7.2fms %7.2fms %7.2f\n", "each further page turned and drawn",
                median(page), median(barePage), median(page) / median(barePage));
    std::printf("  preview opens in %s a second\n", median(open) < 1000 ? "under" : "OVER");
    return 0;
}
