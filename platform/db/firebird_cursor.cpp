/*
 * Reads a Firebird result set into memory and serves its values on demand. layout() points each
 * output XSQLVAR into one fetch buffer. fetchAhead() fetches rows in batches inside a watched
 * call, and storeRow() copies each row into an arena: a fixed part, followed by the bytes of text
 * and blob columns, which the fixed slots reference by offset and length. value(), text() and
 * storedValue() decode from the arena. Rows given through setRow() or appendRow() take precedence
 * over stored ones. finish() ends the read on the server, or hands the transaction and statement
 * to the attachment when another thread's call is in progress; releaseLeftovers() ends them later.
 */
#include "firebird_cursor.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>

#include "dberror.h"
#include "textforms.h"

namespace db::fb {
namespace {

// Marks a rowStart_ entry added by appendRow(). Such a row has no bytes in the arena, and its
// values come only from written_.
constexpr uint64_t kWrittenRow = ~uint64_t(0);
// The segment length returned by isc_get_segment is an unsigned short, so 65535 is the most one
// call can return.
constexpr size_t kBlobChunk = 65535;
// Rows fetched in one call at most, and while their bytes and the time taken stay below these.
constexpr int kAheadRows = 64;
constexpr size_t kAheadBytes = size_t(1) << 20;
constexpr auto kAheadTime = std::chrono::milliseconds(2);

// a must be a power of two. For example, alignUp(13, 8) is 20 & ~7, which is 16.
size_t alignUp(size_t n, size_t a) {
    return (n + a - 1) & ~(a - 1);
}

// Copying through memcpy reads values at any alignment without breaking aliasing rules.
template <typename T>
T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Turns sqllen, counted in bytes, into characters. For example, sqllen 40 with charset UTF8 gives
// a size of 10.
int bytesPerChar(int charset) {
    switch (charset) {
        case kCharsetUtf8:
            return 4;
        case 3:  // UNICODE_FSS
            return 3;
        default:
            return 1;
    }
}

// Returns 1 for n <= 0. 10^18 is the largest power of ten that fits in a qint64.
qint64 pow10(int n) {
    qint64 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

}  // namespace

void Attachment::finishCursors() noexcept {
    // finish() unlinks the cursor from the list.
    while (!cursors.empty()) cursors.back()->finish();
}

// May be called while another thread's call is in progress. The flag lets releaseLeftovers() skip
// the lock when nothing was left, and the release store pairs with its acquire load.
void Attachment::leave(std::unique_ptr<Transaction> tr, std::unique_ptr<StatementHandle> stmt) {
    std::lock_guard<std::mutex> lock(leftoversM_);
    leftovers_.push_back({std::move(tr), std::move(stmt)});
    hasLeftovers_.store(true, std::memory_order_release);
}

// The list is swapped out under the lock, and the server calls run outside it, so leave() never
// waits for them.
void Attachment::releaseLeftovers() noexcept {
    if (!hasLeftovers_.load(std::memory_order_acquire)) return;
    std::vector<Leftover> found;
    {
        std::lock_guard<std::mutex> lock(leftoversM_);
        found.swap(leftovers_);
        // Relaxed ordering is enough here, because the mutex already orders this store.
        hasLeftovers_.store(false, std::memory_order_relaxed);
    }
    // A read has nothing to keep: its statement goes, then its transaction.
    for (Leftover& l : found) {
        if (l.stmt) l.stmt->drop();
        if (l.tr) l.tr->rollback();
    }
}

// Building the message can throw, so everything is inside try: a noexcept function must not let an
// exception escape.
void Attachment::noteClosedLink(int seconds) noexcept {
    if (!noteError) return;
    try {
        //: a ligação foi fechada quando a resposta chegou
        DbError e(ErrorKind::TimedOut,
                  lateText(seconds, QCoreApplication::translate(
                                        "Firebird", "the link was closed as the answer came")));
        e.setOrigin(origin);
        e.setConnectionLost();
        noteError(e);
    } catch (...) {
        // Out of memory: the next call on the closed link fails and notes it then.
    }
}

// Puts the waiting time, in seconds, in front of what happened.
QString lateText(int seconds, const QString& what) {
    //: O servidor não respondeu em %1 s: %2
    return QCoreApplication::translate("Firebird", "The server did not answer within %1 s: %2")
        .arg(seconds)
        .arg(what);
}

void Arena::grow(size_t n) {
    // Capacity at least doubles, with 64 KiB as the floor. For example, a capacity of 65536 and a
    // need of 70000 give 131072.
    size_t cap = std::max({n, cap_ * 2, size_t(1) << 16});
    char* p = static_cast<char*>(std::realloc(data_, cap));
    // On failure realloc leaves the old block and data_ as they were, so the arena stays usable
    // after the throw.
    if (!p) throw std::bad_alloc();
    data_ = p;
    cap_ = cap;
}

FbCursor::FbCursor(Attachment* att, std::unique_ptr<Transaction> tr,
                   std::unique_ptr<StatementHandle> stmt, Sqlda out,
                   std::shared_ptr<const Charsets> charsets)
    : att_(att),
      tr_(std::move(tr)),
      stmt_(std::move(stmt)),
      out_(std::move(out)),
      charsets_(std::move(charsets)),
      origin_(att->origin) {
    // Slots and the fetch buffer must exist before any other code reaches this cursor through the
    // attachment's list.
    layout();
    att_->cursors.push_back(this);
}

FbCursor::~FbCursor() {
    finish();
}

// A second call is harmless: att_ is already null, so only the buffers are reset again.
void FbCursor::finish() noexcept {
    done_ = true;
    // Rows fetched ahead and not given out are let go.
    if (aheadNext_ < aheadStart_.size()) arena_.setSize(size_t(aheadStart_[aheadNext_]));
    aheadStart_.clear();
    aheadNext_ = 0;
    if (!att_) return;
    // Server calls made from this thread go straight through. Only a call in progress on another
    // thread defers the cleanup.
    if (att_->calls && att_->calls->busy() && !att_->calls->onThread()) {
        // Another call is on its way, and this one would be refused: the next one ends the read.
        try {
            att_->leave(std::move(tr_), std::move(stmt_));
        } catch (...) {
            // Out of memory, which nothing here can mend.
        }
    } else {
        try {
            // Ending a read talks to the server too: a silent one must not hold it.
            watched(*att_, att_->readTimeout, [&] {
                stmt_->drop();
                tr_->commit();
            });
        } catch (...) {
            // A read that could not commit has nothing to lose: commit() already rolled back.
        }
    }
    auto& list = att_->cursors;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // With att_ null, fetchRow() ends at once and note() reports nothing.
    att_ = nullptr;
}

void FbCursor::layout() {
    const int n = out_->sqld;
    slots_.resize(n);
    columns_.resize(n);

    // Fixed part: 8-byte values first, then 4-, 2- and 1-byte ones, so each sits aligned.
    std::vector<int> width(n);
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = out_->sqlvar[i];
        Slot& s = slots_[i];
        Column& c = columns_[i];
        // The low bit of sqltype is the nullable flag, so masking it out leaves the type alone.
        const int type = v.sqltype & ~1;
        const int charset = v.sqlsubtype & 0xFF;
        s.sqllen = v.sqllen;
        c.name = QString::fromUtf8(v.aliasname_length ? v.aliasname : v.sqlname,
                                   v.aliasname_length ? v.aliasname_length : v.sqlname_length);
        auto exact = [&](Kind k, FieldType integer) {
            s.kind = k;
            // A negative sqlscale means a scaled integer. For example, a LONG with sqlscale -2
            // holding 1234 reads as Decimal 12.34.
            if (v.sqlscale < 0) {
                c.type = FieldType::Decimal;
                c.scale = s.scale = int16_t(-v.sqlscale);
            } else {
                c.type = integer;
            }
        };
        // Every text arrives as stored (the attachment's charset is NONE): UTF-8 straight,
        // OCTETS as bytes, the others through their code page.
        auto textForm = [&](int cs) {
            s.charset = int16_t(cs);
            if (cs == kCharsetOctets) return TextForm::Bytes;
            if (cs == kCharsetUtf8 || cs == kCharsetUnicodeFss) return TextForm::Utf8;
            // The result may be null for an unknown charset. decodeText() then raises an error
            // naming the charset id.
            s.codepage = charsets_->forId(cs);
            return TextForm::Codepage;
        };
        switch (type) {
            case SQL_SHORT:
                exact(Kind::Short, FieldType::Integer);
                width[i] = 2;
                break;
            case SQL_LONG:
                exact(Kind::Long, FieldType::Integer);
                width[i] = 4;
                break;
            case SQL_INT64:
                exact(Kind::Int64, FieldType::Integer);
                width[i] = 8;
                break;
            case SQL_FLOAT:
                exact(Kind::Float, FieldType::Float);
                width[i] = 4;
                break;
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
                // Dialect-1 databases keep NUMERIC as a double with a scale.
                exact(Kind::Double, FieldType::Float);
                width[i] = 8;
                break;
            case SQL_TYPE_DATE:
                s.kind = Kind::Date;
                c.type = FieldType::Date;
                width[i] = 4;
                break;
            case SQL_TYPE_TIME:
                s.kind = Kind::Time;
                c.type = FieldType::Time;
                width[i] = 4;
                break;
            case SQL_TIMESTAMP:
                s.kind = Kind::Timestamp;
                c.type = FieldType::DateTime;
                width[i] = 8;
                break;
            case SQL_BOOLEAN:
                s.kind = Kind::Boolean;
                c.type = FieldType::Boolean;
                width[i] = 1;
                break;
            case SQL_TEXT:
            case SQL_VARYING:
                s.kind = type == SQL_TEXT ? Kind::Char : Kind::Varying;
                s.text = textForm(charset);
                c.type = s.text == TextForm::Bytes ? FieldType::Binary : FieldType::Text;
                c.size = v.sqllen / bytesPerChar(charset);
                // Text and blob slots hold 8 bytes: the blob id as fetched, then, in the arena,
                // the offset and length of their bytes.
                width[i] = 8;
                break;
            case SQL_BLOB:
                s.kind = Kind::Blob;
                // A text blob carries its charset in sqlscale.
                s.text = v.sqlsubtype == 1 ? textForm(v.sqlscale & 0xFF) : TextForm::Bytes;
                c.type = s.text == TextForm::Bytes ? FieldType::Binary : FieldType::Text;
                width[i] = 8;
                break;
            case SQL_NULL:
                s.kind = Kind::Null;
                width[i] = 1;
                break;
            default:  // arrays
                s.kind = Kind::Unsupported;
                c.type = FieldType::Binary;
                width[i] = 8;
                break;
        }
    }
    // Indicators are placed in the 2-byte pass, so they stay aligned. For INT64, LONG and SHORT
    // columns, the data goes at 0 and 8, the indicators at 12 and 14, SHORT's data at 16 and its
    // indicator at 18, giving a fixed size of 24.
    size_t off = 0;
    for (int w : {8, 4, 2, 1}) {
        for (int i = 0; i < n; ++i) {
            if (width[i] == w) {
                slots_[i].data = uint32_t(off);
                off += w;
            }
            if (w == 2) {
                slots_[i].ind = uint32_t(off);
                off += 2;
            }
        }
    }
    fixedSize_ = uint32_t(alignUp(off, 8));

