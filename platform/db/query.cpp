/*
 * Field is a handle made of a query and a column index that reads and writes the current row of a
 * Query. Query ties a named statement, a cursor over its rows and an optional RowWriter to a
 * Connection. Reads come from the writer while editing and from the cursor otherwise. Writes go
 * only through assign, which needs Edit or Insert, and those need a prior setUpdateTarget. Open,
 * First, Refresh and Execute run the bound statement on the connection and hand its rows to the
 * cursor. Any change to the statement closes the query, moving off a row cancels a pending edit,
 * and errors are thrown as DbError prefixed with the query's name.
 */
#include "query.h"

#include <QCoreApplication>

#include "dberror.h"
#include "textforms.h"

namespace db {

// ---------------------------------------------------------------- Field

const Column& Field::column() const {
    // col_ indexes the query's columns without a check of its range.
    return q_->columns()[col_];
}
QString Field::FieldName() const {
    return column().name;
}
FieldType Field::type() const {
    return column().type;
}
QVariant Field::value() const {
    return q_->currentValue(col_);
}
bool Field::IsNull() const {
    // Only an invalid variant counts as null here.
    return !q_->currentValue(col_).isValid();
}

namespace {

// A value that cannot be read or converted is told as the connection's, so its error can name
// the server and the database.
template <typename F>
auto onConnection(const Connection& c, F&& f) -> decltype(f()) {
    try {
        // The same exception is rethrown after the connection has added its description to it.
        return f();
    } catch (DbError& e) {
        c.describe(e);
        throw;
    }
}

}  // namespace

QString Field::AsString() const {
    // While editing, the pending value is turned into text by textform rather than read from the
    // cursor, and this path is not wrapped in onConnection.
    if (q_->editing()) return textform::toText(q_->writer_->value(col_));
    return onConnection(q_->conn_, [&] { return q_->cursor_.text(col_); });
}

double Field::AsFloat() const {
    return onConnection(q_->conn_,
                        [&] { return textform::toFloat(q_->currentValue(col_), FieldName()); });
}

QDateTime Field::AsDateTime() const {
    const QVariant v = q_->currentValue(col_);
    // A null field gives an invalid QDateTime rather than an error.
    if (!v.isValid()) return QDateTime();
    switch (v.typeId()) {
        case QMetaType::QDateTime:
            return v.toDateTime();
        case QMetaType::QDate:
            // A DATE value becomes that day at 00:00.
            return QDateTime(v.toDate(), QTime(0, 0));
        case QMetaType::QString:
            // Text is parsed as a DateTime; a QTime or any other type falls through to the error
            // below.
            return textform::fromText(v.toString(), FieldType::DateTime, FieldName()).toDateTime();
        default:
            break;
    }
    //: O campo '%1' não é um campo de data
    q_->fail(
        QCoreApplication::translate("Query", "Field '%1' is not a date field").arg(FieldName()));
}

void Field::SetAsString(const QString& text) {
    const Column& c = column();
    // The text is parsed before assign, so a text that does not parse throws and leaves the
    // pending value unchanged.
    q_->assign(col_, onConnection(q_->conn_, [&] {
                   return textform::fromText(text, c.type, c.name, c.scale);
               }));
}

void Field::SetAsFloat(double v) {
    const Column& c = column();
    switch (c.type) {
        case FieldType::Float:
            q_->assign(col_, v);
            break;
        case FieldType::Decimal:
            // The value is formatted to the column's scale, so 1.5 with scale 2 is stored as
            // "1.50".
            q_->assign(col_, QVariant::fromValue(Decimal{QString::number(v, 'f', c.scale)}));
            break;
        default:
            // Any other type takes the text route, so the number is parsed by the column's own
            // type.
            SetAsString(textform::formatFloat(v));
    }
}

void Field::SetAsDateTime(const QDateTime& v) {
    switch (column().type) {
        case FieldType::Date:
            // An invalid QDateTime assigns null, for DATE, TIME and DATETIME alike.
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

Query::Query(QString name, Connection& connection, const QString& sql)
    : name_(std::move(name)), conn_(connection), statement_(name_, sql), cursor_(name_) {
    // A change to the statement closes the query, so rows never belong to a different text.
    statement_.setOnChange([this] { Close(); });
    // The query stays registered with the connection for its whole lifetime and is removed in the
    // destructor.
    conn_.attach(this);
}

Query::~Query() {
    conn_.detach(this);
}

void Query::fail(const QString& text) const {
    throw DbError(name_ + QStringLiteral(": ") + text);
}

void Query::requireActive() const {
    if (!Active()) fail(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::cancelEdit() {
    if (writer_) writer_->cancel();
}

void Query::Open() {
    if (Active()) return;
    //: Nenhum comando SQL foi dado
    if (statement_.isEmpty())
        fail(QCoreApplication::translate("Query", "No SQL statement provided"));
    // Open does nothing on an active query, so the statement runs only on the first call.
    cursor_.open(conn_.openCursor(statement_.bind()));
}

void Query::Close() {
    cancelEdit();
    cursor_.close();
}

void Query::OpenWithoutRows() {
    Close();
    cursor_.openWithoutRows();
}

void Query::First() {
    requireActive();
    cancelEdit();
    // A walk that freed the rows it passed reads the result again from the start.
    cursor_.first(cursor_.needsRerunForFirst() ? conn_.openCursor(statement_.bind()) : nullptr);
}

void Query::Next() {
    requireActive();
    cancelEdit();
    cursor_.next();
}

void Query::Refresh() {
    requireActive();
    cancelEdit();
    // Unlike Open, Refresh needs an open query and always runs the statement again.
    cursor_.refresh(conn_.openCursor(statement_.bind()));
}

Field Query::FieldByName(const QString& name) {
    return Field(this, cursor_.column(name));
}

void Query::Execute() {
    Close();
    // The cursor opens only when the statement returned a result; otherwise the query stays
    // closed.
    auto rows = conn_.execute(statement_.bind());
    if (rows) cursor_.open(std::move(rows));
}

QVariant Query::currentValue(int col) const {
    return editing() ? writer_->value(col) : cursor_.value(col);
}

void Query::setUpdateTarget(const QString& table, const QStringList& key) {
    // The same table and key keep the existing writer and any edit in progress; any other target
    // replaces it and drops the pending edit.
    if (writer_ && writer_->table() == table && writer_->key() == key) return;
    writer_ = std::make_unique<RowWriter>(conn_, table, key, name_);
}

void Query::Edit() {
    requireActive();
    if (editing()) return;
    // A negative position means there is no current row to edit.
    if (cursor_.currentPosition() < 0)
        //: Não é possível fazer esta operação num conjunto de dados vazio
        fail(QCoreApplication::translate("Query",
                                         "Cannot perform this operation on an empty dataset"));
    //: Não se sabe qual tabela alterar
    if (!writer_) fail(QCoreApplication::translate("Query", "Cannot tell which table to update"));
    writer_->beginUpdate(columns(), cursor_.currentRow());
}

void Query::Insert() {
    requireActive();
    //: Não se sabe qual tabela alterar
    if (!writer_) fail(QCoreApplication::translate("Query", "Cannot tell which table to update"));
    writer_->beginInsert(columns());
}

void Query::assign(int col, const QVariant& v) {
    //: O conjunto de dados não está em modo de edição ou de inclusão
    if (!editing())
        fail(QCoreApplication::translate("Query", "Dataset not in edit or insert mode"));
    writer_->assign(col, v);
}

Query::BufferedRow Query::takeInsert() {
    // Only the assigned columns are taken, in column order: with columns 0 and 2 of three
    // assigned, the row has two names and two values.
    if (!writer_ || !writer_->inserting()) fail(QStringLiteral("Dataset not in insert mode"));
    BufferedRow row;
    const QVector<Column>& cols = columns();
    for (int i = 0; i < cols.size(); ++i) {
        if (!writer_->assigned(i)) continue;
        row.columns << cols[i].name;
        row.values << writer_->value(i);
    }
    // Cancelling ends the insert, so ApplyUpdates will not also write this row.
    writer_->cancel();
    return row;
}

void Query::ApplyUpdates() {
    // Outside edit or insert mode this does nothing.
    if (!editing()) return;
    // The mode is read before write(), so the flag describes the row being written, and the cursor
    // gets that row's values.
    const bool inserted = writer_->inserting();
    const QVector<QVariant> row = writer_->write();
    cursor_.storeWritten(inserted, row);
}

}  // namespace db
