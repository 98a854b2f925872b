#include "query.h"

#include <QRegularExpression>
#include <algorithm>

#include "dberror.h"
#include "rowsort.h"
#include "textforms.h"

namespace db {

// ---------------------------------------------------------------- SqlLines

void SqlLines::Clear() {
    lines_.clear();
    if (owner_) owner_->sqlChanged();
}

void SqlLines::Add(const QString& line) {
    lines_.append(line);
    if (owner_) owner_->sqlChanged();
}

void SqlLines::SetText(const QString& text) {
    lines_ = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    if (owner_) owner_->sqlChanged();
}

// ---------------------------------------------------------------- Field

QString Field::FieldName() const {
    return q_->columns()[col_].name;
}
FieldType Field::type() const {
    return q_->columns()[col_].type;
}
QVariant Field::value() const {
    return q_->currentValue(col_);
}
bool Field::IsNull() const {
    return !q_->currentValue(col_).isValid();
}
QString Field::AsString() const {
    if (q_->state_ == Query::State::Browse && q_->cursor_ && q_->pos_ >= 0)
        return q_->cursor_->text(q_->storageRow(q_->pos_), col_);
    return textform::toText(q_->currentValue(col_));
}

double Field::AsFloat() const {
    return textform::toFloat(q_->currentValue(col_), FieldName());
}

QDateTime Field::AsDateTime() const {
    const QVariant v = q_->currentValue(col_);
    if (!v.isValid()) return QDateTime();
    switch (v.typeId()) {
        case QMetaType::QDateTime:
            return v.toDateTime();
        case QMetaType::QDate:
            return QDateTime(v.toDate(), QTime(0, 0));
        case QMetaType::QString: {
            const QVariant dt = textform::fromText(v.toString(), FieldType::DateTime, FieldName());
            return dt.toDateTime();
        }
        default:
            break;
    }
    q_->fail(QStringLiteral("Field '%1' is not a date field").arg(FieldName()));
}

void Field::SetAsString(const QString& text) {
    const Column& c = q_->columns()[col_];
    q_->assign(col_, textform::fromText(text, c.type, c.name, c.scale));
}

void Field::SetAsFloat(double v) {
    const Column& c = q_->columns()[col_];
    switch (c.type) {
        case FieldType::Float:
            q_->assign(col_, v);
            break;
        case FieldType::Decimal:
            q_->assign(col_, QVariant::fromValue(Decimal{QString::number(v, 'f', c.scale)}));
            break;
        default:
            SetAsString(textform::formatFloat(v));
    }
}

void Field::SetAsDateTime(const QDateTime& v) {
    const Column& c = q_->columns()[col_];
    switch (c.type) {
        case FieldType::Date:
            q_->assign(col_, v.isValid() ? QVariant(v.date()) : QVariant());
            break;
        case FieldType::Time:
            q_->assign(col_, v.isValid() ? QVariant(v.time()) : QVariant());
            break;
        case FieldType::DateTime:
            q_->assign(col_, v.isValid() ? QVariant(v) : QVariant());
            break;
        default:
            SetAsString(v.isValid() ? textform::formatDateTime(v) : QString());
    }
}

void Field::SetValue(const QVariant& v) {
    q_->assign(col_, v);
}

// ---------------------------------------------------------------- Query

Query::Query(QString name, Connection& connection, const QString& sql, bool cachedUpdates)
    : name_(std::move(name)), conn_(connection), cached_(cachedUpdates) {
    sql_.owner_ = this;
    sql_.SetText(sql);
    conn_.attach(this);
}

Query::~Query() {
    conn_.detach(this);
}

void Query::fail(const QString& text) const {
    throw DbError(name_ + QStringLiteral(": ") + text);
}

void Query::requireActive(const char*) const {
    if (state_ == State::Inactive)
        fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

namespace {

// Named markers (":name") become '?'; quoted texts and "::" are left alone.
void parseParams(const QString& sql, QString* parsed, QStringList* names) {
    parsed->clear();
    names->clear();
    parsed->reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            qsizetype j = i + 1;
            while (j < n && sql.at(j) != c) ++j;
            parsed->append(sql.mid(i, j - i + 1));
            i = j;
            continue;
        }
        if (c == QLatin1Char(':') && i + 1 < n) {
            if (sql.at(i + 1) == QLatin1Char(':')) {
                parsed->append(QStringLiteral("::"));
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_'))) ++j;
            if (j > i + 1) {
                names->append(sql.mid(i + 1, j - i - 1));
                parsed->append(QLatin1Char('?'));
                i = j - 1;
                continue;
            }
        }
        parsed->append(c);
    }
}

}  // namespace

void Query::sqlChanged() {
    if (state_ != State::Inactive) Close();
    table_.clear();
    parseParams(sql_.Text(), &parsedSql_, &paramNames_);
    // Values of parameters that keep their name survive the change of text.
    std::vector<Param> kept;
    QHash<QString, int> index;
    markerParam_.clear();
    for (const QString& n : std::as_const(paramNames_)) {
        const QString key = n.toLower();
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            auto old = paramIndex_.constFind(key);
            kept.push_back(old != paramIndex_.constEnd() ? params_[size_t(*old)] : Param());
            it = index.insert(key, int(kept.size()) - 1);
        }
        markerParam_.append(*it);
    }
    params_.swap(kept);
    paramIndex_.swap(index);
    paramAsAsked_.clear();
}

