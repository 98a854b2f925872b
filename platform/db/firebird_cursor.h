#pragma once

#include <QHash>
#include <QVector>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "callthread.h"
#include "cursor.h"
#include "firebird_api.h"
#include "firebird_charset.h"
#include "firebird_watchdog.h"

namespace db::fb {

class FbCursor;

// What a connection shares with its cursors: the attachment, and the cursors still reading
// through it, which must be finished (their transactions committed) before it can be detached.
struct Attachment {
    isc_db_handle db = 0;
    std::vector<FbCursor*> cursors;
    void finishCursors() noexcept;
    // A read ended while another call was on its way (a grid's query closed while the window
    // waits): its statement and transaction are let go by the next call, on the call thread, so
    // that no rollback ever waits for the server on the caller's.
    void leave(std::unique_ptr<Transaction> tr, std::unique_ptr<StatementHandle> stmt);
    void releaseLeftovers() noexcept;  // on the call thread
    // Told of every failure met while reading, so the connection can mark it as its own and
    // note a lost link.
    std::function<void(DbError&)> noteError;
    // The watchdog closed the link under a call that still came back: tells noteError the link
    // is lost, though nothing failed yet.
    void noteClosedLink(int seconds) noexcept;
    QString origin;  // the connection's name
    // Calls to the server end after these many seconds without an answer.
    Watchdog watchdog;
    // The thread its calls run on (see CallThread); none: on the caller's.
    std::unique_ptr<CallThread> calls;
    int readTimeout = 120;
    int writeTimeout = 120;

  private:
    struct Leftover {
        std::unique_ptr<Transaction> tr;
        std::unique_ptr<StatementHandle> stmt;
    };
    std::mutex leftoversM_;
    std::vector<Leftover> leftovers_;
    std::atomic<bool> hasLeftovers_{false};
};

// The error of a call the watchdog ended: that the server did not answer within `seconds`, then
// `what` the call said (an outer watch does not say it again).
QString lateText(int seconds, const QString& what);

// Runs a call to the server under the attachment's watchdog: one that outlasts `seconds` fails as
// a lost connection, saying so. A call can also come back just as its time runs out, while the
// watchdog closes the link: the call's result stands, and the connection is told the link is
// lost, so that the next operation connects again instead of failing on the closed link.
template <typename F>
auto watched(Attachment& att, int seconds, F&& call) -> decltype(call()) {
    struct Disarm {
        Attachment& att;
        int seconds;
        bool done = false;
        ~Disarm() {
            if (!done && att.watchdog.disarm()) att.noteClosedLink(seconds);
        }
    } guard{att, seconds};
    att.watchdog.arm(&att.db, seconds);
    try {
        if (!att.calls) return call();
        return att.calls->run([&] {
            att.releaseLeftovers();
            return call();
        });
    } catch (DbError& e) {
        guard.done = true;
        if (att.watchdog.disarm() && e.kind() != ErrorKind::TimedOut) {
            e.setConnectionLost();
            e.setKind(ErrorKind::TimedOut);
            e.setMessage(lateText(seconds, e.message()));
        }
        throw;
    }
}

// A growing block of bytes; rows refer to it by offset, so it may move as it grows.
class Arena {
  public:
    Arena() = default;
    ~Arena() { std::free(data_); }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    void reserve(size_t n) {
        if (n > cap_) grow(n);
    }
    char* data() { return data_; }
    const char* data() const { return data_; }
    size_t size() const { return size_; }
    void setSize(size_t n) { size_ = n; }

  private:
    void grow(size_t n);
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t cap_ = 0;
};

// The rows of one statement. Each fetched row is copied once, as the client library delivered it,
// into an arena: a fixed part laid out like the fetch buffer (null indicators and numbers in place,
// variable-length values as offset and length), then the bytes of its texts (CHAR without its
// padding) and blobs. Values become QVariants only when asked for. Rows are fetched a few at a
// time (as many as the client library gives at once, within a few milliseconds) in one call to
// the connection's thread, into the arena after the rows given out, and given out one by one; an
// error met after the first of them waits until the rows before it have been given out.
class FbCursor final : public Cursor {
  public:
    // Lays out the fetch buffer for the described output; the statement runs afterwards through
    // statement().
    FbCursor(Attachment* att, std::unique_ptr<Transaction> tr,
             std::unique_ptr<StatementHandle> stmt, Sqlda out,
             std::shared_ptr<const Charsets> charsets);
    ~FbCursor() override;

    const QVector<Column>& columns() const override { return columns_; }
    bool fetchRow() override;
    int fetchedRows() const override { return base_ + int(rowStart_.size()); }
    QVariant value(int row, int col) const override;
    QString text(int row, int col) const override;
    QVariant storedValue(int row, int col) const override;
    void setRow(int row, const QVector<QVariant>& values) override;
    void appendRow(const QVector<QVariant>& values) override;
    bool discardBefore(int row) override;

    StatementHandle& statement() { return *stmt_; }
    XSQLDA* output() { return out_.get(); }
    // Keeps the row an EXECUTE PROCEDURE or a RETURNING clause left in the fetch buffer.
    void storeFetchedRow() { storeRow(rowStart_); }
    // Ends reading: commits, frees the statement, forgets the attachment. Rows stay readable.
    void finish() noexcept;

  private:
    enum class Kind : uint8_t {
        Short,
        Long,
        Int64,
        Float,
        Double,
        Date,
        Time,
        Timestamp,
        Boolean,
        Char,
        Varying,
        Blob,
        Null,
        Unsupported
    };
    enum class TextForm : uint8_t { Utf8, Codepage, Bytes };
    struct Slot {
        Kind kind;
        TextForm text = TextForm::Bytes;
        uint32_t ind = 0;     // null indicator, in the row
        uint32_t data = 0;    // value, or {offset, length} of variable bytes, in the row
        uint32_t staged = 0;  // CHAR/VARCHAR bytes in the fetch buffer
        int16_t sqllen = 0;
        int16_t scale = 0;                   // digits after the point for exact numbers
        int16_t charset = 0;                 // of text
        const Codepage* codepage = nullptr;  // TextForm::Codepage; null when it cannot be read
    };

    void layout();
    // Copies the row in the fetch buffer to the end of the arena, its start appended to `starts`.
    void storeRow(std::vector<uint64_t>& starts);
    void readBlob(const ISC_QUAD& id, size_t* pos);
    // Fetches the next rows ahead; throws what the first fetch meets.
    void fetchAhead();
    QString decodeText(const Slot& s, int col, const char* p, uint32_t n) const;
    void note(DbError& e) const;

    Attachment* att_;
    std::unique_ptr<Transaction> tr_;
    std::unique_ptr<StatementHandle> stmt_;
    Sqlda out_;
    std::shared_ptr<const Charsets> charsets_;
    QString origin_;
    bool done_ = false;

    QVector<Column> columns_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> variableCols_;
    uint32_t fixedSize_ = 0;
    size_t stagedMax_ = 0;  // CHAR/VARCHAR bytes a row can add besides blobs
    std::vector<char> fetchBuffer_;

    Arena arena_;
    std::vector<uint64_t> rowStart_;         // arena offsets of the rows from base_ on
    std::vector<uint64_t> aheadStart_;       // arena offsets of rows fetched ahead
    size_t aheadNext_ = 0;                   // the next one of them to give out
    bool aheadEnd_ = false;                  // the last of them is the statement's last row
    std::exception_ptr aheadError_;          // met after them
    int base_ = 0;                           // rows discarded so far
    QHash<int, QVector<QVariant>> written_;  // rows replaced or added through the query
};

}  // namespace db::fb
