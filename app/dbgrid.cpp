#include "app/dbgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <algorithm>

#include "app/errorbox.h"
#include "platform/db/dberror.h"
#include "platform/db/textforms.h"
#include "platform/ui/msgbox.h"

namespace {

// Rows asked of the query each time the view reaches the last fetched row.
constexpr int kFetchStep = 25;
constexpr int kMaxInitialColumnWidth = 300;
// A move of the grid costs about four times its lines' paint in all: the titles, the scroll bar,
// the layout, the window's flush and the display server's own drawing (measured on Xvfb: 0.7 ms of
// painted lines, about 2.7 ms of the window's CPU per move). Waiting 200 times the lines' paint
// between moves keeps the whole near 2 % of a run; a second is as slow as the grid ever follows.
constexpr qint64 kPaintToInterval = 200;
constexpr int kSlowestFollowMs = 1000;

constexpr int kRowTitleWidth = 12;

// The row titles only mark the current row, in a fixed width. A plain header measures the titles
// of a hundred rows for its size hint whenever rows come, which a run makes many times a second.
class RowTitles : public QHeaderView {
  public:
    explicit RowTitles(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}
    QSize sizeHint() const override { return {kRowTitleWidth, defaultSectionSize()}; }
};

bool isNumeric(db::FieldType t) {
    return t == db::FieldType::Integer || t == db::FieldType::Float || t == db::FieldType::Decimal;
}

}  // namespace

QueryGridModel::QueryGridModel(db::Query& query, QObject* parent)
    : QAbstractTableModel(parent), q_(&query) {
    q_->setObserver(this);
    queryReset();
}

QueryGridModel::~QueryGridModel() {
    if (q_) q_->setObserver(nullptr);
}

void QueryGridModel::detach() {
    if (!q_) return;
    q_->setObserver(nullptr);
    q_ = nullptr;
    empty();
}

QString QueryGridModel::fieldName(int column) const {
    return column >= 0 && column < columns_.size() ? columns_[column].name : QString();
}

int QueryGridModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return rows_ + (editor_ && editor_->inserting() ? 1 : 0);
}

int QueryGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant QueryGridModel::data(const QModelIndex& index, int role) const {
    if (!q_ || failed_ || !index.isValid() || index.row() >= rowCount() ||
        index.column() >= columns_.size())
        return {};
    if (role == Qt::TextAlignmentRole) {
        return isNumeric(columns_[index.column()].type)
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (editor_)
        if (const QString* typed = editor_->typed(index.row(), index.column())) return *typed;
    if (index.row() >= rows_ || index.row() >= q_->rowsAvailable()) return QString();
    try {
        return db::textform::toText(q_->valueAt(index.row(), index.column()));
    } catch (const db::DbError& e) {
        // A value that cannot be shown (bytes its charset does not hold): the box says on which
        // connection and which of the rows read.
        db::DbError placed(e);
        q_->connection().describe(placed);
        placed.setRow(index.row() + 1, q_->rowsAvailable());
        fail(placed);
        return {};
    } catch (const std::exception& e) {
        fail(e);
        return {};
    }
}

void QueryGridModel::fail(const std::exception& e) const {
    if (failed_) return;
    failed_ = true;
    const QString message = errorbox::text(e);
    const QString details = errorbox::details(e);
    // Not now: this may run while the view paints or lays out, which a reset must not disturb.
    auto* self = const_cast<QueryGridModel*>(this);
    QMetaObject::invokeMethod(
        self,
        [self, message, details, generation = generation_] {
            if (generation != self->generation_) return;  // opened again since
            self->empty();
            emit self->failed(message, details);
        },
        Qt::QueuedConnection);
}

void QueryGridModel::empty() {
    beginResetModel();
    columns_.clear();
    rows_ = 0;
    current_ = -1;
    shown_ = -1;
    exhausted_ = true;
    endResetModel();
}

Qt::ItemFlags QueryGridModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    return editor_ && q_ && q_->Active() ? base | Qt::ItemIsEditable : base;
}

bool QueryGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!editor_ || role != Qt::EditRole || !index.isValid()) return false;
    const QString text = value.toString();
    // An editor closed without a change does not start changing the line.
    if (!editor_->typed(index.row(), index.column()) && text == data(index, Qt::EditRole))
        return true;
    if (!editor_->setText(index.row(), index.column(), text)) return false;
    emit dataChanged(index, index);
    return true;
}

void QueryGridModel::beginInsertLine() {
    if (!editor_ || editor_->inserting()) return;
    beginInsertRows({}, rows_, rows_);
    editor_->beginInsert(rows_);
    endInsertRows();
}

void QueryGridModel::endInsertLine() {
    if (!editor_ || !editor_->inserting()) return;
    beginRemoveRows({}, rows_, rows_);
    editor_->cancel();
    endRemoveRows();
}

void QueryGridModel::rowChanged(int row) {
    if (row >= 0 && row < rowCount() && !columns_.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

QVariant QueryGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) return fieldName(section);
    return section == shown_ ? QStringLiteral("\u25B8") : QString();
}

bool QueryGridModel::canFetchMore(const QModelIndex& parent) const {
    // A new line stands after the fetched rows: no more come until it is written or given up.
    // Nor while a call on its connection waits for the server: the grid asks again as it scrolls.
    return !parent.isValid() && q_ && !failed_ && q_->Active() && !exhausted_ && !fetching_ &&
           !(editor_ && editor_->inserting()) && !q_->connection().callInFlight();
}

void QueryGridModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    fetching_ = true;
    try {
        for (int i = 0; i < kFetchStep; ++i) {
            if (!q_->fetchMore()) {
                exhausted_ = true;
                break;
            }
        }
    } catch (const std::exception& e) {
        exhausted_ = true;
        fail(e);
    }
    fetching_ = false;
    catchUp();
}