    // Staging room for CHAR/VARCHAR bytes follows the fixed part of the fetch buffer.
    size_t staged = fixedSize_;
    for (int i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        if (s.kind == Kind::Char || s.kind == Kind::Varying) {
            s.staged = uint32_t(staged);
            // A VARCHAR starts with a 2-byte length, and rounding up to 2 keeps the next staged
            // length aligned.
            staged = alignUp(staged + (s.kind == Kind::Varying ? 2 : 0) + size_t(s.sqllen), 2);
            // Only the text bytes are counted, because the length prefix is not copied into the
            // arena.
            stagedMax_ += size_t(s.sqllen);
        }
        if (s.kind == Kind::Char || s.kind == Kind::Varying || s.kind == Kind::Blob)
            variableCols_.push_back(uint32_t(i));
    }
    // The 8-byte minimum keeps data() valid even with no columns.
    fetchBuffer_.assign(std::max<size_t>(staged, 8), 0);
    char* buf = fetchBuffer_.data();
    for (int i = 0; i < n; ++i) {
        XSQLVAR& v = out_->sqlvar[i];
        const Slot& s = slots_[i];
        v.sqldata = buf + (s.kind == Kind::Char || s.kind == Kind::Varying ? s.staged : s.data);
        v.sqlind = reinterpret_cast<ISC_SHORT*>(buf + s.ind);
        // Setting the nullable bit makes the server fill the indicator for every column, and all
        // null checks read that indicator.
        v.sqltype |= 1;  // always report nulls through the indicator
    }
}

bool FbCursor::fetchRow() {
    if (done_) return false;
    if (!att_) {
        done_ = true;
        return false;
    }
    try {
        // A new batch is fetched only when the current one is used up and no deferred error or end
        // of data is pending.
        if (aheadNext_ == aheadStart_.size() && !aheadError_ && !aheadEnd_) fetchAhead();
        if (aheadNext_ < aheadStart_.size()) {
            rowStart_.push_back(aheadStart_[aheadNext_++]);
            return true;
        }
        if (aheadError_) {
            std::exception_ptr error = aheadError_;
            aheadError_ = nullptr;
            // A deferred error is rethrown only after every row fetched before it has been handed
            // out.
            std::rethrow_exception(error);
        }
    } catch (DbError& e) {
        note(e);
        finish();
        throw;
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return false;
}

void FbCursor::fetchAhead() {
    aheadStart_.clear();
    aheadNext_ = 0;
    try {
        watched(*att_, att_->readTimeout, [&] {
            const auto from = std::chrono::steady_clock::now();
            for (int i = 0; i < kAheadRows; ++i) {
                ISC_STATUS_ARRAY st;
                const ISC_STATUS r =
                    isc_dsql_fetch(st, stmt_->handle(), SQL_DIALECT_V6, out_.get());
                // isc_dsql_fetch returns 100 at the end of the result set.
                if (r == 100) {
                    aheadEnd_ = true;
                    return;
                }
                if (r != 0) throw errorFrom(st);
                storeRow(aheadStart_);
                // A batch stops at 64 rows, at 1 MiB of arena since its first row, or after 2 ms,
                // whichever comes first.
                if (arena_.size() - aheadStart_.front() >= kAheadBytes ||
                    std::chrono::steady_clock::now() - from >= kAheadTime)
                    return;
            }
        });
    } catch (...) {
        // The rows fetched before the failure go first, as they would one by one.
        if (aheadStart_.empty()) throw;
        aheadError_ = std::current_exception();
    }
}

void FbCursor::note(DbError& e) const {
    e.setOrigin(origin_);
    if (att_ && att_->noteError) att_->noteError(e);
}

// Stores one row. The row starts 8-aligned, its fixed part is copied, and then each non-null text
// or blob column appends its bytes. Its slot is then overwritten with {offset from row start,
// length}. A null column keeps the fetched content in its slot, and readers check the indicator
// first.
void FbCursor::storeRow(std::vector<uint64_t>& starts) {
    const size_t start = alignUp(arena_.size(), 8);
    // Reserving the full staged maximum at the start lets the CHAR and VARCHAR copies skip their
    // own checks.
    arena_.reserve(start + fixedSize_ + stagedMax_);
    std::memcpy(arena_.data() + start, fetchBuffer_.data(), fixedSize_);
    size_t pos = start + fixedSize_;
    const char* buf = fetchBuffer_.data();
    for (uint32_t col : variableCols_) {
        const Slot& s = slots_[col];
        if (load<ISC_SHORT>(buf + s.ind) < 0) continue;
        const size_t from = pos;
        switch (s.kind) {
            case Kind::Char: {
                const char* p = buf + s.staged;
                size_t n = size_t(s.sqllen);
                // CHAR values lose their space padding, except OCTETS columns, whose bytes are
                // kept whole.
                if (s.text != TextForm::Bytes)
                    while (n > 0 && p[n - 1] == ' ') --n;
                std::memcpy(arena_.data() + pos, p, n);
                pos += n;
                break;
            }
            case Kind::Varying: {
                const char* p = buf + s.staged;
                const size_t n = size_t(load<ISC_USHORT>(p));
                std::memcpy(arena_.data() + pos, p + 2, n);
                pos += n;
                break;
            }
            default:
                // The blob id is read from the fetch buffer, not the arena, so writing the
                // reference afterward does not disturb it.
                readBlob(load<ISC_QUAD>(buf + s.data), &pos);
                break;
        }
        // Offsets and lengths are stored as 32-bit values, relative to the row start, so the row
        // can be moved later.
        const uint32_t ref[2] = {uint32_t(from - start), uint32_t(pos - from)};
        std::memcpy(arena_.data() + start + s.data, ref, sizeof ref);
    }
    arena_.setSize(pos);
    starts.push_back(start);
}

void FbCursor::readBlob(const ISC_QUAD& id, size_t* pos) {
    ISC_STATUS_ARRAY st;
    isc_blob_handle bh = 0;
    ISC_QUAD quad = id;
    isc_open_blob2(st, &att_->db, tr_->handle(), &bh, &quad, 0, nullptr);
    check(st);
    for (;;) {
        // The reserve also covers the fixed and staged room, which keeps storeRow()'s up-front
        // reserve valid for the columns after this blob.
        arena_.reserve(*pos + kBlobChunk + fixedSize_ + stagedMax_);
        unsigned short got = 0;
        const ISC_STATUS r = isc_get_segment(st, &bh, &got, kBlobChunk, arena_.data() + *pos);
        // isc_segment means the buffer was filled before the segment ended, so the loop goes on to
        // read the rest.
        if (r == 0 || r == isc_segment) {
            *pos += got;
        } else if (r == isc_segstr_eof) {
            break;
        } else {
            // The error is taken from st before closing, and the close uses a separate status
            // array, so its result cannot overwrite the failure.
            const DbError error = errorFrom(st);
            ISC_STATUS_ARRAY ignored;
            isc_close_blob(ignored, &bh);
            throw error;
        }
    }
    isc_close_blob(st, &bh);
}

QVariant FbCursor::value(int row, int col) const {
    // Callers use absolute row numbers, and base_ counts the rows already removed by
    // discardBefore().
    row -= base_;
    if (row < 0 || size_t(row) >= rowStart_.size() || col < 0 || col >= int(slots_.size()))
        return {};
    const uint64_t start = rowStart_[size_t(row)];
    if (start == kWrittenRow || !written_.isEmpty()) {
        const auto it = written_.constFind(row);
        if (it != written_.cend()) return it->value(col);
    }
    const char* base = arena_.data() + start;
    const Slot& s = slots_[size_t(col)];
    if (load<ISC_SHORT>(base + s.ind) < 0) return {};
    const char* p = base + s.data;
    auto exact = [&](qint64 units) {
        return s.scale ? QVariant::fromValue(Decimal::fromScaled(units, s.scale))
                       : QVariant(qlonglong(units));
    };
    switch (s.kind) {
        case Kind::Short:
            return exact(load<ISC_SHORT>(p));
        case Kind::Long:
            return exact(load<ISC_LONG>(p));
        case Kind::Int64:
            return exact(load<ISC_INT64>(p));
        case Kind::Float:
            // For a dialect-1 NUMERIC with scale 2, a double near 12.34 becomes llround(1234.0…),
            // which is 1234, and then Decimal 12.34.
            if (s.scale) return exact(std::llround(double(load<float>(p)) * pow10(s.scale)));
            return double(load<float>(p));
        case Kind::Double:
            if (s.scale) return exact(std::llround(load<double>(p) * pow10(s.scale)));
            return load<double>(p);
        case Kind::Date:
            return toQDate(load<ISC_DATE>(p));
        case Kind::Time:
            return toQTime(load<ISC_TIME>(p));
        case Kind::Timestamp: {
            const auto ts = load<ISC_TIMESTAMP>(p);
            // Firebird timestamps carry no zone; UTC keeps the wall-clock fields exactly as
            // stored (a local-time QDateTime would move times that fall in a DST gap).
            return QDateTime(toQDate(ts.timestamp_date), toQTime(ts.timestamp_time), Qt::UTC);
        }
        case Kind::Boolean:
            return *p != 0;
        case Kind::Char:
        case Kind::Varying:
        case Kind::Blob: {
            const auto ref = load<std::array<uint32_t, 2>>(p);
            const char* bytes = base + ref[0];
            if (s.text == TextForm::Bytes) return QByteArray(bytes, ref[1]);
            return decodeText(s, col, bytes, ref[1]);
        }
        case Kind::Null:
            return {};
        case Kind::Unsupported:
            break;
    }
    //: A coluna '%1' tem um tipo que não pode ser lido
    throw DbError(
        QCoreApplication::translate("Firebird", "Column '%1' has a type that cannot be read")
            .arg(columns_[col].name));
}

// Follows value()'s row and bounds checks. A written row, a null or an out-of-range request is
// passed on to value().
QVariant FbCursor::storedValue(int row, int col) const {
    // Times keep their 1/10000 s, and the doubles of a dialect-1 NUMERIC the double itself, so
    // that binding them back meets the stored value exactly; the rest reads as value() does.
    const int r = row - base_;
    if (r < 0 || size_t(r) >= rowStart_.size() || col < 0 || col >= int(slots_.size()) ||
        rowStart_[size_t(r)] == kWrittenRow || written_.contains(r))
        return value(row, col);
    const Slot& s = slots_[size_t(col)];
    const char* base = arena_.data() + rowStart_[size_t(r)];
    if (load<ISC_SHORT>(base + s.ind) < 0) return value(row, col);
    const char* p = base + s.data;
    // ISC_TIME counts 1/10000 s, so each tick is 100 µs.
    constexpr qint64 kUsecsPerTick = 1000000 / ISC_TIME_SECONDS_PRECISION;
    switch (s.kind) {
        case Kind::Time:
            return QVariant::fromValue(StoredTime{QDate(), load<ISC_TIME>(p) * kUsecsPerTick});
        case Kind::Timestamp: {
            const auto ts = load<ISC_TIMESTAMP>(p);
            return QVariant::fromValue(
                StoredTime{toQDate(ts.timestamp_date), ts.timestamp_time * kUsecsPerTick});
        }
        case Kind::Double:
            return load<double>(p);
        case Kind::Float:
            return double(load<float>(p));
        default:
            return value(row, col);
    }
}

QString FbCursor::text(int row, int col) const {
    // Integers, exact numbers and texts, the bulk of a walk, go straight to their text form.
    const int r = row - base_;
    if (r < 0 || size_t(r) >= rowStart_.size() || col < 0 || col >= int(slots_.size()) ||
        !written_.isEmpty())
        return Cursor::text(row, col);
    const char* base = arena_.data() + rowStart_[size_t(r)];
    const Slot& s = slots_[size_t(col)];
    // A null reads as an empty, non-null string.
    if (load<ISC_SHORT>(base + s.ind) < 0) return QStringLiteral("");
    const char* p = base + s.data;
    switch (s.kind) {
        case Kind::Short:
            return textform::formatScaled(load<ISC_SHORT>(p), s.scale);
        case Kind::Long:
            return textform::formatScaled(load<ISC_LONG>(p), s.scale);
        case Kind::Int64:
            return textform::formatScaled(load<ISC_INT64>(p), s.scale);
        case Kind::Char:
        case Kind::Varying:
        case Kind::Blob: {
            if (s.text == TextForm::Bytes) break;
            const auto ref = load<std::array<uint32_t, 2>>(p);
            const QString t = decodeText(s, col, base + ref[0], ref[1]);
            // An empty text may decode to a null QString, so it is returned as "" to match the
            // null case above.
            return t.isNull() ? QStringLiteral("") : t;
        }
        default:
            break;
    }
    return Cursor::text(row, col);
}

// Either returns the decoded text or throws. When the charset has no Codepage, the message names
// the charset id; otherwise it shows the offending bytes in hex.
QString FbCursor::decodeText(const Slot& s, int col, const char* p, uint32_t n) const {
    QString text;
    if (s.text == TextForm::Utf8 ? decodeUtf8(p, n, &text)
                                 : s.codepage && s.codepage->decode(p, n, &text))
        return text;
    QString message;
    if (s.text == TextForm::Utf8 || s.codepage) {
        //: A coluna '%1' contém bytes que não são %2 válido: %3
        message =
            QCoreApplication::translate("Firebird",
                                        "Column '%1' holds bytes that are not valid %2: %3")
                .arg(columns_[col].name, s.codepage ? s.codepage->name() : QStringLiteral("UTF8"),
                     hexBytes(p, n));
    } else {
        //: A coluna '%1' está no conjunto de caracteres %2, que este programa não sabe ler
        message =
            QCoreApplication::translate(
                "Firebird", "Column '%1' is in character set %2, which this program cannot read")
                .arg(columns_[col].name)
                .arg(s.charset);
    }
    DbError error(message);
    error.setOrigin(origin_);
    throw error;
}

void FbCursor::setRow(int row, const QVector<QVariant>& values) {
    // A row outside the held range is ignored. Values are keyed by position relative to base_.
    if (row >= base_ && size_t(row - base_) < rowStart_.size())
        written_.insert(row - base_, values);
}

void FbCursor::appendRow(const QVector<QVariant>& values) {
    // The key is the position the new row gets in rowStart_.
    written_.insert(int(rowStart_.size()), values);
    rowStart_.push_back(kWrittenRow);
}

// Returns false, with nothing removed, while written rows exist, because removing rows would shift
// the positions used as their keys.
bool FbCursor::discardBefore(int row) {
    // Rows written through the query are keyed by position; keep everything then.
    if (!written_.isEmpty()) return false;
    const size_t drop = size_t(std::clamp(row - base_, 0, int(rowStart_.size())));
    if (drop == 0) return true;
    // Rows start 8-aligned, so moving the kept ones down by the first kept row's offset keeps
    // every row aligned; offsets inside a row are relative to its start.
    const size_t from = drop < rowStart_.size()           ? size_t(rowStart_[drop])
                        : aheadNext_ < aheadStart_.size() ? size_t(aheadStart_[aheadNext_])
                                                          : arena_.size();
    std::memmove(arena_.data(), arena_.data() + from, arena_.size() - from);
    arena_.setSize(arena_.size() - from);
    rowStart_.erase(rowStart_.begin(), rowStart_.begin() + std::ptrdiff_t(drop));
    for (uint64_t& start : rowStart_) start -= from;
    // Pending ahead rows move down with the kept ones, so their stored offsets still point at
    // their bytes.
    for (size_t i = aheadNext_; i < aheadStart_.size(); ++i) aheadStart_[i] -= from;
    base_ += int(drop);
    return true;
}

}  // namespace db::fb
