#pragma once

#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <vector>

#include "firebird_api.h"
#include "firebird_charset.h"

namespace db::fb {

// The values of a prepared statement's '?' markers, in the forms the client library sends, kept
// alive until the statement has run. Each value goes in its own type and the server converts it
// to the marker's; text is written in the charset of the column it is meant for (charset NONE in
// the code page those columns are read with), else as UTF-8.
class Params {
  public:
    // Throws DbError when the count does not match or a value cannot be sent.
    void bind(isc_db_handle* db, isc_tr_handle* tr, isc_stmt_handle* stmt,
              const QVector<QVariant>& values, const Charsets& charsets);
    // Null when the statement has no markers.
    XSQLDA* sqlda() { return in_ && in_->sqld ? in_.get() : nullptr; }

  private:
    void bindOne(int i, const QVariant& value, const Charsets& charsets);
    void setRaw(XSQLVAR& v, int type, QByteArray bytes, int subtype = 0, int scale = 0);
    void setText(XSQLVAR& v, const QString& text, const Charsets& charsets, int i);
    void setBlob(XSQLVAR& v, const QByteArray& bytes, int charset);

    isc_db_handle* db_ = nullptr;
    isc_tr_handle* tr_ = nullptr;
    Sqlda in_;
    std::vector<QByteArray> buffers_;
    std::vector<ISC_SHORT> nulls_;
};

}  // namespace db::fb
