#include "app/dbgrid.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/db/textforms.h"

namespace {

// Rows asked of the query each time the view reaches the last fetched row.
constexpr int kFetchStep = 25;
constexpr int kMaxInitialColumnWidth = 300;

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
    beginResetModel();
    q_->setObserver(nullptr);
    q_ = nullptr;
    columns_.clear();
    rows_ = 0;
    current_ = -1;
    exhausted_ = true;
    endResetModel();
}

QString QueryGridModel::fieldName(int column) const {
    return column >= 0 && column < columns_.size() ? columns_[column].name : QString();
}

int QueryGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int QueryGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant QueryGridModel::data(const QModelIndex& index, int role) const {
    if (!q_ || !index.isValid() || index.row() >= rows_ || index.column() >= columns_.size())
        return {};
    if (role == Qt::TextAlignmentRole) {
        return isNumeric(columns_[index.column()].type)
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole) return {};
    if (index.row() >= q_->rowsAvailable()) return {};
    return db::textform::toText(q_->valueAt(index.row(), index.column()));
}

QVariant QueryGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal) return fieldName(section);
    return section == current_ ? QStringLiteral("\u25B8") : QString();
}

bool QueryGridModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && q_ && q_->Active() && !exhausted_ && !fetching_;
}

void QueryGridModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) return;
    fetching_ = true;
    for (int i = 0; i < kFetchStep; ++i) {
        if (!q_->fetchMore()) {
            exhausted_ = true;
            break;
        }
    }
    fetching_ = false;
    catchUp();
}

void QueryGridModel::queryReset() {
    const bool active = q_ && q_->Active();
    // A freshly opened query shows its first page at once, as a grid reads a page of rows on
    // opening; the rest comes as the view scrolls.
    if (active) {
        fetching_ = true;
        while (q_->rowsAvailable() < kFetchStep && q_->fetchMore()) {
        }
        fetching_ = false;
    }
    beginResetModel();
    columns_ = active ? q_->columns() : QVector<db::Column>();
    rows_ = active ? q_->rowsAvailable() : 0;
    current_ = active ? q_->currentPosition() : -1;
    exhausted_ = !active;
    endResetModel();
    emit currentRowChanged(current_);
}

void QueryGridModel::rowsFetched(int, int) {
    if (!fetching_) catchUp();
}

// Announces every row the query holds beyond those the view knows about, however they came.
void QueryGridModel::catchUp() {
    if (!q_ || !q_->Active()) return;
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
    catchUp();
    const int before = current_;
    current_ = position;
    if (before == position) return;
    if (before >= 0 && before < rows_) emit headerDataChanged(Qt::Vertical, before, before);
    if (position >= 0 && position < rows_) emit headerDataChanged(Qt::Vertical, position, position);
    emit currentRowChanged(position);
}

DbGrid::DbGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing would need the query to move to the clicked line; the grid only shows.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(64);
    horizontalHeader()->setResizeContentsPrecision(kFetchStep);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(12);
    verticalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (model_) emit titleClick(model_->fieldName(section));
    });
}

void DbGrid::setQuery(db::Query& query) {
    detachQuery();
    model_ = new QueryGridModel(query, this);
    setModel(model_);
    connect(model_, &QueryGridModel::currentRowChanged, this, &DbGrid::followCurrent);
    connect(model_, &QAbstractItemModel::modelReset, this, &DbGrid::fitColumns);
    fitColumns();
    followCurrent(model_->currentRow());
}

void DbGrid::detachQuery() {
    if (model_) model_->detach();
}

void DbGrid::followCurrent(int row) {
    if (!model_ || row < 0 || row >= model_->rowCount()) {
        clearSelection();
        return;
    }
    const int column = std::max(currentIndex().column(), 0);
    const QModelIndex index = model_->index(row, column);
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void DbGrid::fitColumns() {
    if (!model_ || model_->columnCount() == 0) return;
    resizeColumnsToContents();
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnWidth(c, std::min(columnWidth(c), kMaxInitialColumnWidth));
}
