#include "compare/stockcompare.h"

#include "platform/db/dberror.h"
#include "platform/db/textforms.h"
#include "run/batches.h"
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
                                     QStringLiteral("codprod,descricao,qtestoque,dtultvenda"))),
          batches_(productWriter.connection(), productWriter.connection().profile().batchSize) {}

    void prepare() override { lookup_.prepare(); }

    bool compare(db::Query& source, QStringList& cells) override {
        const QString code = source.FieldByName(QStringLiteral("procod")).AsString();
        if (!lookup_.find(code)) return false;
        const db::Field sourceDate = source.FieldByName(QStringLiteral("datultsai"));
        const db::Field date = destinationLookup_.FieldByName(QStringLiteral("dtultvenda"));
        if (!emptyText(sourceDate) && emptyText(date))
            fill({lookup_.key(), sourceDate.AsDateTime(), code,
                  date.IsNull() ? QString() : date.AsString(), sourceDate.AsString()});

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

    void finish() override { batches_.commit(); }
    void leave() noexcept override { batches_.settleOnLeaving(); }

  private:
    // One last-sale date written: the product's key, the date, and the texts the ledger keeps.
    struct DateFill {
        QVariant key;
        QDateTime date;
        QString code, before, after;
    };

    // Writes in batches, as an import writes its rows: the ledger hears of a date once it is
    // committed, and a refused write rolls its batch back, writes the dates before it again one
    // by one, each committed, and stops the comparison with its error.
    void fill(const DateFill& fill) {
        batches_.begin();
        try {
            writeDate(fill);
        } catch (const db::DbError& e) {
            batches_.rollback();
            run::writeAgain(
                pending_, e, [this](const DateFill& f) { writeDate(f); },
                [this](const DateFill& f) { tell(f); });
            pending_.clear();
            throw;
        }
        if (batches_.byRow()) {
            tell(fill);
            return;
        }
        pending_.append(fill);
        batches_.written([this, fill] { tell(fill); });
        if (batches_.rows() == 0) pending_.clear();
    }

    void writeDate(const DateFill& fill) {
        if (productWriter_.SQL().lines() != kDateWrite) {
            productWriter_.Close();
            productWriter_.SQL().Clear();
            for (const QString& line : kDateWrite) productWriter_.SQL().Add(line);
        }
        productWriter_.ParamByName(QStringLiteral("dtultvenda")).SetAsDateTime(fill.date);
        productWriter_.ParamByName(QStringLiteral("codprod")).Set(fill.key);
        productWriter_.Execute();
    }

    void tell(const DateFill& fill) {
        ledger_.changed(QStringLiteral("cadprod"), fill.code, QStringLiteral("dtultvenda"),
                        fill.before, fill.after);
    }

    db::Query& destinationLookup_;
    db::Query& productWriter_;
    run::Ledger& ledger_;
    run::KeyLookup lookup_;
    run::Batches batches_;
    QVector<DateFill> pending_;  // the dates of the open batch, to write again one by one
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