Param& Query::ParamByName(const QString& name) {
    auto exact = paramAsAsked_.constFind(name);
    if (exact != paramAsAsked_.constEnd()) return params_[size_t(*exact)];
    auto it = paramIndex_.constFind(name.toLower());
    if (it == paramIndex_.constEnd()) fail(QStringLiteral("Parameter '%1' not found").arg(name));
    paramAsAsked_.insert(name, *it);
    return params_[size_t(*it)];
}

Statement Query::bind() const {
    Statement st{parsedSql_, {}};
    st.params.reserve(markerParam_.size());
    for (int p : markerParam_) st.params.append(params_[size_t(p)].value());
    return st;
}

void Query::Open() {
    if (state_ != State::Inactive) return;
    if (parsedSql_.trimmed().isEmpty()) fail(QStringLiteral("No SQL statement provided"));
    auto cursor = conn_.openCursor(bind(), false);
    cursor_ = std::move(cursor);
    discarded_ = 0;
    indexColumns();
    state_ = State::Browse;
    order_.clear();
    if (!indexFieldNames_.isEmpty()) applySort();
    pos_ = -1;
    if (rowsAvailable() > 0 || fetchMore()) pos_ = 0;
    eof_ = pos_ < 0;
    if (observer_) observer_->queryReset();
}

void Query::Close() {
    if (state_ == State::Inactive) return;
    cursor_.reset();
    pending_.clear();
    buffer_.clear();
    assigned_.clear();
    order_.clear();
    state_ = State::Inactive;
    pos_ = -1;
    eof_ = true;
    if (observer_) observer_->queryReset();
}

void Query::closeForDisconnect() {
    Close();
}

void Query::First() {
    requireActive("First");
    if (state_ == State::Edit || state_ == State::Insert) state_ = State::Browse;
    if (discarded_ > 0) {
        // The first rows were freed: read the result again from the start.
        reopenCursor();
        if (observer_) observer_->queryReset();
    }
    pos_ = (rowsAvailable() > 0 || fetchMore()) ? 0 : -1;
    eof_ = pos_ < 0;
    if (observer_) observer_->currentChanged(pos_);
}

void Query::Next() {
    requireActive("Next");
    if (state_ == State::Edit || state_ == State::Insert) state_ = State::Browse;
    if (pos_ + 1 < rowsAvailable() || fetchMore()) {
        ++pos_;
        eof_ = false;
        if (!keepPassed_) discardPassed();
        if (observer_) observer_->currentChanged(pos_);
    } else {
        eof_ = true;
    }
}

void Query::reopenCursor() {
    cursor_ = conn_.openCursor(bind(), false);
    discarded_ = 0;
    order_.clear();
    if (!indexFieldNames_.isEmpty()) applySort();
}

