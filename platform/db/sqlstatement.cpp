/*
 * Keeps a statement's SQL as lines, and on every change of those lines turns named markers into
 * '?' and rebuilds its parameters, keeping the values of names that remain. Names match without
 * regard to case, and one name used several times is one parameter. param() finds a parameter by
 * name, and bind() gives the parsed text with one value per marker, in marker order.
 */
#include "sqlstatement.h"

#include <QCoreApplication>

#include "dberror.h"

namespace db {

void SqlLines::Clear() {
    lines_.clear();
    owner_->textChanged();
}

void SqlLines::Add(const QString& line) {
    lines_.append(line);
    owner_->textChanged();
}

void SqlLines::SetText(const QString& text) {
    // Empty text gives no lines at all, not one empty line.
    lines_ = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    owner_->textChanged();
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
        // A quoted run is copied whole, so a colon inside it is no marker; an unclosed quote runs
        // to the end of the text and ends the loop.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            qsizetype j = i + 1;
            while (j < n && sql.at(j) != c) ++j;
            parsed->append(sql.mid(i, j - i + 1));
            i = j;
            continue;
        }
        // A colon at the end, or followed by no letter, digit or underscore, stays as written: "a
        // = :id" becomes "a = ?" with the name "id".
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

SqlStatement::SqlStatement(QString owner, const QString& text)
    : owner_(std::move(owner)), lines_(this) {
    lines_.SetText(text);
}

void SqlStatement::textChanged() {
    QStringList names;
    parseParams(lines_.Text(), &parsed_, &names);
    // Values of parameters that keep their name survive the change of text.
    std::vector<Param> kept;
    QHash<QString, int> index;
    markerParam_.clear();
    // For "a=:X or b=:x" the two markers share one parameter, so markerParam_ is [0,0].
    for (const QString& n : std::as_const(names)) {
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
    // Indexes changed with the text, so names cached by their exact spelling must be looked up
    // again.
    paramAsAsked_.clear();
    if (onChange_) onChange_();
}

Param& SqlStatement::param(const QString& name) {
    auto exact = paramAsAsked_.constFind(name);
    if (exact != paramAsAsked_.constEnd()) return params_[size_t(*exact)];
    auto it = paramIndex_.constFind(name.toLower());
    if (it == paramIndex_.constEnd())
        //: Parâmetro '%1' não encontrado
        throw DbError(owner_ + QStringLiteral(": ") +
                      QCoreApplication::translate("Query", "Parameter '%1' not found").arg(name));
    paramAsAsked_.insert(name, *it);
    return params_[size_t(*it)];
}

Statement SqlStatement::bind() const {
    Statement st{parsed_, {}};
    st.params.reserve(markerParam_.size());
    // A parameter used twice is bound twice, once for each of its markers.
    for (int p : markerParam_) st.params.append(params_[size_t(p)].value());
    return st;
}

}  // namespace db
