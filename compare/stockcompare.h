#pragma once

#include "compare/comparerun.h"

namespace cmp {

// "COMPARAR ESTOQUE": every stock row of the source whose product is in cadprod (by procod) and
// whose quantity differs from the destination's as a number is listed with the product's code and
// description, both quantity texts and their difference. On the way, a product whose destination
// row has no last-sale date gets the source's, when the source has one (one bound UPDATE on
// productWriter, committed in batches as an import's rows are: run::Batches).
void compareStock(db::Query& sourceStock, db::Query& sourceCount, db::Query& destinationLookup,
                  db::Query& productWriter, ResultGrid& grid, run::Progress& view);

// The grid's columns.
QVector<Heading> stockHeadings();

}  // namespace cmp