void QueryGridModel::queryReset() {
    const bool active = q_ && q_->Active();
    ++generation_;
    failed_ = false;
    // A freshly opened query shows its first page at once, as a grid reads a page of rows on
    // opening; the rest comes as the view scrolls.
    if (active) {
        fetching_ = true;
        try {
            while (q_->rowsAvailable() < kFetchStep && q_->fetchMore()) {
            }
        } catch (const std::exception& e) {
            fail(e);
        }
        fetching_ = false;
    }
    beginResetModel();
    if (editor_) editor_->cancel();  // its row is gone with the rows
    columns_ = active ? q_->columns() : QVector<db::Column>();
    rows_ = active ? q_->rowsAvailable() : 0;
    current_ = active ? q_->currentPosition() : -1;
    shown_ = current_;
    exhausted_ = !active;
    endResetModel();
}

void QueryGridModel::rowsFetched(int, int) {
    if (!fetching_) emit changed();
}

// Announces every row the query holds beyond those the view knows about, however they came.
void QueryGridModel::catchUp() {
    if (!q_ || failed_ || !q_->Active() || (editor_ && editor_->inserting())) return;
    const int available = q_->rowsAvailable();
    if (available > rows_) {
        beginInsertRows({}, rows_, available - 1);
        rows_ = available;
        endInsertRows();
    } else if (available < rows_) {
        beginResetModel();
        rows_ = available;
        endResetModel();
    }
}

void QueryGridModel::currentChanged(int position) {
    if (current_ == position) return;
    current_ = position;
    emit changed();
}

int QueryGridModel::sync() {
    catchUp();
    const int before = shown_;
    shown_ = current_ < rows_ ? current_ : -1;
    return before;
}

DbGrid::DbGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Read-only until told the table its rows are written to.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(true);
    setVerticalHeader(new RowTitles(this));
    verticalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(64);
    horizontalHeader()->setResizeContentsPrecision(kFetchStep);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(kRowTitleWidth);
    verticalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        // A sort reads the rows again: the line being changed is written first, or the title
        // click does nothing while it cannot be.
        if (model_ && commitAndPostLine()) emit titleClick(model_->fieldName(section));
    });
    connect(qApp, &QApplication::focusChanged, this, &DbGrid::focusMoved);
}

void DbGrid::setQuery(db::Query& query) {
    detachQuery();
    model_ = new QueryGridModel(query, this);
    setModel(model_);
    connect(model_, &QueryGridModel::changed, this, [this] { follow_.changed(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        fitColumns();
        follow();
    });
    connect(model_, &QueryGridModel::failed, this, &DbGrid::showError);
    // After the event that opened the query: asking the catalogue is a statement of its own.
    connect(model_, &QAbstractItemModel::modelReset, this, &DbGrid::checkKey, Qt::QueuedConnection);
    fitColumns();
    follow();
}

void DbGrid::showError(const QString& message, const QString& details) {
    ui::MsgBox::error(window(), message, details);
}

void DbGrid::detachQuery() {
    if (model_) {
        model_->setEditor(nullptr);
        model_->detach();
    }
    editor_.reset();
}

void DbGrid::setUpdateTable(const QString& table) {
    if (!model_ || !model_->query()) return;
    editor_ = std::make_unique<GridEditor>(*model_->query(), table);
    model_->setEditor(editor_.get());
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    checkKey();
}

void DbGrid::followNow() {
    follow_.drop();
    follow();
}

void DbGrid::followIfShown() {
    // A grid on a tab not showing would still lay itself out to move its selection; it catches
    // up once, when shown.
    if (isVisible())
        follow();
    else
        behind_ = true;
}

void DbGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    if (behind_) follow();
}

void DbGrid::follow() {
    if (!model_ || moving_) return;
    behind_ = false;
    const int before = model_->sync();
    // A new line being typed stays current whatever the query shows meanwhile.
    const int row = editor_ && editor_->inserting() ? editor_->row() : model_->shownRow();
    if (row != before) {
        repaintMark(before);
        repaintMark(row);
    }
    if (row < 0) {
        clearSelection();
        return;
    }
    const QModelIndex index = model_->index(row, std::max(currentIndex().column(), 0));
    following_ = true;
    if (index != currentIndex() || !selectionModel()->isRowSelected(row))
        selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    following_ = false;
}

void DbGrid::repaintMark(int row) {
    if (row < 0 || row >= verticalHeader()->count()) return;
    QWidget* titles = verticalHeader()->viewport();
    const int y = verticalHeader()->sectionViewportPosition(row);
    const int h = verticalHeader()->sectionSize(row);
    if (y + h > 0 && y < titles->height()) titles->update(0, y, titles->width(), h);
}

void DbGrid::paintEvent(QPaintEvent* event) {
    QElapsedTimer clock;
    clock.start();
    QTableView::paintEvent(event);
    const qint64 ms = clock.nsecsElapsed() * kPaintToInterval / 1000000;
    follow_.setInterval(std::max(followInterval_, int(std::min<qint64>(ms, kSlowestFollowMs))));
}

void DbGrid::verticalScrollbarValueChanged(int value) {
    // Following the query moves the scroll bar up to 25 times a second during a run; the base
    // class would then ask the display where the mouse pointer is (to light the line under it),
    // a round trip each time, and fetch rows at the end, which the query's walk does anyway.
    if (!following_) QTableView::verticalScrollbarValueChanged(value);
}

void DbGrid::fitColumns() {
    if (!model_ || model_->columnCount() == 0) return;
    resizeColumnsToContents();
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, std::min(columnWidth(c), kMaxInitialColumnWidth));
}
