#pragma once

#include "compare/comparerun.h"

namespace cmp {

// "COMPARAR PREÇOS": every source product found in cadprod (by procod) whose price text differs
// from the destination's is listed with its code and description, both price texts and their
// difference. Writes nothing.
void comparePrices(db::Query& sourceProducts, db::Query& sourceCount, db::Query& destinationLookup,
                   ResultGrid& grid, run::Progress& view);

// The grid's columns.
QVector<Heading> priceHeadings();

}  // namespace cmp
