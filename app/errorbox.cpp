/*
 * Turns a failure into an error box: a data-access error gives its own sentence and details, any
 * other exception its what() text, read as UTF-8, with empty details.
 */
#include "app/errorbox.h"

#include "platform/db/dberror.h"
#include "platform/db/errortext.h"
#include "platform/ui/msgbox.h"

namespace errorbox {

QString text(const std::exception& e) {
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&e)) return db::sentence(*dbError);
    return QString::fromUtf8(e.what());
}

QString details(const std::exception& e) {
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&e)) return db::details(*dbError);
    return {};
}

void show(QWidget* parent, const std::exception& e) {
    ui::MsgBox::error(parent, text(e), details(e));
}

}  // namespace errorbox
