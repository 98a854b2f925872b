#include "compare/stockcompare.h"

#include "platform/db/textforms.h"
#include "run/productlookup.h"

namespace cmp {

namespace {

const QStringList kDateWrite = {QStringLiteral("update cadprod set dtultvenda = :dtultvenda"),
                                QStringLiteral("where codprod = :codprod")};

// Whether a column's text form is empty, without writing a date out as text on every row.
bool emptyText(const db::Field& f) {
    if (f.IsNull()) return true;
    switch (f.type()) {
        case db::FieldType::Date:
        case db::FieldType::DateTime:
        case db::FieldType::Time:
            return false;
        default:
            return f.AsString().isEmpty();
    }
}

class StockComparer : public RowComparer {
  public:
    StockComparer(db::Query& destinationLookup, db::Query& productWriter, run::Ledger& ledger)
        : destinationLookup_(destinationLookup),
          productWriter_(productWriter),
          ledger_(ledger),
          lookup_(run::productLookup(destinationLookup,
                                     QStringLiteral("codprod,descricao,qtestoque,dtultvenda"))) {}

    void prepare() override { lookup_.prepare(); }

    bool compare(db::Query& source, QStringList& cells) override {
        const QString code = source.FieldByName(QStringLiteral("procod")).AsString();
        if (!lookup_.find(code)) return false;
        const db::Field sourceDate = source.FieldByName(QStringLiteral("datultsai"));
        const db::Field date = destinationLookup_.FieldByName(QStringLiteral("dtultvenda"));
        if (!emptyText(sourceDate) && emptyText(date)) {
            const QString before = date.IsNull() ? QString() : date.AsString();
            writeDate(sourceDate.AsDateTime());
            ledger_.changed(QStringLiteral("cadprod"), code, QStringLiteral("dtultvenda"), before,
                            sourceDate.AsString());
        }

        // Compared as numbers, exactly: 5 and 5,000 are the same stock.
        const db::Field sourceQuantity = source.FieldByName(QStringLiteral("estatu"));
        const db::Field stock = destinationLookup_.FieldByName(QStringLiteral("QTESTOQUE"));
        const double sourceValue = sourceQuantity.AsFloat();
        const double value = stock.AsFloat();
        if (sourceValue == value) return false;
        cells << destinationLookup_.FieldByName(QStringLiteral("codprod")).AsString()
              << destinationLookup_.FieldByName(QStringLiteral("descricao")).AsString()
              << sourceQuantity.AsString() << stock.AsString()
              << db::textform::formatFloat(sourceValue - value);
        return true;
    }

  private:
    void writeDate(const QDateTime& date) {
        if (productWriter_.SQL().lines() != kDateWrite) {
            productWriter_.Close();
            productWriter_.SQL().Clear();
            for (const QString& line : kDateWrite) productWriter_.SQL().Add(line);
        }
        productWriter_.ParamByName(QStringLiteral("dtultvenda")).SetAsDateTime(date);
        productWriter_.ParamByName(QStringLiteral("codprod")).Set(lookup_.key());
        productWriter_.Execute();
    }

    db::Query& destinationLookup_;
    db::Query& productWriter_;
    run::Ledger& ledger_;
    run::KeyLookup lookup_;
};

}  // namespace

QVector<Heading> stockHeadings() {
    return {{QStringLiteral("CÓDIGO"), 60},
            {QStringLiteral("DESCRIÇÃO"), 400},
            {QStringLiteral("E.ZELVAN"), 60},
            {QStringLiteral("E.MIROVA"), 60},
            {QStringLiteral("DIFERENÇA"), 60}};
}

void compareStock(db::Query& sourceStock, db::Query& sourceCount, db::Query& destinationLookup,
                  db::Query& productWriter, ResultGrid& grid, run::Progress& view) {
    StockComparer comparer(destinationLookup, productWriter, view.ledger());
    runComparison(sourceStock, sourceCount, stockHeadings(), comparer, grid, view);
}

}  // namespace cmp
