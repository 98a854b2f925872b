/*
 * Lists each source product that has a destination row and whose price text differs from the
 * destination's, and writes nothing. PriceComparer is the RowComparer that comparePrices hands to
 * runComparison: its prepare readies the lookup built over destinationLookup, and each compare
 * call looks the row's procod up and reads the destination's columns from destinationLookup once
 * the lookup has found the row.
 */
#include "compare/pricecompare.h"

#include "platform/db/textforms.h"
#include "run/productlookup.h"

namespace cmp {

namespace {

class PriceComparer : public RowComparer {
  public:
    explicit PriceComparer(db::Query& destinationLookup)
        : destinationLookup_(destinationLookup),
          lookup_(
              run::productLookup(destinationLookup, QStringLiteral("codprod,descricao,punit"))) {}

    void prepare(int) override { lookup_.prepare(); }

    bool compare(db::Query& source, QStringList& cells) override {
        const QString code = source.FieldByName(QStringLiteral("procod")).AsString();
        const db::Field sourcePrice = source.FieldByName(QStringLiteral("proprc1"));
        // A code with no destination row is not listed.
        if (!lookup_.find(code)) return false;
        const db::Field price = destinationLookup_.FieldByName(QStringLiteral("punit"));
        const QString sourceText = sourcePrice.AsString();
        const QString destinationText = price.AsString();
        // The texts are compared, not the numbers: "10" and "10,00" are listed, with 0.
        if (sourceText == destinationText) return false;
        // Source minus destination: a source 12,50 against a destination 10 gives 2,5, written out
        // by formatFloat.
        const double difference = sourcePrice.AsFloat() - price.AsFloat();
        // Five cells, in the order of priceHeadings' five columns.
        cells << destinationLookup_.FieldByName(QStringLiteral("codprod")).AsString()
              << destinationLookup_.FieldByName(QStringLiteral("descricao")).AsString()
              << sourceText << destinationText << db::textform::formatFloat(difference);
        return true;
    }

  private:
    db::Query& destinationLookup_;
    run::KeyLookup lookup_;
};

}  // namespace

QVector<Heading> priceHeadings() {
    return {{QStringLiteral("CÓDIGO"), 60},
            {QStringLiteral("DESCRIÇÃO"), 400},
            {QStringLiteral("P.ZELVAN"), 60},
            {QStringLiteral("P.MIROVA"), 60},
            {QStringLiteral("DIFERENÇA"), 60}};
}

void comparePrices(db::Query& sourceProducts, db::Query& sourceCount, db::Query& destinationLookup,
                   ResultGrid& grid, run::Progress& view) {
    PriceComparer comparer(destinationLookup);
    runComparison(sourceProducts, sourceCount, priceHeadings(), comparer, grid, view);
}

}  // namespace cmp
