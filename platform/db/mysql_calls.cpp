/*
 * Makes each non-blocking start/continue pair of the client library act like its blocking
 * namesake. drive() starts the call, turns the MYSQL_WAIT_* bits it returns into poll events,
 * waits on the link's socket through CallThread::awaitSocket(), turns what came back into ready
 * bits and continues the call, until the library returns 0. Each wrapper keeps the call's result
 * in a local that both lambdas capture by reference, so the value the last continuation writes is
 * what the wrapper returns.
 */
#include "mysql_calls.h"

#include <mariadb/mysql.h>
#include <poll.h>

#include "callthread.h"

namespace db::mysqlcall {

namespace {

// Begins a call with `start` and, while the library waits for its socket, waits for what it asks
// and goes on with `cont`: both return the MYSQL_WAIT_* events still awaited (0: done).
template <typename Start, typename Cont>
void drive(MYSQL* link, Start start, Cont cont) {
    int status = start();
    while (status != 0) {
        // Only the three socket bits become poll events; MYSQL_WAIT_TIMEOUT only sets how long the
        // wait may last.
        const int wanted = status & (MYSQL_WAIT_READ | MYSQL_WAIT_WRITE | MYSQL_WAIT_EXCEPT);
        short events = 0;
        if (wanted & MYSQL_WAIT_READ) events |= POLLIN;
        if (wanted & MYSQL_WAIT_WRITE) events |= POLLOUT;
        if (wanted & MYSQL_WAIT_EXCEPT) events |= POLLPRI;
        // Without MYSQL_WAIT_TIMEOUT the wait has no limit (-1).
        const int timeoutMs =
            (status & MYSQL_WAIT_TIMEOUT) ? int(mysql_get_timeout_value_ms(link)) : -1;
        const short came = CallThread::awaitSocket(int(mysql_get_socket(link)), events, timeoutMs);
        int ready = 0;
        // A return of 0 from awaitSocket is taken as the limit running out, and the library is
        // told MYSQL_WAIT_TIMEOUT alone.
        if (came == 0) {
            ready = MYSQL_WAIT_TIMEOUT;
        } else {
            // A socket closed or failed is ready for whatever was awaited: the library reads or
            // writes, finds out, and says so.
            if (came & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) ready |= MYSQL_WAIT_READ;
            if (came & (POLLOUT | POLLHUP | POLLERR | POLLNVAL)) ready |= MYSQL_WAIT_WRITE;
            if (came & POLLPRI) ready |= MYSQL_WAIT_EXCEPT;
            // The library hears only of events it asked for. If nothing it wanted is left, for
            // instance POLLPRI came while only a read was wanted, it is told everything it wanted,
            // so it tries again and finds the socket's real state itself.
            ready &= wanted;
            if (ready == 0) ready = wanted;
        }
        status = cont(ready);
    }
}

}  // namespace

int realQuery(MYSQL* link, const char* text, unsigned long length) {
    int ret = 0;
    drive(
        link, [&] { return mysql_real_query_start(&ret, link, text, length); },
        [&](int ready) { return mysql_real_query_cont(&ret, link, ready); });
    return ret;
}

MYSQL_RES* storeResult(MYSQL* link) {
    MYSQL_RES* ret = nullptr;
    drive(
        link, [&] { return mysql_store_result_start(&ret, link); },
        [&](int ready) { return mysql_store_result_cont(&ret, link, ready); });
    return ret;
}

int ping(MYSQL* link) {
    int ret = 0;
    drive(
        link, [&] { return mysql_ping_start(&ret, link); },
        [&](int ready) { return mysql_ping_cont(&ret, link, ready); });
    return ret;
}

int stmtPrepare(MYSQL_STMT* stmt, const char* text, unsigned long length) {
    int ret = 0;
    drive(
        stmt->mysql, [&] { return mysql_stmt_prepare_start(&ret, stmt, text, length); },
        [&](int ready) { return mysql_stmt_prepare_cont(&ret, stmt, ready); });
    return ret;
}

int stmtExecute(MYSQL_STMT* stmt) {
    int ret = 0;
    drive(
        stmt->mysql, [&] { return mysql_stmt_execute_start(&ret, stmt); },
        [&](int ready) { return mysql_stmt_execute_cont(&ret, stmt, ready); });
    return ret;
}

int stmtStoreResult(MYSQL_STMT* stmt) {
    int ret = 0;
    drive(
        stmt->mysql, [&] { return mysql_stmt_store_result_start(&ret, stmt); },
        [&](int ready) { return mysql_stmt_store_result_cont(&ret, stmt, ready); });
    return ret;
}

}  // namespace db::mysqlcall
