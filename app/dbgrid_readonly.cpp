#include <QCoreApplication>
#include <QLabel>
#include <QScrollBar>

#include "app/dbgrid.h"

// A grid whose table cannot be written says so before the operator types.

void DbGrid::checkKey() {
    // During a run the walk owns the query; the state found before stays.
    if (locked_ && locked_()) return;
    bool keyed = true;
    if (editor_ && model_ && model_->query() && model_->query()->Active()) {
        try {
            keyed = editor_->hasKey();
        } catch (const std::exception&) {
            // The catalogue did not answer: the first change says why, as before.
        }
    }
    setReadOnly(!keyed);
}

void DbGrid::setReadOnly(bool on) {
    if (on == readOnly_) return;
    readOnly_ = on;
    if (on) {
        if (!note_) {
            note_ = new QLabel(this);
            note_->setObjectName(QStringLiteral("readOnlyNote"));
            //: Somente leitura: a tabela não tem chave primária
            note_->setText(
                QCoreApplication::translate("DbGrid", "Read only: the table has no primary key"));
            //: As linhas de %1 não podem ser alteradas aqui porque a tabela não tem chave primária para encontrá-las; altere-as no sistema de origem ou dê uma chave primária à tabela.
            note_->setToolTip(
                QCoreApplication::translate(
                    "DbGrid",
                    "The rows of %1 cannot be changed here because the table has no primary key to "
                    "find them by; change them in the source system or give the table a primary "
                    "key.")
                    .arg(editor_ ? editor_->table() : QString()));
            note_->setContentsMargins(4, 0, 4, 0);
            note_->setAutoFillBackground(true);
            QPalette p = note_->palette();
            p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
            p.setColor(QPalette::WindowText, p.color(QPalette::ToolTipText));
            note_->setPalette(p);
            // Beside the horizontal scroll bar, so no row or title is covered.
            addScrollBarWidget(note_, Qt::AlignLeft);
        }
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        note_->show();
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    } else {
        if (note_) note_->hide();
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        if (editor_)
            setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    }
}
