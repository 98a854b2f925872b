#pragma once

#include <QString>

#include "platform/db/query.h"

namespace imp {

// What the phone pass needs of the window: the client gauge, the three labels of the settings tab
// (which show the digits of the row being rewritten and get their own captions back afterwards)
// and the message pump.
class PhoneView {
public:
    virtual ~PhoneView() = default;
    virtual void setGaugeRange(int minimum, int maximum) = 0;
    virtual void setGaugeProgress(int progress) = 0;
    virtual void showDigits(const QString& tel1, const QString& tel2, const QString& tel3) = 0;
    // Called once the pass is over, normally or by an error.
    virtual void restoreCaptions() = 0;
    virtual void pumpMessages() = 0;
};

// Rewrites tel1, tel2 and tel3 of every `cadcliente` row from their own digits (masktext::phone):
// "(85)98765-4321", or NULL for a phone without a digit other than zero. One bound statement per
// row, found by its codcli; an empty codcli stops the pass. A second pass changes nothing. Ends by
// clearing the "(00)   00-   0" placeholders that earlier passes left in tel1 and tel2.
void CorrigirTelefones(db::Query& qryLista, db::Query& qryCorrige, PhoneView& view);

}  // namespace imp
