/*
 * Builds exact decimals from scaled integers, and gives Cursor its cell text through
 * textform::toText with the current regional settings.
 */
#include "value.h"

#include "cursor.h"
#include "textforms.h"

namespace db {

Decimal Decimal::fromScaled(qint64 units, int scale) {
    // Work on the magnitude as unsigned so that INT64_MIN keeps its digits.
    const bool negative = units < 0;
    quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    QString digits = QString::number(magnitude);
    // Unlike formatScaled, this keeps trailing zeros: 12500 at scale 3 gives "12.500", and 5 at
    // scale 3 is padded to "0.005".
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    if (negative && magnitude != 0) digits.prepend(QLatin1Char('-'));
    return Decimal{digits};
}

QString Cursor::text(int row, int col) const {
    return textform::toText(value(row, col));
}

}  // namespace db