void Query::discardPassed() {
    // Freed in batches, keeping a margin behind the current row for a grid that follows it.
    constexpr int kBatch = 4096;
    constexpr int kMargin = 256;
    if (!order_.isEmpty() || pos_ - discarded_ < kBatch + kMargin) return;
    if (cursor_->discardBefore(pos_ - kMargin)) discarded_ = pos_ - kMargin;
}

void Query::Refresh() {
    requireActive("Refresh");
    const int keep = pos_;
    cursor_ = conn_.openCursor(bind(), false);
    discarded_ = 0;
    order_.clear();
    if (!indexFieldNames_.isEmpty()) applySort();
    state_ = State::Browse;
    pending_.clear();
    pos_ = -1;
    while (pos_ < keep && (pos_ + 1 < rowsAvailable() || fetchMore())) ++pos_;
    if (pos_ < 0 && (rowsAvailable() > 0 || fetchMore())) pos_ = 0;
    eof_ = pos_ < 0;
    if (observer_) observer_->queryReset();
}

int Query::RecordCount() const {
    return state_ == State::Inactive ? 0 : rowsAvailable();
}

int Query::RecNo() const {
    if (state_ == State::Inactive) return 0;
    return pos_ + 1;
}

const QVector<Column>& Query::columns() const {
    static const QVector<Column> none;
    return cursor_ ? cursor_->columns() : none;
}

void Query::indexColumns() {
    colIndex_.clear();
    asAsked_.clear();
    const QVector<Column>& cols = cursor_->columns();
    for (int i = 0; i < cols.size(); ++i) {
        const QString key = cols[i].name.toLower();
        if (!colIndex_.contains(key)) colIndex_.insert(key, i);
    }
}

int Query::findColumn(const QString& name) const {
    if (!cursor_) return -1;
    // Runs ask for the same few names on every row: remember them as spelled.
    auto exact = asAsked_.constFind(name);
    if (exact != asAsked_.constEnd()) return *exact;
    auto it = colIndex_.constFind(name.toLower());
    const int col = it == colIndex_.constEnd() ? -1 : *it;
    if (col >= 0) asAsked_.insert(name, col);
    return col;
}

Field Query::FieldByName(const QString& name) {
    const int col = findColumn(name);
    if (col < 0) fail(QStringLiteral("Field '%1' not found").arg(name));
    return Field(this, col);
}

int Query::rowsAvailable() const {
    if (!cursor_) return 0;
    return order_.isEmpty() ? cursor_->fetchedRows() : int(order_.size());
}

bool Query::fetchMore() {
    if (!cursor_ || !order_.isEmpty()) return false;
    const int before = cursor_->fetchedRows();
    if (!cursor_->fetchRow()) return false;
    if (observer_) observer_->rowsFetched(before, cursor_->fetchedRows() - 1);
    return true;
}

int Query::storageRow(int position) const {
    return order_.isEmpty() ? position : order_[position];
}

QVariant Query::valueAt(int position, int col) const {
    return cursor_->value(storageRow(position), col);
}

QVariant Query::currentValue(int col) const {
    if (state_ == State::Edit || state_ == State::Insert) return buffer_[col];
    if (!cursor_ || pos_ < 0) return QVariant();
    return cursor_->value(storageRow(pos_), col);
}

void Query::fetchAll() {
    if (!cursor_) return;
    while (cursor_->fetchRow()) {
    }
}

void Query::applySort() {
    const QVector<SortKey> keys = parseSortText(
        indexFieldNames_, [this](const QString& n) { return findColumn(n); },
        [this](const QString& text) { fail(text); });
    fetchAll();
    order_ = sortedRows(*cursor_, keys);
}

void Query::SetIndexFieldNames(const QString& text) {
    indexFieldNames_ = text;
    if (state_ == State::Inactive) return;
    order_.clear();
    if (!text.isEmpty()) applySort();
    pos_ = rowsAvailable() > 0 ? 0 : -1;
    eof_ = pos_ < 0;
    if (observer_) observer_->queryReset();
}

