#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace errorbox {

// The default error box for a failure: for a data-access error, the sentence that says what
// happened and what to do, with its details (server's text, statement, connection, row and key,
// causes) shown on request; for any other, its text.
void show(QWidget* parent, const std::exception& e);

// The box's text and details for a failure, as show() gives them.
QString text(const std::exception& e);
QString details(const std::exception& e);

}  // namespace errorbox
