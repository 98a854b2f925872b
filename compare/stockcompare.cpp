/*
 * Lists each stock row whose product has a destination row and whose quantity differs as a number,
 * and on the way gives a destination row with no last-sale date the source's date. StockComparer
 * finds each row's destination product, hands a DateFill to its WriteEngine when a date is to be
 * written, and lists the quantity difference whether or not it did. The engine gives each unit to
 * DateWriter: write runs the UPDATE, tell records it in the ledger, and landed reads the row back
 * to see where the date ended up. finish and leave pass the end of the walk on to the engine.
 */
#include "compare/stockcompare.h"

#include "platform/db/dberror.h"
#include "platform/db/textforms.h"
#include "run/keylookup.h"
#include "run/productlookup.h"
#include "run/writeengine.h"

namespace cmp {

namespace {

// The UPDATE's text, one entry per SQL line; write compares the query's lines with it to tell
// whether the query already holds it.
const QStringList kDateWrite = {QStringLiteral("update cadprod set dtultvenda = :dtultvenda"),
                                QStringLiteral("where codprod = :codprod")};

// Whether a column's text form is empty, without writing a date out as text on every row.
bool emptyText(const db::Field& f) {
    // A null column counts as empty, whatever its type.
    if (f.IsNull()) return true;
    switch (f.type()) {
        // A date, time or timestamp that is not null is taken as non-empty without being
        // formatted.
        case db::FieldType::Date:
        case db::FieldType::DateTime:
        case db::FieldType::Time:
            return false;
        default:
            return f.AsString().isEmpty();
    }
}

// One last-sale date written: the product's key, the date, and the texts the ledger keeps.
struct DateFill : run::Unit {
    // The lookup's key as it is bound to :codprod; the Unit's key holds the code as text for the
    // ledger.
    QVariant keyValue;
    QDateTime date;
    QString before, after;
};

// Writes a product's last-sale date by its key.
class DateWriter : public run::Writer {
  public:
    explicit DateWriter(db::Query& productWriter) : productWriter_(productWriter) {}

    run::Written write(run::Unit& u) override {
        const DateFill& fill = static_cast<const DateFill&>(u);
        // The query's text is set only when it holds something else, so rows after the first reuse
        // the same statement.
        if (productWriter_.SQL().lines() != kDateWrite) {
            productWriter_.Close();
            productWriter_.SQL().Clear();
            for (const QString& line : kDateWrite) productWriter_.SQL().Add(line);
        }
        productWriter_.ParamByName(QStringLiteral("dtultvenda")).SetAsDateTime(fill.date);
        productWriter_.ParamByName(QStringLiteral("codprod")).Set(fill.keyValue);
        productWriter_.Execute();
        // Reported as updated without checking how many rows the UPDATE touched.
        return {run::RowResult::Updated, {}};
    }
    void tell(run::Ledger& ledger, const run::Unit& u) override {
        const DateFill& fill = static_cast<const DateFill&>(u);
        ledger.changed(QStringLiteral("cadprod"), fill.key, QStringLiteral("dtultvenda"),
                       fill.before, fill.after);
    }
    // Reads dtultvenda back by key: no row gives Gone, a null date NotUpdated, the same calendar
    // day as the written date Updated, and any other date Changed.
    run::Landing landed(const run::Unit& u) override {
        const DateFill& fill = static_cast<const DateFill&>(u);
        const auto now = run::rowValues(productWriter_.connection(), QStringLiteral("cadprod"),
                                        QStringLiteral("codprod"), fill.keyValue,
                                        {QStringLiteral("dtultvenda")});
        if (!now) return run::Landing::Gone;
        if (now->at(0).isNull()) return run::Landing::NotUpdated;
        // Only the date part is compared, so a time of day in the written value does not count as
        // a change.
        return now->at(0).toDate() == fill.date.date() ? run::Landing::Updated
                                                       : run::Landing::Changed;
    }

  private:
    db::Query& productWriter_;
};

class StockComparer : public RowComparer {
  public:
    // The engine writes through productWriter's connection in batches of that connection profile's
    // batch size.
    StockComparer(db::Query& destinationLookup, db::Query& productWriter, run::Ledger& ledger)
        : destinationLookup_(destinationLookup),
          lookup_(run::productLookup(destinationLookup,
                                     QStringLiteral("codprod,descricao,qtestoque,dtultvenda"))),
          writer_(productWriter),
          engine_(productWriter.connection(), writer_, ledger,
                  productWriter.connection().profile().batchSize) {}

    // The row total is kept so that each DateFill can carry it next to its row number.
    void prepare(int total) override {
        total_ = total;
        lookup_.prepare();
    }

    bool compare(db::Query& source, QStringList& cells) override {
        const QString code = source.FieldByName(QStringLiteral("procod")).AsString();
        if (!lookup_.find(code)) return false;
        const db::Field sourceDate = source.FieldByName(QStringLiteral("datultsai"));
        const db::Field date = destinationLookup_.FieldByName(QStringLiteral("dtultvenda"));
        // A date is written only when the source has one and the destination's is empty; a
        // destination date is never replaced.
        if (!emptyText(sourceDate) && emptyText(date)) {
            // Written in batches, as an import writes its rows (run::WriteEngine): the ledger
            // hears of a date once it is committed, and a refused write stops the comparison
            // with the dates before it written.
            auto fill = std::make_unique<DateFill>();
            fill->recNo = source.RecNo();
            fill->total = total_;
            fill->key = code;
            fill->keyValue = lookup_.key();
            fill->date = sourceDate.AsDateTime();
            // A null destination date is recorded in the ledger as an empty text.
            fill->before = date.IsNull() ? QString() : date.AsString();
            fill->after = sourceDate.AsString();
            engine_.write(std::move(fill));
        }

        // Compared as numbers, exactly: 5 and 5,000 are the same stock.
        const db::Field sourceQuantity = source.FieldByName(QStringLiteral("estatu"));
        const db::Field stock = destinationLookup_.FieldByName(QStringLiteral("QTESTOQUE"));
        const double sourceValue = sourceQuantity.AsFloat();
        const double value = stock.AsFloat();
        // An exact comparison of the two doubles: 5 and 5,000 are equal, while 5 and 5,001 are
        // listed.
        if (sourceValue == value) return false;
        cells << destinationLookup_.FieldByName(QStringLiteral("codprod")).AsString()
              << destinationLookup_.FieldByName(QStringLiteral("descricao")).AsString()
              << sourceQuantity.AsString() << stock.AsString()
              << db::textform::formatFloat(sourceValue - value);
        return true;
    }

    void finish() override { engine_.finish(); }
    // When the engine has already stopped, it is not asked to leave again; an error from leave is
    // swallowed because leave must not throw.
    void leave() noexcept override {
        if (engine_.stopped()) return;
        try {
            engine_.leave();
        } catch (const std::exception&) {
            // The comparison stops on its own error; the journal says what became of the dates.
        }
    }

  private:
    db::Query& destinationLookup_;
    run::KeyLookup lookup_;
    DateWriter writer_;
    run::WriteEngine engine_;
    int total_ = 0;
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
    // Dates are recorded in the ledger of the run's progress view.
    StockComparer comparer(destinationLookup, productWriter, view.ledger());
    runComparison(sourceStock, sourceCount, stockHeadings(), comparer, grid, view);
}

}  // namespace cmp
