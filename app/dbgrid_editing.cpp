#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <algorithm>
#include <exception>
#include <utility>

#include "app/dbgrid.h"
#include "app/errorbox.h"
#include "platform/db/dberror.h"
#include "platform/ui/msgbox.h"

// How a data grid moves its query and changes the rows of its table.

bool DbGrid::tryShowing(const std::function<void()>& action) {
    // Called from the event loop: nothing may escape.
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        errorbox::show(window(), e);
    }
    return false;
}

bool DbGrid::editable() const {
    return editor_ && !readOnly_ && model_ && model_->query() && model_->query()->Active() &&
           !(locked_ && locked_());
}

void DbGrid::moveQueryTo(int row) {
    db::Query* q = model_ ? model_->query() : nullptr;
    if (!q || !q->Active() || (locked_ && locked_()) || row < 0 || row >= q->rowsAvailable() ||
        row == q->currentPosition())
        return;
    moving_ = true;
    tryShowing([q, row] {
        if (row < q->currentPosition()) q->First();
        while (q->currentPosition() < row && !q->Eof()) q->Next();
    });
    moving_ = false;
    follow_.drop();
    follow();
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    if (following_ || posting_ || !editor_ || !editor_->active() || !current.isValid() ||
        current.row() == editor_->row()) {
        QTableView::currentChanged(current, previous);
        if (!following_ && current.isValid() && current.row() != previous.row())
            moveQueryTo(current.row());
        return;
    }
    // Leaving the line being changed: an open editor hands over its text, then the line is
    // written; when it cannot be, the operator is taken back to it.
    const int line = editor_->row();
    const int row = current.row();
    const int col = std::max(current.column(), 0);
    leaving_ = true;
    QTableView::currentChanged(current, previous);
    leaving_ = false;
    if (!postLine()) {
        following_ = true;
        selectionModel()->setCurrentIndex(
            model_->index(line, col),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        following_ = false;
        return;
    }
    if (row < model_->rowCount()) {
        following_ = true;
        selectionModel()->setCurrentIndex(
            model_->index(row, col),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        following_ = false;
        moveQueryTo(row);
    }
}

void DbGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Enter in a cell writes the line, Esc gives it up; the model's own submit() is not used, as
    // the view calls it on every change of row.
    QTableView::closeEditor(editor, hint);
    if (!editor_ || leaving_) return;
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        postLine();
    else if (hint == QAbstractItemDelegate::RevertModelCache)
        cancelLine();
}

bool DbGrid::postLine() {
    if (!editor_ || !editor_->active() || posting_) return true;
    if (editor_->inserting() && !editor_->changed()) {
        cancelLine();  // a new line left empty is dropped, as nothing was typed into it
        return true;
    }
    // Until the line shows as written it is not written again: taking the new line away moves
    // the current row, which would otherwise post it a second time.
    const QScopedValueRollback posting(posting_, true);
    bool wrote = false;
    if (!tryShowing([this, &wrote] { wrote = editor_->write(); })) {
        refreshOnCancel_ = true;
        return false;
    }
    refreshOnCancel_ = false;
    // Written (or nothing to write): read the rows again so the grid shows the table as it is.
    if (editor_->inserting()) model_->endInsertLine();
    const int row = editor_->row();
    editor_->cancel();
    model_->rowChanged(row);
    if (wrote) tryShowing([this] { model_->query()->Refresh(); });
    return true;
}

bool DbGrid::commitAndPostLine() {
    if (!editor_ || !editor_->active()) return true;
    if (state() == EditingState) {
        if (QWidget* open = indexWidget(currentIndex())) {
            leaving_ = true;  // the editor's close is not a submit of its own
            commitData(open);
            closeEditor(open, QAbstractItemDelegate::NoHint);
            leaving_ = false;
        }
    }
    return postLine();
}

void DbGrid::focusMoved(QWidget* old, QWidget* now) {
    // Leaving the grid for another control of the window writes the line being changed, as
    // leaving its row does: whatever that control starts (a run, a reconnect) reads the rows
    // again and would drop the line. A box or another program taking the focus leaves it be.
    if (!editor_ || !editor_->active() || posting_ || !old || !now || now->window() != window())
        return;
    if ((old != this && !isAncestorOf(old)) || now == this || isAncestorOf(now)) return;
    if (!commitAndPostLine()) backToLine();
}

void DbGrid::backToLine() {
    // Another page of the window may have been brought forward (a tab clicked): the grid is
    // hidden then, and focus given to it would at once move on and post the same line again.
    // Its page comes back first, once the page change under way has ended.
    if (isVisible()) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (QWidget* w = this; w->parentWidget(); w = w->parentWidget()) {
                auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget());
                if (tabs && tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
            }
            if (isVisible()) setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void DbGrid::cancelLine() {
    if (!editor_ || !editor_->active()) return;
    // After a write that failed (the row changed or went meanwhile, say), the rows are read
    // again so the grid shows the table as it now is.
    const bool refresh = std::exchange(refreshOnCancel_, false);
    if (editor_->inserting()) {
        model_->endInsertLine();
        follow();
    } else {
        const int row = editor_->row();
        editor_->cancel();
        model_->rowChanged(row);
    }
    if (refresh) tryShowing([this] { model_->query()->Refresh(); });
}

void DbGrid::insertLine() {
    if (!editable() || !postLine()) return;
    if (!tryShowing([this] { editor_->requireKey(); })) return;
    model_->beginInsertLine();
    const QModelIndex index = model_->index(editor_->row(), std::max(currentIndex().column(), 0));
    following_ = true;
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    following_ = false;
    scrollTo(index);
}

void DbGrid::deleteRow() {
    if (!editable()) return;
    if (editor_->inserting()) {
        cancelLine();
        return;
    }
    cancelLine();
    db::Query* q = model_->query();
    if (q->currentPosition() < 0) return;
    if (!tryShowing([this] { editor_->requireKey(); })) return;
    if (!ui::MsgBox::question(window(), QStringLiteral("Excluir registro?"), ui::kAttention,
                              ui::Answer::No))
        return;
    // A row changed or gone meanwhile is read again as well, so the grid shows the table as it is.
    bool refused = false;
    const bool deleted = tryShowing([this, &refused] {
        try {
            editor_->removeCurrent();
        } catch (const db::DbError& e) {
            refused = e.kind() == db::ErrorKind::RowGone;
            throw;
        }
    });
    if (deleted || refused) tryShowing([q] { q->Refresh(); });
}

bool DbGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (!editor_) return QTableView::edit(index, trigger, event);
    bool opens = trigger == AllEditTriggers || (editTriggers() & trigger);
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        opens = opens && !text.isEmpty() && text.at(0).isPrint();
    }
    if (opens) {
        if (!editable()) return false;
        // The first change of a line asks whether the table can take it at all.
        if (!editor_->active() && !tryShowing([this] { editor_->requireKey(); })) return false;
    }
    return QTableView::edit(index, trigger, event);
}

void DbGrid::keyPressEvent(QKeyEvent* event) {
    if (editor_) {
        const bool line = editor_->active();
        switch (event->key()) {
            case Qt::Key_Escape:
                if (line) {
                    cancelLine();
                    return;
                }
                break;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // From an open cell editor: its delegate hands over the text and closes it
                // right after, as a submit, and closeEditor() writes the line then. Writing it
                // now would leave that last cell out.
                if (state() == EditingState) {
                    event->accept();
                    return;
                }
                if (line) {
                    postLine();
                    return;
                }
                break;
            case Qt::Key_Insert:
                if (event->modifiers() == Qt::NoModifier) {
                    insertLine();
                    return;
                }
                break;
            case Qt::Key_Delete:
                if (event->modifiers() == Qt::ControlModifier) {
                    deleteRow();
                    return;
                }
                break;
            default:
                break;
        }
    }
    QTableView::keyPressEvent(event);
}