void Query::Edit() {
    requireActive("Edit");
    if (state_ == State::Edit || state_ == State::Insert) return;
    if (pos_ < 0) fail(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const int n = int(columns().size());
    buffer_.resize(n);
    for (int i = 0; i < n; ++i) buffer_[i] = cursor_->value(storageRow(pos_), i);
    original_ = buffer_;
    assigned_.fill(false, n);
    state_ = State::Edit;
}

void Query::Insert() {
    requireActive("Insert");
    const int n = int(columns().size());
    buffer_ = QVector<QVariant>(n);
    original_.clear();
    assigned_.fill(false, n);
    state_ = State::Insert;
}

void Query::assign(int col, const QVariant& v) {
    if (state_ != State::Edit && state_ != State::Insert)
        fail(QStringLiteral("Dataset not in edit or insert mode"));
    buffer_[col] = v;
    assigned_[col] = true;
}

QString Query::tableName() const {
    if (!table_.isEmpty()) return table_;
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+([`\"]?)([A-Za-z0-9_$.]+)\\1"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(parsedSql_);
    if (!m.hasMatch()) fail(QStringLiteral("Cannot tell which table to update"));
    table_ = m.captured(2);
    return table_;
}

void Query::ApplyUpdates() {
    if (state_ == State::Edit || state_ == State::Insert) {
        pending_.append({state_ == State::Insert, buffer_, assigned_, original_,
                         state_ == State::Edit ? storageRow(pos_) : -1});
        state_ = State::Browse;
    }
    while (!pending_.isEmpty()) {
        writeRow();
        pending_.removeFirst();
    }
}

void Query::writeRow() {
    const Pending& p = pending_.first();
    const QVector<Column>& cols = columns();
    const QString table = tableName();
    Statement st;
    QStringList names;
    for (int i = 0; i < cols.size(); ++i) {
        if (!p.assigned[i]) continue;
        names.append(conn_.quoteIdentifier(cols[i].name));
        st.params.append(p.values[i]);
    }
    if (p.insert) {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i) marks.append(QStringLiteral("?"));
        st.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(conn_.quoteIdentifier(table), names.join(QLatin1Char(',')),
                          marks.join(QLatin1Char(',')));
        if (names.isEmpty())
            st.sql =
                QStringLiteral("INSERT INTO %1 () VALUES ()").arg(conn_.quoteIdentifier(table));
    } else {
        if (names.isEmpty()) return;  // nothing assigned, nothing to write
        // The row is found by the table's primary key, else by the look-up key of the statement.
        QStringList key = conn_.primaryKey(table);
        if (key.isEmpty()) {
            static const QRegularExpression where(
                QStringLiteral("\\bwhere\\s+([A-Za-z0-9_$]+)\\s*="),
                QRegularExpression::CaseInsensitiveOption);
            const QRegularExpressionMatch m = where.match(parsedSql_);
            if (m.hasMatch()) key << m.captured(1);
        }
        if (key.isEmpty()) fail(QStringLiteral("Cannot tell which row of %1 to update").arg(table));
        QStringList sets, conds;
        for (const QString& n : std::as_const(names)) sets.append(n + QStringLiteral("=?"));
        for (const QString& k : std::as_const(key)) {
            const int col = findColumn(k);
            if (col < 0) fail(QStringLiteral("Field '%1' not found").arg(k));
            conds.append(conn_.quoteIdentifier(cols[col].name) + QStringLiteral("=?"));
            st.params.append(p.original[col]);
        }
        st.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                     .arg(conn_.quoteIdentifier(table), sets.join(QLatin1Char(',')),
                          conds.join(QStringLiteral(" AND ")));
    }
    conn_.execute(st);
    if (p.insert) {
        cursor_->appendRow(p.values);
    } else {
        cursor_->setRow(p.row, p.values);
    }
}

void Query::Execute() {
    Close();
    auto cursor = conn_.execute(bind());
    if (!cursor) return;
    cursor_ = std::move(cursor);
    discarded_ = 0;
    indexColumns();
    state_ = State::Browse;
    pos_ = (rowsAvailable() > 0 || fetchMore()) ? 0 : -1;
    eof_ = pos_ < 0;
    if (observer_) observer_->queryReset();
}

}  // namespace db
